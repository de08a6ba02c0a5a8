#ifndef G4SolidStore_hh
#define G4SolidStore_hh

#include <vector>

#include "G4String.hh"
#include "G4Types.hh"

class G4VSolid;

// Every solid alive, in creation order. Solids enter on construction and
// leave on destruction; Clean deletes those still registered.
class G4SolidStore : public std::vector<G4VSolid*>
{
public:
  static G4SolidStore* GetInstance();

  static void Register(G4VSolid* solid);
  static void DeRegister(G4VSolid* solid);
  // Deletes every registered solid.
  static void Clean();

  // The first solid of that name (the last with reverseSearch); nullptr, with
  // a warning when verbose, if there is none.
  G4VSolid* GetSolid(const G4String& name, G4bool verbose = true,
                     G4bool reverseSearch = false) const;

  G4SolidStore(const G4SolidStore&) = delete;
  G4SolidStore& operator=(const G4SolidStore&) = delete;

private:
  G4SolidStore() = default;
  ~G4SolidStore() = default;

  // Set while Clean deletes, so that the solids' own deregistration does not
  // disturb the loop.
  static G4bool sLocked;
};

#endif
