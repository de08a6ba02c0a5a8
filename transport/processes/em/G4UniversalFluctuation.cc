#include "G4UniversalFluctuation.hh"

#include <algorithm>
#include <cmath>
#include <vector>

#include "G4EmGaussian.hh"
#include "G4Material.hh"
#include "G4PhysicalConstants.hh"
#include "G4SystemOfUnits.hh"
#include "Randomize.hh"

namespace
{
constexpr G4double kMinLoss = 10. * CLHEP::eV;
// Mean number of cut-sized collisions from which the Gaussian applies.
constexpr G4double kBohrRegime = 10.;
// Expected number of ionisations drawn one by one, the largest of them; the
// rest, below the energy es this fixes, add up to a Gaussian. Urban's model
// draws the same eight; sixteen gave the same loss distribution to within
// statistics (quantiles from 1 % to 99 % of thin silicon, water and lead
// layers) at twice the random numbers.
constexpr G4double kIndividualIonisations = 8.;
// Above this mean a number of excitations adds to the loss as a Gaussian of
// its Poisson mean and variance (Urban's model does so from a mean of 8;
// beyond 16 the Gaussian's skewness error, 1/(4 sqrt(a)), is lost in the
// ionisations' own spread).
constexpr G4double kGaussianExcitations = 16.;

// Poisson numbers, exactly and cheaply: by inversion for small means, by
// Hormann's transformed rejection with squeeze (PTRS; W. Hormann, Insurance:
// Mathematics and Economics 12 (1993) 39) from a mean of 10, which accepts
// most draws after two uniforms and no logarithm.
G4double Poisson(G4double mean)
{
  if (mean <= 0.) return 0.;
  if (mean < 10.) {
    const G4double u = G4UniformRand();
    G4double p = std::exp(-mean);
    G4double cumulative = p;
    G4double k = 0.;
    while (u > cumulative && k < 1000.) {
      k += 1.;
      p *= mean / k;
      cumulative += p;
    }
    return k;
  }
  const G4double smu = std::sqrt(mean);
  const G4double b = 0.931 + 2.53 * smu;
  const G4double a = -0.059 + 0.02483 * b;
  const G4double invAlpha = 1.1239 + 1.1328 / (b - 3.4);
  const G4double vr = 0.9277 - 3.6224 / (b - 2.);
  const G4double logMean = std::log(mean);
  for (;;) {
    const G4double u = G4UniformRand() - 0.5;
    const G4double v = G4UniformRand();
    const G4double us = 0.5 - std::abs(u);
    const G4double k = std::floor((2. * a / us + b) * u + mean + 0.43);
    if (us >= 0.07 && v <= vr) return k;
    if (k < 0. || (us < 0.013 && v > us)) continue;
    if (std::log(v * invAlpha / (a / (us * us) + b)) <= -mean + k * logMean - std::lgamma(k + 1.))
      return k;
  }
}

// Poisson numbers of the one mean the ionisations above es nearly always
// have (kIndividualIonisations, by the choice of es): inversion of the
// tabulated cumulative distribution, one uniform and a short search from a
// guide table. Where the uniform u fell within the step of the number k it
// gives, (u - P(N < k)) / P(N = k), is itself uniform on (0, 1] and
// independent of k: it serves as the first ionisation's uniform. It is
// resolved to 2^-52 / P(N = k), finer than 3e-10 up to k = 25; larger
// numbers come once in a million steps.
class FixedMeanPoisson
{
public:
  explicit FixedMeanPoisson(G4double mean) : fMean(mean)
  {
    G4double p = std::exp(-mean);
    G4double sum = p;
    for (G4int k = 1; sum < 1. - 1e-16 && k < 200; ++k) {
      fCumulative.push_back(sum);
      p *= mean / k;
      sum += p;
    }
    // fGuide[j]: the smallest k with P(N <= k) >= j / kGuideSize, so that
    // a u in [j / kGuideSize, (j + 1) / kGuideSize) has its k at or above it.
    for (std::size_t j = 0; j < kGuideSize; ++j) {
      const G4double level = static_cast<G4double>(j) / kGuideSize;
      std::size_t k = 0;
      while (k < fCumulative.size() && fCumulative[k] < level) ++k;
      fGuide[j] = k;
    }
  }
  G4bool Serves(G4double mean) const { return std::abs(mean - fMean) <= 1e-9 * fMean; }
  G4double Sample(G4double& recycled) const
  {
    const G4double u = G4UniformRand();
    std::size_t k = fGuide[static_cast<std::size_t>(u * kGuideSize)];
    while (k < fCumulative.size() && u > fCumulative[k]) ++k;
    const G4double below = k > 0 ? fCumulative[k - 1] : 0.;
    const G4double upTo = k < fCumulative.size() ? fCumulative[k] : 1.;
    recycled = std::min(1., (u - below) / (upTo - below));
    return static_cast<G4double>(k);
  }

private:
  static constexpr std::size_t kGuideSize = 32;
  G4double fMean;
  std::vector<G4double> fCumulative;  // P(N <= k)
  std::size_t fGuide[kGuideSize] = {};
};

// Made as the program starts, so that the steps need no guard to read it.
const FixedMeanPoisson kIndividual(kIndividualIonisations);

// The ionisation spectrum's terms that depend on E0 and the cut alone.
struct Spectrum
{
  G4double e0 = -1.;
  G4double tcut = -1.;
  G4double meanIonisation = 0.;  // mean energy of one ionisation
  G4double inverseE0 = 0.;
  G4double inverseTcut = 0.;
  G4double c = 0.;  // 1 / E0 - 1 / tcut
  void Set(G4double energy0, G4double cut)
  {
    e0 = energy0;
    tcut = cut;
    meanIonisation = e0 * tcut * std::log(tcut / e0) / (tcut - e0);
    inverseE0 = 1. / e0;
    inverseTcut = 1. / tcut;
    c = inverseE0 - inverseTcut;
  }
};

// A standard normal number (ziggurat: two uniforms and no function call
// for nearly every draw).
inline G4double Normal() { return G4EmGaussian::Shoot(); }

G4double GammaLike(G4double mean, G4double variance)
{
  const G4double shape = mean * mean / variance;
  return CLHEP::RandGamma::shoot(shape, 1.) * variance / mean;
}

// A Poisson number of excitations of energy e: drawn when few, else kept as
// a Gaussian share of the loss.
void AddExcitations(G4double mean, G4double e, G4double& loss, G4double& gaussMean,
                    G4double& gaussVariance)
{
  if (mean > kGaussianExcitations) {
    gaussMean += mean * e;
    gaussVariance += mean * e * e;
  }
  else {
    loss += Poisson(mean) * e;
  }
}
}  // namespace

