/*
 * Treats ionisation by a heavy charged particle, split at an energy cut. Transfers below the cut
 * enter a continuous energy loss, while those above it have a cross section per electron and are
 * sampled as delta electrons. The three parts use the same spectrum, 1/t^2 times a spin-dependent
 * factor, and the same largest transfer, so a change to one must be matched in the others. No
 * charge factor is applied, so results are for unit charge.
 */
#include "G4BetheBlochModel.hh"

#include <algorithm>
#include <cmath>

#include "G4Material.hh"
#include "G4PhysicalConstants.hh"
#include "G4SystemOfUnits.hh"
#include "Randomize.hh"

namespace
{
// ShellTerm is a series in inverse powers of eta, so smaller values are held at this floor, about
// 8 MeV for a proton.
constexpr G4double kShellBetaGammaMin = 0.13;

G4double Beta2(G4double mass, G4double kineticEnergy)
{
  const G4double tau = kineticEnergy / mass;
  return tau * (tau + 2.) / sqr(tau + 1.);
}

// Leo's shell-correction parameterisation C(I, eta), I in eV.
G4double ShellTerm(G4double meanExcitationEv, G4double eta)
{
  const G4double i2 = meanExcitationEv * meanExcitationEv;
  const G4double e2 = 1. / (eta * eta);
  const G4double e4 = e2 * e2;
  const G4double e6 = e4 * e2;
  return (0.422377 * e2 + 0.0304043 * e4 - 0.00038106 * e6) * 1e-6 * i2 +
         (3.858019 * e2 - 0.1667989 * e4 + 0.00157955 * e6) * 1e-9 * i2 * meanExcitationEv;
}
}  // namespace

// For a proton with tau = 1 the numerator is 6 electron masses, about 3.07 MeV, and the recoil
// terms lower the result to about 3.06 MeV.
G4double G4BetheBlochModel::MaxSecondaryEnergy(G4double mass, G4double kineticEnergy)
{
  const G4double tau = kineticEnergy / mass;
  const G4double gamma = tau + 1.;
  const G4double ratio = CLHEP::electron_mass_c2 / mass;
  return 2. * CLHEP::electron_mass_c2 * tau * (tau + 2.) /
         (1. + 2. * gamma * ratio + ratio * ratio);
}

G4double G4BetheBlochModel::ShellCorrection(const G4Material* material, G4double betaGamma)
{
  const G4double eta = std::max(betaGamma, kShellBetaGammaMin);
  const G4double* atoms = material->GetVecNbOfAtomsPerVolume();
  G4double sum = 0.;
  for (std::size_t i = 0; i < material->GetNumberOfElements(); ++i) {
    const G4Element* element = material->GetElement(static_cast<G4int>(i));
    const G4double iev = element->GetIonisation()->GetMeanExcitationEnergy() / CLHEP::eV;
    sum += atoms[i] * ShellTerm(iev, eta);
  }
  // Dividing the atom-weighted sum by the electron density gives C/Z averaged over the material;
  // the factor 2 suits the bracket in ComputeDEDX, which subtracts 2C/Z.
  return 2. * sum / material->GetElectronDensity();
}

G4double G4BetheBlochModel::ComputeDEDX(const G4Material* material, G4double mass,
                                        G4double spin, G4double kineticEnergy, G4double cut)
{
  const G4double tau = kineticEnergy / mass;
  const G4double gamma = tau + 1.;
  const G4double bg2 = tau * (tau + 2.);
  const G4double beta2 = bg2 / (gamma * gamma);
  const G4double tmax = MaxSecondaryEnergy(mass, kineticEnergy);
  // With a cut above tmax this becomes the unrestricted loss, and the beta2 factor in the bracket
  // reaches 2.
  const G4double tup = std::min(cut, tmax);
  const G4IonisParamMat* ionisation = material->GetIonisation();
  const G4double eexc = ionisation->GetMeanExcitationEnergy();
  G4double bracket = std::log(2. * CLHEP::electron_mass_c2 * bg2 * tup / (eexc * eexc)) -
                     beta2 * (1. + tup / tmax);
  // Separates spin 0 from spin 1/2; the added term is the integral of t times the spin part of the
  // spectrum.
  if (spin > 0.25) {
    const G4double total = kineticEnergy + mass;
    bracket += 0.25 * tup * tup / (total * total);
  }
  // The argument is log10 of beta gamma, hence the half: bg2 = 100 gives 1.
  bracket -= ionisation->DensityCorrection(0.5 * std::log10(bg2));
  bracket -= ShellCorrection(material, std::sqrt(bg2));
  // At low energy the bracket can turn negative, and the loss is then held at zero.
  return std::max(0., CLHEP::twopi_mc2_rcl2 * material->GetElectronDensity() * bracket / beta2);
}

