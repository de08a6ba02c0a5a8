#ifndef G4NeutronCaptureXS_hh
#define G4NeutronCaptureXS_hh

#include "globals.hh"

class G4Element;

// Neutron absorption cross sections per atom: the 2200 m/s value of the
// element's table entry (radiative capture, and for the few light absorbers
// the charged-particle reaction that dominates) following the 1/v law,
//   sigma(E) = sigma_th sqrt(E_th / E),  E_th = 0.0253 eV.
// A thermalised neutron (below the thermal limit) keeps sigma_th, so that its
// mean free path no longer depends on the energy it happens to carry. An
// element missing from the table is given 1 b, an order of magnitude typical
// of medium and heavy nuclei.
class G4NeutronCaptureXS
{
public:
  static G4double ElementCrossSection(G4double kineticEnergy, const G4Element& element);
  static G4double ElementCrossSection(G4double kineticEnergy, G4int Z);
  // The cross section at the thermal reference energy.
  static G4double ThermalCrossSection(G4int Z);
};

#endif
