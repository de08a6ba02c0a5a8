#ifndef G4LogicalVolumeStore_hh
#define G4LogicalVolumeStore_hh

#include <vector>

#include "G4String.hh"
#include "G4Types.hh"

class G4LogicalVolume;

// Every logical volume alive, in order of creation. Volumes enter and leave
// it themselves; Clean deletes them all.
class G4LogicalVolumeStore : public std::vector<G4LogicalVolume*>
{
public:
  static G4LogicalVolumeStore* GetInstance();
  static void Register(G4LogicalVolume* pVolume);
  static void DeRegister(G4LogicalVolume* pVolume);
  static void Clean();

  // The first volume of that name (the last one with reverseSearch); nullptr,
  // with a warning when verbose, if there is none.
  G4LogicalVolume* GetVolume(const G4String& name, G4bool verbose = true,
                             G4bool reverseSearch = false) const;

  G4LogicalVolumeStore(const G4LogicalVolumeStore&) = delete;
  G4LogicalVolumeStore& operator=(const G4LogicalVolumeStore&) = delete;

private:
  G4LogicalVolumeStore() = default;

  G4bool fLocked = false;
};

#endif
