#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "EmTestSupport.hh"
#include "G4EmGaussian.hh"
#include "G4ExponentialZiggurat.hh"
#include "G4KleinNishinaCompton.hh"
#include "G4PhysicsLogVector.hh"
#include "G4PhysicalConstants.hh"
#include "Randomize.hh"

namespace
{
const G4ThreeVector kAlongZ(0., 0., 1.);

}  // namespace

TEST(ComptonSampling, EdgeAndMeanElectronEnergyAt662keV)
{
  G4Random::setTheSeed(20240611);
  const G4double energy = 661.66 * keV;
  const int n = 1000000;
  G4EmFinalState fs;
  G4double sum = 0.;
  G4double sum2 = 0.;
  G4double largest = 0.;
  for (int i = 0; i < n; ++i) {
    EmTest::Tables().SamplePhoton(fComptonScattering, EmTest::kWater, energy, kAlongZ, fs);
    ASSERT_EQ(fs.numberOfSecondaries, 1u);
    const G4double t = fs.secondaries[0].kineticEnergy;
    sum += t;
    sum2 += t * t;
    largest = std::max(largest, t);
  }
  const G4double mean = sum / n;
  const G4double sigmaOfMean = std::sqrt((sum2 / n - mean * mean) / n);
  const G4double edge = energy * 2. * energy / (CLHEP::electron_mass_c2 + 2. * energy);
  EXPECT_NEAR(edge / keV, 477.3, 0.05);
  // No electron beyond the edge, and electrons right up to it.
  EXPECT_LE(largest, edge * (1. + 1e-12));
  EXPECT_GT(largest, edge * 0.999);
  // Free-electron Klein-Nishina mean; binding in water shifts it by far less
  // than the allowance.
  EXPECT_NEAR(mean / keV, 252.5, 5. * sigmaOfMean / keV + 0.3) << "sigma " << sigmaOfMean / keV;
}

// The Compton sampler decides its scattering-function rejection from the
// table's values at the ends of x's bin where they settle it: the answer must
// be the comparison with the interpolated value, in every bin, at and beside
// its grid points, and for u just either side of g S.
TEST(ComptonSampling, ScatteringFunctionTestAnswersAsTheInterpolatedValue)
{
  G4KleinNishinaCompton model;
  const G4PhysicsLogVector grid(1e-3, 1e3, 240);  // the model's grid of x
  for (G4int z : {1, 8, 53, 82}) {
    model.PrepareElement(z);
    int decided = 0;
    for (std::size_t i = 0; i + 1 < grid.GetVectorLength(); ++i) {
      const G4double e = grid.Energy(i);
      const G4double next = grid.Energy(i + 1);
      for (G4double x : {e, std::nextafter(e, 0.), std::nextafter(e, 1e9), std::sqrt(e * next),
                         e + 0.9 * (next - e)}) {
        const G4double s = model.ScatteringFunctionRatio(z, x);
        for (G4double g : {1., 0.73, 0.2}) {
          for (G4double u : {g * s, std::nextafter(g * s, 0.), std::nextafter(g * s, 2.),
                             g * s * 0.999, g * s * 1.001, 0.5 * g, 0.97 * g}) {
            const G4bool exact = g * s > u;
            ASSERT_EQ(model.PassesScatteringFunction(z, x, g, u), exact)
              << "Z " << z << " x " << x << " g " << g << " u " << u;
            decided += exact;
          }
        }
      }
    }
    EXPECT_GT(decided, 0);
  }
}

TEST(ComptonSampling, ScatteredPhotonsAzimuthIsUniformAndItsDirectionAUnitVector)
{
  // The azimuth comes from a point in the unit disc: every direction of the
  // plane equally often, in each quadrant alike, the direction of length one.
  G4Random::setTheSeed(8128);
  const int n = 400000;
  constexpr int kBins = 16;
  int counts[kBins] = {};
  G4EmFinalState fs;
  for (int i = 0; i < n; ++i) {
    EmTest::Tables().SamplePhoton(fComptonScattering, EmTest::kWater, 1. * MeV, kAlongZ, fs);
    const G4ThreeVector& d = fs.direction;
    ASSERT_NEAR(d.mag2(), 1., 1e-12);
    const G4double phi = std::atan2(d.y(), d.x()) + CLHEP::pi;
    ++counts[std::min(kBins - 1, static_cast<int>(phi / CLHEP::twopi * kBins))];
  }
  const G4double expected = G4double(n) / kBins;
  for (int k = 0; k < kBins; ++k)
    EXPECT_NEAR(counts[k], expected, 5. * std::sqrt(expected)) << "azimuth bin " << k;
}

