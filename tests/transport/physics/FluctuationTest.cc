/*
 * Samples the energy a charged particle loses in one step and compares the distribution with
 * independent figures: the peak in a thin silicon layer, the width in a thick absorber, the mean
 * and variance in thin steps. Each test seeds the global random generator, takes the shared tables
 * of EmTest, and multiplies the tabulated stopping power by the step length to get a mean loss.
 * That mean goes into SampleFluctuations and is also what the average of the samples is held
 * against. The energy stays fixed from sample to sample, so every draw is a fresh first step and
 * not part of a track.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "EmTestSupport.hh"
#include "G4UniversalFluctuation.hh"
#include "Randomize.hh"

namespace
{
// Most probable value of a sample: the centre of the fullest bin of a
// histogram smoothed over seven bins, which keeps the statistical jitter of
// single bins out of the answer.
G4double MostProbable(const std::vector<G4double>& values, G4double lo, G4double hi, int bins)
{
  std::vector<G4double> counts(static_cast<std::size_t>(bins), 0.);
  for (G4double v : values) {
    // Values outside the range are dropped, so the long tail of large losses cannot affect the
    // peak.
    const int b = static_cast<int>((v - lo) / (hi - lo) * bins);
    if (b >= 0 && b < bins) counts[static_cast<std::size_t>(b)] += 1.;
  }
  // The scan keeps three bins away from either end so the seven-bin sum stays inside the
  // histogram. Equal sums keep the lowest bin, and an empty sample returns the centre of bin 3.
  constexpr int half = 3;
  int best = half;
  G4double bestCount = 0.;
  for (int b = half; b + half < bins; ++b) {
    G4double c = 0.;
    for (int k = -half; k <= half; ++k) c += counts[static_cast<std::size_t>(b + k)];
    if (c > bestCount) {
      bestCount = c;
      best = b;
    }
  }
  // The half moves from the bin's lower edge to its centre: with 250 bins from 0 to 250 keV, best
  // = 80 gives 80.5 keV.
  return lo + (best + 0.5) * (hi - lo) / bins;
}
}  // namespace

TEST(Fluctuations, MostProbableLossOfAMinimumIonisingParticleIn300umSilicon)
{
  G4Random::setTheSeed(8128);
  const G4EmMaterialTables& tables = EmTest::Tables();
  const G4EmChargedParticle muon = EmTest::Muon();
  // beta gamma = 3.5, near the minimum of ionisation.
  const G4double t = muon.mass * (std::sqrt(1. + 3.5 * 3.5) - 1.);
  const G4double thickness = 300. * um;
  const G4double meanLoss = tables.GetDEDX(muon, EmTest::kSilicon, t) * thickness;
  const int n = 200000;
  std::vector<G4double> losses;
  losses.reserve(n);
  G4double sum = 0.;
  for (int i = 0; i < n; ++i) {
    const G4double loss = tables.SampleFluctuations(muon, EmTest::kSilicon, t, meanLoss, thickness);
    losses.push_back(loss);
    sum += loss;
  }
  const G4double mpv = MostProbable(losses, 0., 250. * keV, 250);
  EmTest::RecordFigure("mpv_keV", mpv / keV);
  // Accepts peaks from 72 to 88 keV.
  EXPECT_NEAR(mpv / (80. * keV), 1., 0.10) << mpv / keV << " keV";
  // The samples keep the mean of the tables.
  EXPECT_NEAR(sum / n / meanLoss, 1., 0.01);
}

TEST(Fluctuations, ThickAbsorbersGiveBohrsWidth)
{
  G4Random::setTheSeed(1);
  const G4EmMaterialTables& tables = EmTest::Tables();
  const G4double t = 100. * MeV;
  const G4double step = 5. * mm;
  const G4double meanLoss = tables.GetDEDX(EmTest::Proton(), EmTest::kWater, t) * step;
  const G4double cut = tables.GetCouple(EmTest::kWater).electronCut;
  // The cut must be that of the tables, since collisions above it make delta rays and are no part
  // of the sampled loss.
  const G4double variance = G4UniversalFluctuation::Dispersion(
    EmTest::Material(EmTest::kWater), CLHEP::proton_mass_c2, 1., t, step, cut);
  const int n = 100000;
  G4double sum = 0.;
  G4double sum2 = 0.;
  for (int i = 0; i < n; ++i) {
    const G4double loss = tables.SampleFluctuations(EmTest::Proton(), EmTest::kWater, t, meanLoss, step);
    sum += loss;
    sum2 += loss * loss;
  }
  const G4double mean = sum / n;
  EXPECT_NEAR(mean / meanLoss, 1., 0.002);
  // Compares standard deviations, so 2 % here allows about 4 % in the variance.
  EXPECT_NEAR(std::sqrt(sum2 / n - mean * mean) / std::sqrt(variance), 1., 0.02);
}

TEST(Fluctuations, ThinStepsKeepTheMeanAndVarianceOfTheirCollisions)
{
  // Thin steps sum Poisson numbers of excitations (energies E1, E2) and of
  // ionisations with a 1/E^2 spectrum on [E0, Tcut], whose mean is the
  // step's mean loss: the variance of the loss is a1 E1^2 + a2 E2^2 +
  // a3 E0 Tcut whichever shares are drawn one by one, summed as a Gaussian
  // or taken from one another's random numbers.
  struct Case
  {
    const char* name;
    G4EmChargedParticle particle;
    EmTest::CoupleIndex couple;
    G4double kineticEnergy;
    G4double step;
  };
  const Case cases[] = {
    {"1 MeV e- in 100 um water", EmTest::Electron(), EmTest::kWater, 1. * MeV, 100. * um},
    {"10 MeV e- in 200 um water", EmTest::Electron(), EmTest::kWater, 10. * MeV, 200. * um},
    {"muon in 300 um silicon", EmTest::Muon(), EmTest::kSilicon, 400. * MeV, 300. * um}};
  const G4EmMaterialTables& tables = EmTest::Tables();
  // Seeded once for all cases, so reordering them or changing a sample count alters the random
  // numbers of those that follow.
  G4Random::setTheSeed(4242);
  for (const Case& c : cases) {
    const G4Material* material = EmTest::Material(c.couple);
    const G4IonisParamMat* ion = material->GetIonisation();
    const G4double meanLoss = tables.GetDEDX(c.particle, c.couple, c.kineticEnergy) * c.step;
    const G4double mass = c.particle.mass;
    const G4double tau = c.kineticEnergy / mass;
    const G4double beta2 = tau * (tau + 2.) / ((tau + 1.) * (tau + 1.));
    // Largest energy one collision can transfer. The two electrons after a collision are
    // indistinguishable, so an electron gives up at most half its energy, 500 keV at 1 MeV; a
    // heavier particle has the usual kinematic limit.
    const G4double tmax = mass == CLHEP::electron_mass_c2
                            ? 0.5 * c.kineticEnergy
                            : 2. * CLHEP::electron_mass_c2 * tau * (tau + 2.) /
                                (1. + 2. * (tau + 1.) * CLHEP::electron_mass_c2 / mass +
                                 sqr(CLHEP::electron_mass_c2 / mass));
    const G4double tcut = std::min(tables.GetCouple(c.couple).electronCut, tmax);
    // The collision sums below describe thin steps only, so a case outside that regime ends the
    // test here.
    ASSERT_LT(meanLoss, 10. * tcut) << c.name << ": not a thin step";
    const G4double w2 =
      std::log(2. * CLHEP::electron_mass_c2 * beta2 * (tau + 1.) * (tau + 1.)) - beta2;
    // Both logarithms are of energies in the same internal unit, which cancels in the difference.
    const G4double norm = w2 - ion->GetLogMeanExcEnergy();
    const G4double excited = meanLoss * (1. - ion->GetRateionexcfluct());
    const G4double a1 = excited * ion->GetF1fluct() * (w2 - ion->GetLogEnergy1fluct()) /
                        (norm * ion->GetEnergy1fluct());
    // Dividing the energy share by the level's energy turns it into a mean number of collisions.
    const G4double a2 = excited * ion->GetF2fluct() * (w2 - ion->GetLogEnergy2fluct()) /
                        (norm * ion->GetEnergy2fluct());
    const G4double e0 = ion->GetEnergy0fluct();
    // Ionisation takes whatever excitation leaves of the mean loss, divided by the mean of the
    // 1/E^2 spectrum, E0 Tcut ln(Tcut / E0) / (Tcut - E0).
    const G4double a3 = (meanLoss - a1 * ion->GetEnergy1fluct() - a2 * ion->GetEnergy2fluct()) *
                        (tcut - e0) / (e0 * tcut * std::log(tcut / e0));
    // A Poisson number of collisions contributes its mean number times the mean square energy,
    // which for the 1/E^2 spectrum is E0 Tcut.
    const G4double variance =
      a1 * sqr(ion->GetEnergy1fluct()) + a2 * sqr(ion->GetEnergy2fluct()) + a3 * e0 * tcut;

    const int n = 1000000;
    G4double sum = 0.;
    G4double sum2 = 0.;
    for (int i = 0; i < n; ++i) {
      const G4double loss =
        tables.SampleFluctuations(c.particle, c.couple, c.kineticEnergy, meanLoss, c.step);
      sum += loss;
      sum2 += loss * loss;
    }
    const G4double mean = sum / n;
    EXPECT_NEAR(mean / meanLoss, 1., 0.01) << c.name;
    EXPECT_NEAR((sum2 / n - mean * mean) / variance, 1., 0.05) << c.name;
  }
}
