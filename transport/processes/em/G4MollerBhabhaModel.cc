#include "G4MollerBhabhaModel.hh"

#include <algorithm>
#include <cmath>

#include "G4Material.hh"
#include "G4PhysicalConstants.hh"
#include "G4SystemOfUnits.hh"
#include "Randomize.hh"

G4double G4MollerBhabhaModel::LowestKinEnergy() { return 1. * CLHEP::keV; }

G4double G4MollerBhabhaModel::MaxSecondaryEnergy(G4double kineticEnergy, G4bool isElectron)
{
  // Identical particles: the delta ray is the slower of the two.
  return isElectron ? 0.5 * kineticEnergy : kineticEnergy;
}

G4double G4MollerBhabhaModel::DEDXFormula(const G4Material* material, G4double kineticEnergy,
                                          G4double cut, G4bool isElectron)
{
  const G4double mc2 = CLHEP::electron_mass_c2;
  const G4double tau = kineticEnergy / mc2;
  const G4double gamma = tau + 1.;
  const G4double gamma2 = gamma * gamma;
  const G4double beta2 = tau * (tau + 2.) / gamma2;
  const G4IonisParamMat* ionisation = material->GetIonisation();
  const G4double eexc = ionisation->GetMeanExcitationEnergy() / mc2;

  const G4double dmax = MaxSecondaryEnergy(kineticEnergy, isElectron);
  const G4double d = std::min(cut, dmax) / mc2;  // cut in units of m c^2
  G4double f;
  if (isElectron) {
    f = -1. - beta2 + std::log((tau - d) * d) + tau / (tau - d) +
        (0.5 * d * d + (2. * tau + 1.) * std::log1p(-d / tau)) / gamma2;
  } else {
    const G4double y = 1. / (1. + gamma);
    const G4double d2 = d * d;
    const G4double d3 = d2 * d;
    const G4double d4 = d3 * d;
    f = std::log(tau * d) -
        beta2 / tau *
          (tau + 2. * d - y * (3. * d2 / 2.) - y * y * (d - d3 / 3.) -
           y * y * y * (d2 / 2. - tau * d3 / 3. + d4 / 4.));
  }
  const G4double x = std::log10(std::sqrt(tau * (tau + 2.)));
  const G4double delta = ionisation->DensityCorrection(x);
  const G4double bracket = std::log(2. * (tau + 2.) / (eexc * eexc)) + f - delta;
  return CLHEP::twopi_mc2_rcl2 * material->GetElectronDensity() * bracket / beta2;
}

G4double G4MollerBhabhaModel::ComputeDEDX(const G4Material* material, G4double kineticEnergy,
                                          G4double cut, G4bool isElectron)
{
  const G4double lowest = LowestKinEnergy();
  if (kineticEnergy >= lowest) {
    return std::max(0., DEDXFormula(material, kineticEnergy, cut, isElectron));
  }
  const G4double atLowest = std::max(0., DEDXFormula(material, lowest, cut, isElectron));
  return atLowest * std::sqrt(kineticEnergy / lowest);
}

G4double G4MollerBhabhaModel::CrossSectionPerElectron(G4double kineticEnergy, G4double cut,
                                                      G4bool isElectron)
{
  const G4double tmax = MaxSecondaryEnergy(kineticEnergy, isElectron);
  if (cut >= tmax || kineticEnergy <= 0.) return 0.;
  const G4double mc2 = CLHEP::electron_mass_c2;
  const G4double gamma = kineticEnergy / mc2 + 1.;
  const G4double gamma2 = gamma * gamma;
  const G4double beta2 = 1. - 1. / gamma2;
  const G4double x = cut / kineticEnergy;
  G4double sum;
  if (isElectron) {
    const G4double g = (2. * gamma - 1.) / gamma2;
    sum = ((gamma - 1.) * (gamma - 1.) / gamma2) * (0.5 - x) + 1. / x - 1. / (1. - x) -
          g * std::log((1. - x) / x);
  } else {
    const G4double y = 1. / (1. + gamma);
    const G4double y2 = y * y;
    const G4double c = 1. - 2. * y;
    const G4double b1 = 2. - y2;
    const G4double b2 = c * (3. + y2);
    const G4double b4 = c * c * c;
    const G4double b3 = b4 + c * c;
    sum = (1. / x - 1.) / beta2 + b1 * std::log(x) + b2 * (1. - x) - b3 * (1. - x * x) / 2. +
          b4 * (1. - x * x * x) / 3.;
  }
  return CLHEP::twopi_mc2_rcl2 * sum / (beta2 * kineticEnergy);
}

