/*
 * Enters a physical volume in the store when it is built; on destruction detaches it from its
 * mother, then from the store.
 */
#include "G4VPhysicalVolume.hh"

#include "G4LogicalVolume.hh"
#include "G4PhysicalVolumeStore.hh"

// The mother argument is ignored: fMotherLogical stays null until SetMotherLogical is called, and
// while it is null the destructor skips RemoveDaughter.
G4VPhysicalVolume::G4VPhysicalVolume(G4RotationMatrix* pRot, const G4ThreeVector& tlate,
                                     const G4String& pName, G4LogicalVolume* pLogical,
                                     G4VPhysicalVolume*)
  : fRotation(pRot), fTranslation(tlate), fName(pName), fLogical(pLogical)
{
  G4PhysicalVolumeStore::Register(this);
}

G4VPhysicalVolume::~G4VPhysicalVolume()
{
  // A mother that is still alive keeps no pointer to a deleted daughter.
  if (fMotherLogical != nullptr) fMotherLogical->RemoveDaughter(this);
  G4PhysicalVolumeStore::DeRegister(this);
}

G4RotationMatrix G4VPhysicalVolume::GetObjectRotationValue() const
{
  // A null frame rotation stands for the identity, its own inverse.
  return fRotation != nullptr ? fRotation->inverse() : G4RotationMatrix();
}

G4bool G4VPhysicalVolume::CheckOverlaps(G4int, G4double, G4bool, G4int) { return false; }
