/*
 * Computes a material's scattering length from its elements, and the scattering power at one point
 * from the inverse of that length, the current pv and the starting pv.
 */
#include "G4ScatteringPower.hh"

#include <cfloat>

#include "G4Element.hh"
#include "G4Material.hh"
#include "G4PhysicalConstants.hh"

G4double G4ScatteringPower::ScatteringLength(const G4Material* material)
{
  // Per volume, the mass fractions over A times the density are the atoms
  // per volume over N_A: 1/X_S = alpha r_e^2 sum_i n_i Z_i^2 L_i.
  const G4double* atoms = material->GetVecNbOfAtomsPerVolume();
  G4double inverse = 0.;
  for (std::size_t i = 0; i < material->GetNumberOfElements(); ++i) {
    const G4Element* element = material->GetElement(static_cast<G4int>(i));
    const G4double z = element->GetZ();
    const G4double a = element->GetA() / (CLHEP::g / CLHEP::mole);
    const G4double logarithm = 2. * std::log(33219. / std::cbrt(a * z)) - 1.;
    inverse += atoms[i] * z * z * logarithm;
  }
  inverse *= CLHEP::fine_structure_const * CLHEP::classic_electr_radius *
             CLHEP::classic_electr_radius;
  // A sum of 0 would divide by zero; DBL_MAX stands for no scattering.
  return inverse > 0. ? 1. / inverse : DBL_MAX;
}

G4double G4ScatteringPower::Power(G4double inverseScatteringLength, G4double pBeta,
                                  G4double initialPBeta, G4double charge)
{
  // The negated tests also catch NaN, and pv equal to its starting value is turned away because
  // the logarithm below would be of 0.
  if (!(pBeta > 0.) || !(initialPBeta > pBeta)) return 0.;
  const G4double q = pBeta / initialPBeta;
  const G4double f = Factor(std::log(pBeta / CLHEP::MeV), std::log((1. - q) * (1. + q)));
  // Close to the start the logarithm is strongly negative and can pull f below 0, and a variance
  // must not be negative.
  return std::max(0., f) * charge * charge * sqr(kEs / pBeta) * inverseScatteringLength;
}
