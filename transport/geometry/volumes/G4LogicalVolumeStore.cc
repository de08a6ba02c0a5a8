/*
 * Keeps the process-wide list of logical volumes, which their constructor and destructor fill and
 * empty through Register and DeRegister. Clean deletes the volumes itself and sets fLocked
 * meanwhile, so that their destructors leave the list alone.
 */
#include "G4LogicalVolumeStore.hh"

#include <algorithm>

#include "G4Exception.hh"
#include "G4LogicalVolume.hh"

G4LogicalVolumeStore* G4LogicalVolumeStore::GetInstance()
{
  // Never destroyed: volumes may be deleted during static destruction.
  static G4LogicalVolumeStore* store = new G4LogicalVolumeStore;
  return store;
}

void G4LogicalVolumeStore::Register(G4LogicalVolume* pVolume)
{
  GetInstance()->push_back(pVolume);
}

void G4LogicalVolumeStore::DeRegister(G4LogicalVolume* pVolume)
{
  G4LogicalVolumeStore* store = GetInstance();
  if (store->fLocked) return;
  const auto it = std::find(store->rbegin(), store->rend(), pVolume);
  // The base of a reverse iterator is the element after the one it shows, so one more step is
  // needed before taking it. For the last of 3 entries, base() is end(), and std::next(it).base()
  // is entry 2, the one to erase.
  if (it != store->rend()) store->erase(std::next(it).base());
}

void G4LogicalVolumeStore::Clean()
{
  G4LogicalVolumeStore* store = GetInstance();
  // Without the lock, each deletion would erase an entry from the vector this loop is walking.
  store->fLocked = true;
  for (G4LogicalVolume* volume : *store) delete volume;
  store->clear();
  store->fLocked = false;
}

G4LogicalVolume* G4LogicalVolumeStore::GetVolume(const G4String& name, G4bool verbose,
                                                 G4bool reverseSearch) const
{
  if (reverseSearch) {
    for (auto it = rbegin(); it != rend(); ++it) {
      if ((*it)->GetName() == name) return *it;
    }
  } else {
    for (G4LogicalVolume* volume : *this) {
      if (volume->GetName() == name) return volume;
    }
  }
  if (verbose) {
    G4ExceptionDescription ed;
    ed << "Volume '" << name << "' not found in the logical volume store.";
    G4Exception("G4LogicalVolumeStore::GetVolume", "GeomMgt1001", JustWarning, ed);
  }
  return nullptr;
}
