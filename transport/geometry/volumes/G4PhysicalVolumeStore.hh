#ifndef G4PhysicalVolumeStore_hh
#define G4PhysicalVolumeStore_hh

#include <vector>

#include "G4String.hh"
#include "G4Types.hh"

class G4VPhysicalVolume;

// Every physical volume alive, in order of creation. Volumes enter and leave
// it themselves; Clean deletes them all.
class G4PhysicalVolumeStore : public std::vector<G4VPhysicalVolume*>
{
public:
  static G4PhysicalVolumeStore* GetInstance();
  static void Register(G4VPhysicalVolume* pVolume);
  static void DeRegister(G4VPhysicalVolume* pVolume);
  static void Clean();

  // The first volume of that name (the last one with reverseSearch); nullptr,
  // with a warning when verbose, if there is none.
  G4VPhysicalVolume* GetVolume(const G4String& name, G4bool verbose = true,
                             G4bool reverseSearch = false) const;

  G4PhysicalVolumeStore(const G4PhysicalVolumeStore&) = delete;
  G4PhysicalVolumeStore& operator=(const G4PhysicalVolumeStore&) = delete;

private:
  G4PhysicalVolumeStore() = default;

  G4bool fLocked = false;
};

#endif