inline G4double G4UniversalFluctuation::MaxSecondaryEnergy(G4double mass,
                                                          G4double kineticEnergy)
{
  const G4double mc2 = CLHEP::electron_mass_c2;
  if (mass < 2. * mc2) {
    // Electrons share with an identical particle, positrons give all.
    return mass == mc2 ? kineticEnergy : 0.5 * kineticEnergy;
  }
  const G4double tau = kineticEnergy / mass;
  const G4double ratio = mc2 / mass;
  return 2. * mc2 * tau * (tau + 2.) / (1. + 2. * (tau + 1.) * ratio + ratio * ratio);
}

namespace
{
// Bohr's variance of the loss over a step, for collisions up to tcut.
G4double BohrVariance(const G4Material* material, G4double mass, G4double charge,
                      G4double kineticEnergy, G4double stepLength, G4double tcut)
{
  const G4double tau = kineticEnergy / mass;
  const G4double beta2 = tau * (tau + 2.) / sqr(tau + 1.);
  return CLHEP::twopi_mc2_rcl2 * material->GetElectronDensity() * charge * charge * stepLength *
         tcut * (1. / beta2 - 0.5);
}
}  // namespace

G4double G4UniversalFluctuation::Dispersion(const G4Material* material, G4double mass,
                                            G4double charge, G4double kineticEnergy,
                                            G4double stepLength, G4double cut)
{
  const G4double tcut = std::min(cut, MaxSecondaryEnergy(mass, kineticEnergy));
  return BohrVariance(material, mass, charge, kineticEnergy, stepLength, tcut);
}

