/*
 * Gives the cross section per electron for a positron annihilating into two photons, and samples
 * those photons. In flight, an energy share is drawn by rejection, the first photon's angle
 * follows from it, and the second photon takes what is left of energy and momentum. An almost
 * motionless positron is handed to the at-rest sampler instead.
 */
#include "G4eeToTwoGammaModel.hh"

#include <algorithm>
#include <cmath>

#include "G4PhysicalConstants.hh"
#include "G4SystemOfUnits.hh"
#include "Randomize.hh"

G4double G4eeToTwoGammaModel::CrossSectionPerElectron(G4double kineticEnergy)
{
  // Below about an eV the in-flight cross section diverges as 1/v; the
  // positron stops there and annihilates at rest instead.
  const G4double tau = std::max(kineticEnergy, 1e-6 * CLHEP::MeV) / CLHEP::electron_mass_c2;
  const G4double gamma = tau + 1.;
  const G4double gamma2 = gamma * gamma;
  const G4double root = std::sqrt(gamma2 - 1.);
  return CLHEP::pi * sqr(CLHEP::classic_electr_radius) / (gamma + 1.) *
         ((gamma2 + 4. * gamma + 1.) / (gamma2 - 1.) * std::log(gamma + root) -
          (gamma + 3.) / root);
}

void G4eeToTwoGammaModel::SampleSecondaries(G4double kineticEnergy,
                                            const G4ThreeVector& direction,
                                            G4EmFinalState& result)
{
  result.Reset(0., direction);
  result.Kill();
  const G4double mc2 = CLHEP::electron_mass_c2;
  const G4double tau = kineticEnergy / mc2;
  // At zero energy the angle formula below would become 0/0, so such a positron is treated as
  // stopped.
  if (tau < 1e-9) {
    SampleAtRest(result);
    return;
  }
  const G4double gamma = tau + 1.;
  const G4double tau2 = tau + 2.;
  const G4double sqrtRatio = std::sqrt(tau / tau2);
  // Kinematic limits of the first photon's energy share, symmetric about 0.5. For tau = 2 they are
  // 0.146 and 0.854, so each photon gets 0.30 to 1.74 MeV of the 2.04 MeV available.
  const G4double epsMin = 0.5 * (1. - sqrtRatio);
  const G4double epsMax = 0.5 * (1. + sqrtRatio);
  const G4double logRatio = std::log(epsMax / epsMin);
  G4double eps = 0.5;
  for (int attempt = 0; attempt < 10000; ++attempt) {
    // Inverts the integral of a 1/eps density; the test against g, which stays below 1, then
    // corrects the shape. If every attempt fails, the last eps is used.
    eps = epsMin * std::exp(logRatio * G4UniformRand());
    const G4double g = 1. - eps + (2. * gamma * eps - 1.) / (eps * tau2 * tau2);
    if (G4UniformRand() <= g) break;
  }
  const G4double available = kineticEnergy + 2. * mc2;
  const G4double energy1 = eps * available;
  const G4double energy2 = available - energy1;
  const G4double momentum = std::sqrt(tau * tau2) * mc2;
  // Conservation fixes the angle: epsMax gives 1 and epsMin gives -1, with the clamp absorbing
  // rounding.
  const G4double cosTheta =
    std::clamp((eps * tau2 - 1.) / (eps * std::sqrt(tau * tau2)), -1., 1.);
  const G4double sinTheta = std::sqrt((1. - cosTheta) * (1. + cosTheta));
  const G4double phi = CLHEP::twopi * G4UniformRand();
  G4ThreeVector dir1(sinTheta * std::cos(phi), sinTheta * std::sin(phi), cosTheta);
  dir1.rotateUz(direction);
  // Momentum balance; direction must be a unit vector.
  G4ThreeVector dir2 = momentum * direction - energy1 * dir1;
  dir2 = dir2.unit();
  result.AddSecondary(G4EmPdg::kGamma, energy1, dir1);
  result.AddSecondary(G4EmPdg::kGamma, energy2, dir2);
}

void G4eeToTwoGammaModel::SampleAtRest(G4EmFinalState& result)
{
  result.Reset(0., G4ThreeVector(0., 0., 1.));
  result.Kill();
  const G4double cosTheta = 2. * G4UniformRand() - 1.;
  const G4double sinTheta = std::sqrt((1. - cosTheta) * (1. + cosTheta));
  const G4double phi = CLHEP::twopi * G4UniformRand();
  const G4ThreeVector dir(sinTheta * std::cos(phi), sinTheta * std::sin(phi), cosTheta);
  result.AddSecondary(G4EmPdg::kGamma, CLHEP::electron_mass_c2, dir);
  result.AddSecondary(G4EmPdg::kGamma, CLHEP::electron_mass_c2, -dir);
}
