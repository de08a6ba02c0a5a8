/*
 * Keeps the process-wide list of physical volumes, in the same way as the store of logical ones.
 * Volumes are added at the end and looked up by a linear search from either end, so among equal
 * names the direction decides which is found. While Clean runs, fLocked turns DeRegister into a
 * no-op.
 */
#include "G4PhysicalVolumeStore.hh"

#include <algorithm>

#include "G4Exception.hh"
#include "G4VPhysicalVolume.hh"

G4PhysicalVolumeStore* G4PhysicalVolumeStore::GetInstance()
{
  // Never destroyed: volumes may be deleted during static destruction.
  static G4PhysicalVolumeStore* store = new G4PhysicalVolumeStore;
  return store;
}

void G4PhysicalVolumeStore::Register(G4VPhysicalVolume* pVolume)
{
  GetInstance()->push_back(pVolume);
}

void G4PhysicalVolumeStore::DeRegister(G4VPhysicalVolume* pVolume)
{
  G4PhysicalVolumeStore* store = GetInstance();
  if (store->fLocked) return;
  // The search runs from the back, which is short for volumes deleted soon after their creation. A
  // volume that is not listed is ignored.
  const auto it = std::find(store->rbegin(), store->rend(), pVolume);
  if (it != store->rend()) store->erase(std::next(it).base());
}

void G4PhysicalVolumeStore::Clean()
{
  G4PhysicalVolumeStore* store = GetInstance();
  // The destructors called below may come back to DeRegister; the lock keeps the vector unchanged
  // until clear() empties it.
  store->fLocked = true;
  for (G4VPhysicalVolume* volume : *store) delete volume;
  store->clear();
  store->fLocked = false;
}

G4VPhysicalVolume* G4PhysicalVolumeStore::GetVolume(const G4String& name, G4bool verbose,
                                                 G4bool reverseSearch) const
{
  if (reverseSearch) {
    for (auto it = rbegin(); it != rend(); ++it) {
      if ((*it)->GetName() == name) return *it;
    }
  } else {
    for (G4VPhysicalVolume* volume : *this) {
      if (volume->GetName() == name) return volume;
    }
  }
  if (verbose) {
    G4ExceptionDescription ed;
    ed << "Volume '" << name << "' not found in the physical volume store.";
    G4Exception("G4PhysicalVolumeStore::GetVolume", "GeomMgt1001", JustWarning, ed);
  }
  return nullptr;
}
