#ifndef G4NeutronElasticXS_hh
#define G4NeutronElasticXS_hh

#include "globals.hh"

class G4Element;

// Elastic cross sections of neutrons on atoms (per atom, in the kernel's area
// unit), without resonance structure.
//
// Hydrogen: the n-p scattering cross section of J. L. Gammel, in Fast Neutron
// Physics II (Marion and Fowler, eds., Interscience 1963), a two-term
// effective-range form accurate to about 1 % up to 40 MeV.
// Other elements: the free-atom cross section, from the bound scattering
// cross section of the element's table entry reduced by (A/(A+1))^2, held
// constant at low energy and merging smoothly into the high-energy
// diffraction value pi (R + lambda-bar)^2 (R = 1.4 fm A^1/3, lambda-bar the
// reduced wavelength in the centre of mass), which takes over between about
// 0.1 and 0.5 MeV, where measured cross sections begin to fall. Elements
// missing from the table use a hard sphere of the same radius, 4 pi R^2.
// Below the thermal limit the cross sections are those at the thermal
// reference energy.
class G4NeutronElasticXS
{
public:
  static G4double ElementCrossSection(G4double kineticEnergy, const G4Element& element);
  static G4double ElementCrossSection(G4double kineticEnergy, G4int Z, G4double A);

  // Gammel's free n-p cross section.
  static G4double NeutronProtonCrossSection(G4double kineticEnergy);
  // The low-energy free-atom value of element Z (A its nucleon number).
  static G4double FreeAtomCrossSection(G4int Z, G4double A);
};

#endif