G4double G4BetheBlochModel::CrossSectionPerElectron(G4double mass, G4double spin,
                                                    G4double kineticEnergy, G4double cut)
{
  const G4double tmax = MaxSecondaryEnergy(mass, kineticEnergy);
  if (cut >= tmax) return 0.;
  const G4double beta2 = Beta2(mass, kineticEnergy);
  // Integral of the spectrum from cut to tmax, so cut must be positive.
  G4double sum = (1. / cut - 1. / tmax) - beta2 / tmax * std::log(tmax / cut);
  if (spin > 0.25) {
    const G4double total = kineticEnergy + mass;
    sum += 0.5 * (tmax - cut) / (total * total);
  }
  return CLHEP::twopi_mc2_rcl2 * sum / beta2;
}

void G4BetheBlochModel::SampleSecondaries(G4double mass, G4double spin, G4double kineticEnergy,
                                          G4double cut, const G4ThreeVector& direction,
                                          G4EmFinalState& result)
{
  result.Reset(kineticEnergy, direction);
  // Keeps t from exceeding the kinetic energy, which is reduced by t below.
  const G4double tmax = std::min(MaxSecondaryEnergy(mass, kineticEnergy), kineticEnergy);
  if (cut >= tmax) return;
  const G4double beta2 = Beta2(mass, kineticEnergy);
  const G4double total = kineticEnergy + mass;
  const G4double spinTerm = spin > 0.25 ? 0.5 / (total * total) : 0.;
  // Upper limit of f, since the beta2 term only lowers it and t stays at or below tmax.
  const G4double bound = 1. + spinTerm * tmax * tmax;
  G4double t = cut;
  for (int attempt = 0; attempt < 10000; ++attempt) {
    const G4double q = G4UniformRand();
    // Samples 1/t^2 by inversion: q = 0 gives tmax, q = 1 gives cut, and cut = 1, tmax = 3, q =
    // 0.5 gives 1.5. If every attempt is rejected, the last t is used.
    t = cut * tmax / (cut * (1. - q) + tmax * q);
    const G4double f = 1. - beta2 * t / tmax + spinTerm * t * t;
    if (G4UniformRand() * bound <= f) break;
  }
  const G4double mc2 = CLHEP::electron_mass_c2;
  const G4double deltaMomentum = std::sqrt(t * (t + 2. * mc2));
  const G4double momentum = std::sqrt(kineticEnergy * (kineticEnergy + 2. * mass));
  // Two-body kinematics on an electron at rest; rounding near tmax could push the cosine above 1
  // and make the square root below invalid.
  const G4double cosTheta = std::min(1., t * (total + mc2) / (deltaMomentum * momentum));
  const G4double sinTheta = std::sqrt((1. - cosTheta) * (1. + cosTheta));
  const G4double phi = CLHEP::twopi * G4UniformRand();
  G4ThreeVector deltaDir(sinTheta * std::cos(phi), sinTheta * std::sin(phi), cosTheta);
  deltaDir.rotateUz(direction);
  // The primary takes the remaining momentum, which requires direction to be a unit vector.
  const G4ThreeVector primary = momentum * direction - deltaMomentum * deltaDir;
  result.kineticEnergy = kineticEnergy - t;
  result.direction = primary.unit();
  result.AddSecondary(G4EmPdg::kElectron, t, deltaDir);
}
