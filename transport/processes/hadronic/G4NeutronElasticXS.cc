/*
 * Computes elastic neutron cross sections per atom. Hydrogen goes to its own two-term formula;
 * other elements get a low-energy value from FreeAtomCrossSection, which is then blended with a
 * geometric high-energy value.
 */
#include "G4NeutronElasticXS.hh"

#include <algorithm>
#include <cmath>

#include "G4Element.hh"
#include "G4NeutronElementData.hh"
#include "G4PhysicalConstants.hh"
#include "G4SystemOfUnits.hh"

namespace
{
constexpr G4double kNuclearRadius = 1.4 * fermi;

G4double MassRatio(G4double A) { return A * amu_c2 / neutron_mass_c2; }
}  // namespace

G4double G4NeutronElasticXS::NeutronProtonCrossSection(G4double kineticEnergy)
{
  // The coefficients below expect the energy as a plain number in MeV. The floor keeps slower
  // neutrons at the thermal reference value.
  const G4double e = std::max(kineticEnergy, G4NeutronElementData::ThermalReferenceEnergy()) / MeV;
  const G4double triplet = -1.86 + 0.09415 * e + 0.0001306 * e * e;
  const G4double singlet = 0.4223 + 0.1300 * e;
  // Triplet and singlet spin states weigh three to one. Near zero energy the terms are 3 pi / 3.46
  // = 2.72 and pi / 0.178 = 17.6, about 20.3 barn together.
  const G4double sigma =
    3. * pi / (1.206 * e + triplet * triplet) + pi / (1.206 * e + singlet * singlet);
  return sigma * barn;
}

G4double G4NeutronElasticXS::FreeAtomCrossSection(G4int Z, G4double A)
{
  const G4NeutronElementData* data = G4NeutronElementData::Find(Z);
  if (data == nullptr) {
    const G4double radius = kNuclearRadius * std::cbrt(A);
    return 4. * pi * radius * radius;
  }
  const G4double ratio = MassRatio(A);
  // For A = 12 the ratio is about 11.9, and the squared factor lowers the bound value to 0.85 of
  // itself.
  const G4double reduction = ratio / (ratio + 1.);
  return data->boundScattering * barn * reduction * reduction;
}

G4double G4NeutronElasticXS::ElementCrossSection(G4double kineticEnergy, const G4Element& element)
{
  return ElementCrossSection(kineticEnergy, element.GetZasInt(), element.GetN());
}

G4double G4NeutronElasticXS::ElementCrossSection(G4double kineticEnergy, G4int Z, G4double A)
{
  if (Z == 1) return NeutronProtonCrossSection(kineticEnergy);
  const G4double energy = kineticEnergy < G4NeutronElementData::ThermalLimit()
                            ? G4NeutronElementData::ThermalReferenceEnergy()
                            : kineticEnergy;
  const G4double low = FreeAtomCrossSection(Z, A);
  // Reduced wavelength from the centre-of-mass momentum (non-relativistic
  // reduction is ample here: the diffraction term matters only above 0.1 MeV
  // and the momentum enters squared against R).
  const G4double ratio = MassRatio(A);
  const G4double pLab = std::sqrt(energy * (energy + 2. * neutron_mass_c2));
  // The centre-of-mass momentum is pLab * ratio / (ratio + 1), so a light target lengthens the
  // wavelength.
  const G4double lambdaBar = hbarc * (ratio + 1.) / (ratio * pLab);
  const G4double reach = kNuclearRadius * std::cbrt(A) + lambdaBar;
  const G4double high = pi * reach * reach;
  // A smooth minimum of the two regimes.
  const G4double r = low / high;
  const G4double r2 = r * r;
  // Equals low / (1 + r^4)^(1/4): close to low when r is small, close to high when r is large, and
  // 0.84 of either when they are equal.
  return low / std::sqrt(std::sqrt(1. + r2 * r2));
}
