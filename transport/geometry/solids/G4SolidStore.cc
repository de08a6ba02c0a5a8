/*
 * Keeps a process-wide list of solids that can be searched by name and emptied in one call.
 * Register appends, DeRegister removes a single entry, and Clean deletes everything while sLocked
 * turns DeRegister into a no-op.
 */
#include "G4SolidStore.hh"

#include <algorithm>

#include "G4Exception.hh"
#include "G4VSolid.hh"

G4bool G4SolidStore::sLocked = false;

G4SolidStore* G4SolidStore::GetInstance()
{
  // Never destroyed: solids that outlive static destruction (static objects of
  // the caller) still deregister safely.
  static G4SolidStore* instance = new G4SolidStore;
  return instance;
}

void G4SolidStore::Register(G4VSolid* solid)
{
  GetInstance()->push_back(solid);
}

void G4SolidStore::DeRegister(G4VSolid* solid)
{
  if (sLocked) return;
  G4SolidStore* store = GetInstance();
  // Recently made solids are the likeliest to go first.
  const auto it = std::find(store->rbegin(), store->rend(), solid);
  // A reverse iterator's base() lies one element further on, hence the step: for B in A, B, C,
  // it.base() is C and next(it).base() is B.
  if (it != store->rend()) store->erase(std::next(it).base());
}

void G4SolidStore::Clean()
{
  G4SolidStore* store = GetInstance();
  sLocked = true;
  for (G4VSolid* solid : *store) delete solid;
  // Deregistration was skipped during the loop, so the deleted pointers are still listed and must
  // go before unlocking.
  store->clear();
  sLocked = false;
}

G4VSolid* G4SolidStore::GetSolid(const G4String& name, G4bool verbose, G4bool reverseSearch) const
{
  if (reverseSearch) {
    for (auto it = rbegin(); it != rend(); ++it)
      if ((*it)->GetName() == name) return *it;
  } else {
    for (G4VSolid* solid : *this)
      if (solid->GetName() == name) return solid;
  }
  if (verbose) {
    G4ExceptionDescription message;
    message << "Solid " << name << " not found in the store.";
    G4Exception("G4SolidStore::GetSolid()", "GeomMgt1001", JustWarning, message);
  }
  return nullptr;
}