TEST(Sampling, EverySamplerConservesEnergy)
{
  G4Random::setTheSeed(777);
  const G4EmMaterialTables& tables = EmTest::Tables();
  G4EmFinalState fs;
  const G4double mc2 = CLHEP::electron_mass_c2;
  // Kinetic energies balance once the rest mass made (pair) or freed
  // (annihilation) is counted on the incoming side.
  auto check = [&fs](G4double incoming, const char* what) {
    const G4double out = fs.kineticEnergy + fs.localEnergyDeposit + fs.SecondaryEnergy();
    EXPECT_NEAR(out, incoming, 1e-9 * incoming) << what;
    EXPECT_TRUE(std::abs(fs.direction.mag() - 1.) < 1e-9 || fs.primaryKilled) << what;
    for (std::size_t i = 0; i < fs.numberOfSecondaries; ++i) {
      EXPECT_NEAR(fs.secondaries[i].direction.mag(), 1., 1e-9) << what;
      EXPECT_GE(fs.secondaries[i].kineticEnergy, 0.) << what;
    }
  };
  for (std::size_t couple = 0; couple < tables.GetNumberOfCouples(); ++couple) {
    for (int i = 0; i < 2000; ++i) {
      const G4double e = 20. * keV * std::pow(1e5, G4UniformRand());  // 20 keV to 2 GeV
      tables.SamplePhoton(fPhotoElectricEffect, couple, e, kAlongZ, fs);
      EXPECT_TRUE(fs.primaryKilled);
      check(e, "phot");
      tables.SamplePhoton(fComptonScattering, couple, e, kAlongZ, fs);
      check(e, "compt");
      tables.SamplePhoton(fRayleigh, couple, e, kAlongZ, fs);
      check(e, "Rayl");
      if (e > 2. * mc2) {
        tables.SamplePhoton(fGammaConversion, couple, e, kAlongZ, fs);
        EXPECT_EQ(fs.numberOfSecondaries, 2u);
        check(e - 2. * mc2, "conv");
      }
      const G4double cut = tables.GetCouple(couple).electronCut;
      if (e > 2. * cut) {
        tables.SampleIonisation(EmTest::Electron(), couple, e, kAlongZ, fs);
        check(e, "eIoni");
        EXPECT_LE(fs.secondaries[0].kineticEnergy, 0.5 * e);
        tables.SampleIonisation(EmTest::Positron(), couple, e, kAlongZ, fs);
        check(e, "eIoni e+");
        tables.SampleIonisation(EmTest::Proton(), couple, 1000. * e, kAlongZ, fs);
        check(1000. * e, "hIoni");
      }
      if (e > tables.GetCouple(couple).gammaCut) {
        tables.SampleBremsstrahlung(couple, e, kAlongZ, fs);
        check(e, "eBrem");
        EXPECT_GE(fs.secondaries[0].kineticEnergy, tables.GetCouple(couple).gammaCut);
      }
      tables.SampleAnnihilation(e, kAlongZ, fs);
      check(e + 2. * mc2, "annihil");
    }
  }
  tables.SampleAnnihilationAtRest(fs);
  check(2. * mc2, "annihil at rest");
  EXPECT_NEAR((fs.secondaries[0].direction + fs.secondaries[1].direction).mag(), 0., 1e-12);
}

TEST(Sampling, PhotoelectricLeavesTheBindingEnergyAtThePoint)
{
  G4Random::setTheSeed(99);
  // Lead above its K edge: most absorptions are in the K shell.
  G4EmFinalState fs;
  int kShell = 0;
  const int n = 20000;
  for (int i = 0; i < n; ++i) {
    EmTest::Tables().SamplePhoton(fPhotoElectricEffect, EmTest::kLead, 200. * keV, kAlongZ, fs);
    if (std::abs(fs.localEnergyDeposit - 88.0045 * keV) < 0.01 * keV) ++kShell;
  }
  // (J_K - 1) / J_K = 0.789 with xraylib's jump factor 4.731.
  EXPECT_NEAR(kShell / G4double(n), 0.789, 0.015);
}