void G4MollerBhabhaModel::SampleSecondaries(G4double kineticEnergy, G4double cut,
                                            const G4ThreeVector& direction, G4bool isElectron,
                                            G4EmFinalState& result)
{
  result.Reset(kineticEnergy, direction);
  const G4double tmax = MaxSecondaryEnergy(kineticEnergy, isElectron);
  if (cut >= tmax) return;
  const G4double mc2 = CLHEP::electron_mass_c2;
  const G4double gamma = kineticEnergy / mc2 + 1.;
  const G4double gamma2 = gamma * gamma;
  const G4double beta2 = 1. - 1. / gamma2;
  const G4double xmin = cut / kineticEnergy;
  const G4double xmax = tmax / kineticEnergy;

  G4double x = xmin;
  if (isElectron) {
    // 1/x^2 times x^2 (the Moller bracket), which is largest at x = 1/2.
    const G4double gg = (2. * gamma - 1.) / gamma2;
    const G4double y = 1. - xmax;
    const G4double bound = 1. - gg * xmax + xmax * xmax * (1. - gg + (1. - gg * y) / (y * y));
    for (int attempt = 0; attempt < 10000; ++attempt) {
      const G4double q = G4UniformRand();
      x = xmin * xmax / (xmin * (1. - q) + xmax * q);
      const G4double z = 1. - x;
      const G4double f = 1. - gg * x + x * x * (1. - gg + (1. - gg * z) / (z * z));
      if (G4UniformRand() * bound <= f) break;
    }
  } else {
    const G4double y = 1. / (1. + gamma);
    const G4double y2 = y * y;
    const G4double c = 1. - 2. * y;
    const G4double b1 = 2. - y2;
    const G4double b2 = c * (3. + y2);
    const G4double b4 = c * c * c;
    const G4double b3 = b4 + c * c;
    for (int attempt = 0; attempt < 10000; ++attempt) {
      const G4double q = G4UniformRand();
      x = xmin * xmax / (xmin * (1. - q) + xmax * q);
      const G4double f = 1. - beta2 * x * (b1 - x * (b2 - x * (b3 - x * b4)));
      if (G4UniformRand() <= f) break;
    }
  }

  const G4double deltaEnergy = x * kineticEnergy;
  const G4double deltaMomentum = std::sqrt(deltaEnergy * (deltaEnergy + 2. * mc2));
  const G4double totalMomentum = std::sqrt(kineticEnergy * (kineticEnergy + 2. * mc2));
  G4double cosTheta =
    deltaEnergy * (kineticEnergy + 2. * mc2) / (deltaMomentum * totalMomentum);
  cosTheta = std::min(1., cosTheta);
  const G4double sinTheta = std::sqrt((1. - cosTheta) * (1. + cosTheta));
  const G4double phi = CLHEP::twopi * G4UniformRand();
  G4ThreeVector deltaDir(sinTheta * std::cos(phi), sinTheta * std::sin(phi), cosTheta);
  deltaDir.rotateUz(direction);

  G4ThreeVector primary = totalMomentum * direction - deltaMomentum * deltaDir;
  result.kineticEnergy = kineticEnergy - deltaEnergy;
  result.direction = primary.unit();
  result.AddSecondary(G4EmPdg::kElectron, deltaEnergy, deltaDir);
}
