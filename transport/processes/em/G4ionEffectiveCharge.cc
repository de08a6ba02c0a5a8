/*
 * Computes an ion's mean charge from its speed, with separate branches for hydrogen, helium and
 * heavier ions.
 */
#include "G4ionEffectiveCharge.hh"

#include <algorithm>
#include <cmath>

#include "G4Material.hh"
#include "G4PhysicalConstants.hh"
#include "G4SystemOfUnits.hh"

G4double G4ionEffectiveCharge::EffectiveCharge(G4int ionZ, G4double ionMass,
                                               G4double kineticEnergy,
                                               const G4Material* material)
{
  if (ionZ <= 1) return std::max(ionZ, 0);
  const G4double z = ionZ;
  // Energy per nucleon mass unit, in keV/u.
  const G4double e = std::max(kineticEnergy * CLHEP::amu_c2 / ionMass / CLHEP::keV, 1.);
  if (ionZ == 2) {
    const G4double b = std::log(e);
    const G4double b2 = b * b;
    const G4double x =
      0.7446 + 0.1429 * b + 0.01562 * b2 - 0.00267 * b2 * b + 1.325e-6 * b2 * b2 * b2 * b2;
    // Capping x at 50 changes nothing visible, as the fraction is already 1 to double precision.
    const G4double fraction = 1. - std::exp(-std::min(x, 50.));
    const G4double z2 = material != nullptr ? material->GetIonisation()->GetZeffective() : 7.;
    // Peaks at ln(e) = 7.6. Without a material this gives 2 * 1.00735 = 2.015, so helium can
    // slightly exceed its nuclear charge.
    const G4double bump = (0.007 + 0.00005 * z2) * std::exp(-sqr(7.6 - b));
    return 2. * std::sqrt(fraction) * (1. + bump);
  }
  const G4double tau = kineticEnergy / ionMass;
  const G4double beta = std::sqrt(tau * (tau + 2.)) / (tau + 1.);
  // At y = 0.13 q is about 0.0015; a little lower it would turn negative.
  const G4double y = std::max(beta / CLHEP::fine_structure_const / std::pow(z, 2. / 3.), 0.13);
  const G4double q = 1. - std::exp(0.803 * std::pow(y, 0.3) - 1.3167 * std::pow(y, 0.6) -
                                   0.38157 * y - 0.008983 * y * y);
  // Even the slowest heavy ion keeps a charge of at least 1.
  return std::clamp(z * q, 1., z);
}
