/*
 * Implements the node of the geometry tree that holds a shape and its placed daughters. The tree
 * alternates: a logical volume lists physical daughters, and each of these leads to a logical
 * volume again, which is how the recursive methods descend. AddDaughter keeps the rule that a
 * replicated volume stands alone, and CharacteriseDaughters relies on it.
 */
#include "G4LogicalVolume.hh"

#include <algorithm>

#include "G4Exception.hh"
#include "G4LogicalVolumeStore.hh"
#include "G4VPhysicalVolume.hh"
#include "G4VisAttributes.hh"

namespace
{
// Only ever incremented, so the number of a deleted volume is not given out again.
G4int gNextInstanceID = 0;
}

G4LogicalVolume::G4LogicalVolume(G4VSolid* pSolid, G4Material* pMaterial, const G4String& name,
                                 G4FieldManager* pFieldMgr, G4VSensitiveDetector* pSDetector,
                                 G4UserLimits* pULimits, G4bool optimise)
  : fName(name), fSolid(pSolid), fMaterial(pMaterial), fFieldManager(pFieldMgr),
    fSensitiveDetector(pSDetector), fUserLimits(pULimits), fOptimise(optimise),
    fInstanceID(gNextInstanceID++)
{
  G4LogicalVolumeStore::Register(this);
}

G4LogicalVolume::~G4LogicalVolume()
{
  // Daughters that outlive their mother must not point at freed memory.
  for (G4VPhysicalVolume* daughter : fDaughters) {
    // Each pointer still in the list is dereferenced here, so a physical volume deleted earlier
    // must have been taken out of it. A daughter that names another mother keeps it.
    if (daughter->GetMotherLogical() == this) daughter->SetMotherLogical(nullptr);
  }
  G4LogicalVolumeStore::DeRegister(this);
}

void G4LogicalVolume::SetFieldManager(G4FieldManager* pFieldMgr, G4bool forceToAllDaughters)
{
  fFieldManager = pFieldMgr;
  for (G4VPhysicalVolume* daughter : fDaughters) {
    G4LogicalVolume* logical = daughter->GetLogicalVolume();
    if (logical == nullptr || logical == this) continue;
    // Without force, a daughter with its own field ends the descent: neither it nor anything
    // reached through it is changed. With force and a null pFieldMgr, the fields of the whole
    // subtree are cleared.
    if (forceToAllDaughters || logical->GetFieldManager() == nullptr) {
      logical->SetFieldManager(pFieldMgr, forceToAllDaughters);
    }
  }
}

void G4LogicalVolume::SetVisAttributes(const G4VisAttributes* pVA)
{
  fVisAttributes = pVA;
  fOwnedVisAttributes.reset();
}

void G4LogicalVolume::SetVisAttributes(const G4VisAttributes& VA)
{
  // The new copy is made before the old one is released, so VA may refer to the attributes this
  // volume already owns.
  fOwnedVisAttributes = std::make_unique<G4VisAttributes>(VA);
  fVisAttributes = fOwnedVisAttributes.get();
}

void G4LogicalVolume::AddDaughter(G4VPhysicalVolume* p)
{
  if (p == nullptr) return;
  // Looking at the first daughter is enough, as a replicated volume is only accepted into an empty
  // mother and then keeps others out.
  if (!fDaughters.empty() && (p->IsReplicated() || fDaughters.front()->IsReplicated())) {
    // A replica or parameterisation fills its mother; anything beside it
    // would overlap its copies.
    G4ExceptionDescription ed;
    ed << "Volume '" << p->GetName() << "' cannot be placed in '" << fName
       << "': a replicated or parameterised volume must be its mother's only daughter.";
    G4Exception("G4LogicalVolume::AddDaughter", "GeomMgt0002", FatalException, ed);
    return;
  }
  fDaughters.push_back(p);
  G4LogicalVolume* logical = p->GetLogicalVolume();
  // The field is passed on without force, so fields set deeper down survive.
  if (fFieldManager != nullptr && logical != nullptr && logical->GetFieldManager() == nullptr) {
    logical->SetFieldManager(fFieldManager, false);
  }
}

G4VPhysicalVolume* G4LogicalVolume::GetDaughter(G4int i) const
{
  if (i < 0 || i >= GetNoDaughters()) {
    G4ExceptionDescription ed;
    ed << "Volume '" << fName << "' has no daughter number " << i << " (it has "
       << GetNoDaughters() << ").";
    G4Exception("G4LogicalVolume::GetDaughter", "GeomMgt0003", FatalErrorInArgument, ed);
    return nullptr;
  }
  return fDaughters[i];
}

G4bool G4LogicalVolume::IsDaughter(const G4VPhysicalVolume* p) const
{
  return std::find(fDaughters.begin(), fDaughters.end(), p) != fDaughters.end();
}

void G4LogicalVolume::RemoveDaughter(const G4VPhysicalVolume* p)
{
  // Removes every entry equal to p and keeps the order of the others; an absent p changes nothing.
  fDaughters.erase(std::remove(fDaughters.begin(), fDaughters.end(), p), fDaughters.end());
}

void G4LogicalVolume::ClearDaughters() { fDaughters.clear(); }

G4bool G4LogicalVolume::IsAncestor(const G4VPhysicalVolume* p) const
{
  for (const G4VPhysicalVolume* daughter : fDaughters) {
    if (daughter == p) return true;
    const G4LogicalVolume* logical = daughter->GetLogicalVolume();
    // Descends depth first. The test against this stops endless recursion when a volume is listed
    // directly inside itself.
    if (logical != nullptr && logical != this && logical->IsAncestor(p)) return true;
  }
  return false;
}

EVolume G4LogicalVolume::CharacteriseDaughters() const
{
  if (fDaughters.empty()) return kNormal;
  return fDaughters.front()->VolumeType();
}

G4int G4LogicalVolume::TotalVolumeEntities() const
{
  G4int total = 0;
  for (const G4VPhysicalVolume* daughter : fDaughters) {
    const G4LogicalVolume* logical = daughter->GetLogicalVolume();
    const G4int copies = daughter->GetMultiplicity();
    // Each copy counts itself and all that is below it: a daughter with 10 copies whose logical
    // volume holds 2 plain placements adds 10 * (1 + 2) = 30.
    total += copies * (1 + (logical != nullptr ? logical->TotalVolumeEntities() : 0));
  }
  return total;
}
