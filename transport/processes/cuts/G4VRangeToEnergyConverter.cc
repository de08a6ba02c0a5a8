/*
 * Answers from fDone where it can, and otherwise asks the subclass's ComputeThreshold and stores
 * the result.
 */
#include "G4VRangeToEnergyConverter.hh"

#include "G4Material.hh"
#include "G4SystemOfUnits.hh"

G4double G4VRangeToEnergyConverter::GetLowEdgeEnergy()
{
  return 100. * eV;
}
G4double G4VRangeToEnergyConverter::GetHighEdgeEnergy()
{
  return 10. * GeV;
}

G4double G4VRangeToEnergyConverter::Convert(G4double rangeCut, const G4Material* material)
{
  // Negated so that a NaN cut stops here too; as a map key it would break the ordering.
  if (material == nullptr || !(rangeCut > 0.)) return GetLowEdgeEnergy();
  const auto key = std::make_pair(material, rangeCut);
  const G4double density = material->GetDensity();
  const G4double electrons = material->GetElectronDensity();
  const std::size_t elements = material->GetNumberOfElements();
  // The key holds only an address, which a later material may reuse, so the stored properties must
  // match as well.
  const auto found = fDone.find(key);
  if (found != fDone.end() && found->second.density == density &&
      found->second.electronDensity == electrons && found->second.elements == elements)
    return found->second.energy;
  const G4double energy = ComputeThreshold(rangeCut, *material);
  fDone[key] = Done{density, electrons, elements, energy};
  return energy;
}
