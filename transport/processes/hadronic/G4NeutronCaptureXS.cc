/*
 * Computes neutron absorption cross sections per atom by scaling a tabulated thermal value with
 * the inverse of the neutron's speed.
 */
#include "G4NeutronCaptureXS.hh"

#include <cmath>

#include "G4Element.hh"
#include "G4NeutronElementData.hh"
#include "G4SystemOfUnits.hh"

G4double G4NeutronCaptureXS::ThermalCrossSection(G4int Z)
{
  const G4NeutronElementData* data = G4NeutronElementData::Find(Z);
  return (data != nullptr ? data->absorption : 1.) * barn;
}

G4double G4NeutronCaptureXS::ElementCrossSection(G4double kineticEnergy, const G4Element& element)
{
  return ElementCrossSection(kineticEnergy, element.GetZasInt());
}

G4double G4NeutronCaptureXS::ElementCrossSection(G4double kineticEnergy, G4int Z)
{
  const G4double thermal = ThermalCrossSection(Z);
  if (kineticEnergy < G4NeutronElementData::ThermalLimit()) return thermal;
  // Energies near zero have already returned, so the quotient stays bounded. At 2.53 eV the root
  // is 0.1, a tenth of the thermal value.
  return thermal * std::sqrt(G4NeutronElementData::ThermalReferenceEnergy() / kineticEnergy);
}