G4double G4UniversalFluctuation::SampleFluctuations(const G4Material* material, G4double mass,
                                                    G4double charge, G4double kineticEnergy,
                                                    G4double meanLoss, G4double stepLength,
                                                    G4double cut)
{
  if (meanLoss < kMinLoss || stepLength <= 0.) return meanLoss;
  const G4double tmax = MaxSecondaryEnergy(mass, kineticEnergy);
  const G4double tcut = std::min(cut, tmax);
  const G4IonisParamMat* ionisation = material->GetIonisation();

  if (meanLoss >= kBohrRegime * tcut) {
    const G4double variance =
      BohrVariance(material, mass, charge, kineticEnergy, stepLength, tcut);
    const G4double sigma = std::sqrt(variance);
    if (meanLoss > 2. * sigma) {
      G4double loss;
      do {
        loss = meanLoss + sigma * Normal();
      } while (loss < 0. || loss > 2. * meanLoss);
      return loss;
    }
    return GammaLike(meanLoss, variance);
  }

  const G4double e0 = ionisation->GetEnergy0fluct();
  const G4double ipot = ionisation->GetMeanExcitationEnergy();
  const G4double rate = ionisation->GetRateionexcfluct();
  const G4double tau = kineticEnergy / mass;
  const G4double gamma = tau + 1.;
  const G4double beta2 = tau * (tau + 2.) / (gamma * gamma);
  const G4double w2 = std::log(2. * CLHEP::electron_mass_c2 * beta2 * gamma * gamma) - beta2;

  // Excitations of the two levels.
  G4double a1 = 0.;
  G4double a2 = 0.;
  G4double e1 = ionisation->GetEnergy1fluct();
  G4double e2 = ionisation->GetEnergy2fluct();
  const G4double logIpot = ionisation->GetLogMeanExcEnergy();
  if (tcut > ipot && w2 > logIpot) {
    const G4double norm = w2 - logIpot;
    const G4double f1 = ionisation->GetF1fluct();
    const G4double f2 = ionisation->GetF2fluct();
    if (w2 > ionisation->GetLogEnergy1fluct() && f1 > 0.) {
      a1 = meanLoss * (1. - rate) * f1 * (w2 - ionisation->GetLogEnergy1fluct()) / (norm * e1);
    }
    if (w2 > ionisation->GetLogEnergy2fluct() && f2 > 0.) {
      a2 = meanLoss * (1. - rate) * f2 * (w2 - ionisation->GetLogEnergy2fluct()) / (norm * e2);
    }
  }

  // Ionisations with a 1/E^2 spectrum on [e0, tcut] carry the rest.
  G4double a3 = 0.;
  // What depends on E0 and the cut alone changes only with the couple (or,
  // below twice the cut, with an electron's energy): kept from the last
  // step, which spares a logarithm and four divisions.
  static Spectrum spectrum;
  if (tcut > e0) {
    if (e0 != spectrum.e0 || tcut != spectrum.tcut) spectrum.Set(e0, tcut);
    const G4double share = meanLoss - a1 * e1 - a2 * e2;
    a3 = std::max(0., share) / spectrum.meanIonisation;
  } else {
    // Nothing to ionise with: the excitations carry everything.
    const G4double excited = a1 * e1 + a2 * e2;
    if (excited > 0.) {
      a1 *= meanLoss / excited;
      a2 *= meanLoss / excited;
    }
  }
  if (a1 + a2 + a3 <= 0.) return meanLoss;

  // Shares of the loss that are sums of many small, independent terms are
  // summed as one Gaussian of their total mean and variance.
  G4double loss = 0.;
  G4double gaussMean = 0.;
  G4double gaussVariance = 0.;
  AddExcitations(a1, e1, loss, gaussMean, gaussVariance);
  AddExcitations(a2, e2, loss, gaussMean, gaussVariance);
  if (a3 > 0.) {
    // The 1/E^2 spectrum makes the sum of many ionisations skewed (the Landau
    // tail): the few above an energy es are drawn one by one; the many below
    // it add up to a Gaussian (compound Poisson mean and variance).
    G4double es = e0;
    if (a3 > kIndividualIonisations) {
      const G4double c = spectrum.c;
      es = 1. / (kIndividualIonisations * c / a3 + spectrum.inverseTcut);
      const G4double aBelow = a3 * (spectrum.inverseE0 - 1. / es) / c;
      const G4double meanBelow = e0 * es * std::log(es / e0) / (es - e0);
      gaussMean += aBelow * meanBelow;
      gaussVariance += aBelow * e0 * es;
    }
    const G4double aAbove = a3 * (1. / es - spectrum.inverseTcut) / spectrum.c;
    // The first ionisation's uniform, recycled from the number's own when
    // that comes from the table.
    G4double first = -1.;
    const auto n = static_cast<G4int>(kIndividual.Serves(aAbove) ? kIndividual.Sample(first)
                                                                  : Poisson(aAbove));
    const G4double w = (tcut - es) / tcut;
    G4int i = 0;
    if (n > 0 && first >= 0.) {
      loss += es / (1. - w * first);
      i = 1;
    }
    for (; i < n; ++i) {
      loss += es / (1. - w * G4UniformRand());
    }
  }
  if (gaussVariance > 0.) {
    const G4double sigma = std::sqrt(gaussVariance);
    G4double sum;
    do {
      sum = gaussMean + sigma * Normal();
    } while (sum < 0.);
    loss += sum;
  }
  return loss;
}
