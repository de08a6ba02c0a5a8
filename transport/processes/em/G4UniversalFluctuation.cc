#include "G4UniversalFluctuation.hh"

#include <algorithm>
#include <cmath>
#include <vector>

#include "G4EmGaussian.hh"
#include "G4EmPoisson.hh"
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

// Made as the program starts, so that the steps need no guard to read it.
const G4EmFixedMeanPoisson kIndividual(kIndividualIonisations);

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
    loss += G4EmPoisson::Shoot(mean) * e;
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
                                                                  : G4EmPoisson::Shoot(aAbove));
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
