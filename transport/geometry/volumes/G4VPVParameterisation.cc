/*
 * Supplies the default shape and material of a copy, and finds the material at a touchable by
 * asking the parameterisation first and the logical volume second.
 */
#include "G4VPVParameterisation.hh"

#include "G4LogicalVolume.hh"
#include "G4VPhysicalVolume.hh"
#include "G4VTouchable.hh"

G4VSolid* G4VPVParameterisation::ComputeSolid(const G4int, G4VPhysicalVolume* currentPV)
{
  return currentPV->GetLogicalVolume()->GetSolid();
}

G4Material* G4VPVParameterisation::ComputeMaterial(const G4int, G4VPhysicalVolume* currentPV,
                                                   const G4VTouchable*)
{
  return currentPV->GetLogicalVolume()->GetMaterial();
}

G4Material* G4VPVParameterisation::MaterialOf(const G4VTouchable* touchable)
{
  if (touchable == nullptr) return nullptr;
  // A null volume is dealt with by the overload.
  return MaterialOf(touchable, touchable->GetVolume());
}

G4Material* G4VPVParameterisation::MaterialOf(const G4VTouchable* touchable,
                                              G4VPhysicalVolume* volume)
{
  if (touchable == nullptr || volume == nullptr) return nullptr;
  if (volume->IsParameterised()) {
    if (G4VPVParameterisation* parameterisation = volume->GetParameterisation()) {
      // Depth 0 is the volume itself, so this is its own copy number. A null answer falls through
      // to the logical volume's material.
      if (G4Material* material =
            parameterisation->ComputeMaterial(touchable->GetReplicaNumber(0), volume, touchable))
        return material;
    }
  }
  return volume->GetLogicalVolume()->GetMaterial();
}