TEST(GaussianSampling, ZigguratFollowsTheNormalDistribution)
{
  // Quantiles of the standard normal (from its inverse distribution
  // function) and the share beyond the tail's start and beyond 4, where the
  // ziggurat's rare paths (wedges, tail) decide.
  G4Random::setTheSeed(777);
  const int n = 4000000;
  std::vector<G4double> x(n);
  G4double sum = 0.;
  G4double sum2 = 0.;
  int beyondTail = 0;
  int beyondFour = 0;
  for (int i = 0; i < n; ++i) {
    x[i] = G4EmGaussian::Shoot();
    sum += x[i];
    sum2 += x[i] * x[i];
    if (std::abs(x[i]) > G4EmGaussian::kTailStart) ++beyondTail;
    if (std::abs(x[i]) > 4.) ++beyondFour;
  }
  EXPECT_NEAR(sum / n, 0., 5. / std::sqrt(n));
  EXPECT_NEAR(sum2 / n, 1., 5. * std::sqrt(2. / n));
  std::sort(x.begin(), x.end());
  struct Quantile
  {
    G4double q;
    G4double value;
  };
  const Quantile table[] = {{0.001, -3.090232}, {0.01, -2.326348}, {0.05, -1.644854},
                            {0.158655, -1.}, {0.25, -0.674490}, {0.5, 0.},
                            {0.75, 0.674490}, {0.841345, 1.},   {0.95, 1.644854},
                            {0.99, 2.326348}, {0.999, 3.090232}};
  for (const Quantile& t : table) {
    const G4double density = std::exp(-0.5 * t.value * t.value) / std::sqrt(CLHEP::twopi);
    const G4double sigma = std::sqrt(t.q * (1. - t.q) / n) / density;
    EXPECT_NEAR(x[static_cast<std::size_t>(t.q * n)], t.value, 4. * sigma) << "quantile " << t.q;
  }
  // 2 (1 - Phi(3.4426)) = 5.760e-4, 2 (1 - Phi(4)) = 6.334e-5.
  EXPECT_NEAR(beyondTail, 5.760e-4 * n, 4. * std::sqrt(5.760e-4 * n));
  EXPECT_NEAR(beyondFour, 6.334e-5 * n, 4. * std::sqrt(6.334e-5 * n));
}

TEST(ExponentialSampling, ZigguratFollowsTheExponentialDistribution)
{
  // The share of draws at or below t against 1 - e^-t, from the layers near
  // the peak to past the tail's start and far into it (where the wedges and
  // the tail's fresh draw decide), and the first two moments (1 and 2).
  G4Random::setTheSeed(4242);
  const G4double limits[] = {1e-4, 0.01, 0.1, 0.5, 1., 2., 4., 7., G4ExponentialZiggurat::kTailStart,
                             9., 12.};
  constexpr int kLimits = sizeof(limits) / sizeof(limits[0]);
  long below[kLimits] = {};
  const long n = 4000000;
  G4double sum = 0.;
  G4double sum2 = 0.;
  for (long i = 0; i < n; ++i) {
    const G4double x = G4ExponentialZiggurat::Shoot();
    ASSERT_GT(x, 0.);
    sum += x;
    sum2 += x * x;
    for (int k = 0; k < kLimits; ++k) below[k] += x <= limits[k];
  }
  for (int k = 0; k < kLimits; ++k) {
    // Counted from the nearer end, whose binomial error is the smaller.
    const G4double above = std::exp(-limits[k]);
    const G4double expected = std::min(above, 1. - above) * n;
    const G4double counted = above < 0.5 ? n - below[k] : below[k];
    EXPECT_NEAR(counted, expected, 5. * std::sqrt(expected) + 1.) << "at " << limits[k];
  }
  EXPECT_NEAR(sum / n, 1., 5. / std::sqrt(n));
  // The variance of x^2 is E x^4 - (E x^2)^2 = 24 - 4.
  EXPECT_NEAR(sum2 / n, 2., 5. * std::sqrt(20. / n));
}
