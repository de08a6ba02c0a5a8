/*
 * Switches the geometry between open and closed, and works out or drops the lattices of
 * parameterised volumes on the way. Both directions take their volumes from VolumesBelow, either a
 * subtree or the whole store. The closed state is one flag shared by the whole process, set even
 * when only a subtree was handled.
 */
#include "G4GeometryManager.hh"

#include "G4LogicalVolume.hh"
#include "G4PVParameterised.hh"
#include "G4PhysicalVolumeStore.hh"
#include "G4ios.hh"

G4bool G4GeometryManager::fIsClosed = false;

G4GeometryManager* G4GeometryManager::GetInstance()
{
  static G4GeometryManager instance;
  return &instance;
}

G4bool G4GeometryManager::IsGeometryClosed() { return fIsClosed; }

std::vector<G4VPhysicalVolume*> G4GeometryManager::VolumesBelow(G4VPhysicalVolume* vol)
{
  if (vol == nullptr) {
    const G4PhysicalVolumeStore& store = *G4PhysicalVolumeStore::GetInstance();
    return std::vector<G4VPhysicalVolume*>(store.begin(), store.end());
  }
  std::vector<G4VPhysicalVolume*> found{vol};
  // Breadth first; a logical volume placed several times is visited once.
  std::vector<const G4LogicalVolume*> seen;
  // The loop goes by index because push_back may reallocate found while it is being walked; the
  // size is read again on each turn, so new daughters are reached too.
  for (std::size_t i = 0; i < found.size(); ++i) {
    const G4LogicalVolume* logical = found[i]->GetLogicalVolume();
    if (logical == nullptr) continue;
    G4bool visited = false;
    for (const G4LogicalVolume* s : seen) visited = visited || s == logical;
    if (visited) continue;
    seen.push_back(logical);
    for (G4VPhysicalVolume* daughter : logical->GetDaughters()) found.push_back(daughter);
  }
  return found;
}

G4bool G4GeometryManager::CloseGeometry(G4bool, G4bool verbose, G4VPhysicalVolume* vol)
{
  for (G4VPhysicalVolume* pv : VolumesBelow(vol)) {
    if (!pv->IsParameterised()) continue;
    auto* parameterised = dynamic_cast<G4PVParameterised*>(pv);
    if (parameterised == nullptr) continue;
    // The reset comes first because GetRegularGrid returns a remembered result if there is one;
    // without it, a change of the parameterisation since the last analysis would go unnoticed.
    parameterised->ResetRegularGrid();
    const G4RegularGrid* grid = parameterised->GetRegularGrid();
    if (verbose) {
      G4cout << "Parameterised volume '" << pv->GetName() << "': ";
      if (grid != nullptr) {
        G4cout << "a " << grid->GetNx() << " x " << grid->GetNy() << " x " << grid->GetNz()
               << " lattice of boxes" << G4endl;
      } else {
        G4cout << "copies searched one by one" << G4endl;
      }
    }
  }
  fIsClosed = true;
  return true;
}

void G4GeometryManager::OpenGeometry(G4VPhysicalVolume* vol)
{
  for (G4VPhysicalVolume* pv : VolumesBelow(vol)) {
    if (auto* parameterised = dynamic_cast<G4PVParameterised*>(pv)) parameterised->ResetRegularGrid();
  }
  fIsClosed = false;
}
