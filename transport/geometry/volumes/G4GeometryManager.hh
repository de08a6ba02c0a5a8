#ifndef G4GeometryManager_hh
#define G4GeometryManager_hh

#include <vector>

#include "G4Types.hh"

class G4VPhysicalVolume;

// Closing the geometry prepares it for navigation: parameterised volumes
// whose copies form a lattice are recognised then, so that they can be
// walked cell by cell. Opening it drops that knowledge, to be worked out
// again after the geometry changed.
class G4GeometryManager
{
public:
  static G4GeometryManager* GetInstance();

  // Prepares every volume below vol (all volumes when nullptr). Returns true.
  G4bool CloseGeometry(G4bool pOptimise = true, G4bool verbose = false,
                       G4VPhysicalVolume* vol = nullptr);
  void OpenGeometry(G4VPhysicalVolume* vol = nullptr);
  static G4bool IsGeometryClosed();

  G4GeometryManager(const G4GeometryManager&) = delete;
  G4GeometryManager& operator=(const G4GeometryManager&) = delete;

private:
  G4GeometryManager() = default;
  // vol and the volumes below it, or every volume of the store.
  static std::vector<G4VPhysicalVolume*> VolumesBelow(G4VPhysicalVolume* vol);

  static G4bool fIsClosed;
};

#endif
