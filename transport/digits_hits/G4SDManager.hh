#ifndef G4SDManager_hh
#define G4SDManager_hh

#include <vector>

#include "G4String.hh"
#include "G4Types.hh"

class G4HCofThisEvent;
class G4VSensitiveDetector;

// Knows every sensitive detector and numbers their hits collections.
class G4SDManager
{
public:
  static G4SDManager* GetSDMpointer();
  static G4SDManager* GetSDMpointerIfExist();

  // Registers the detector and its collections; the manager owns it. A second
  // detector of the same name is refused with a warning.
  void AddNewDetector(G4VSensitiveDetector* detector);
  G4VSensitiveDetector* FindSensitiveDetector(const G4String& name, G4bool warning = true) const;
  // "detector/collection", or a collection name that only one detector has.
  G4int GetCollectionID(const G4String& collectionName) const;
  G4int GetCollectionCapacity() const { return static_cast<G4int>(fCollections.size()); }
  void Activate(const G4String& detectorName, G4bool activeFlag);
  void ListTree() const;

  // Called by the event manager around each event.
  G4HCofThisEvent* PrepareNewEvent();
  void TerminateCurrentEvent(G4HCofThisEvent* hce);

  void SetVerboseLevel(G4int level) { fVerbose = level; }

private:
  G4SDManager() = default;
  ~G4SDManager();

  struct Collection
  {
    G4String detector;
    G4String name;
  };
  std::vector<G4VSensitiveDetector*> fDetectors;
  std::vector<Collection> fCollections;
  G4int fVerbose = 0;
};

#endif
