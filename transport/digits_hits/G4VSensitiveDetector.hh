/*
 * Defines the base class of sensitive detectors, in which a derived class implements ProcessHits
 * and fills collectionName. Hit forwards steps to ProcessHits while the detector is active.
 * G4SDManager calls Initialize and EndOfEvent around an event with the same hits table. The
 * collection names must be complete before registration, because the manager copies them at that
 * point.
 */
#ifndef G4VSensitiveDetector_hh
#define G4VSensitiveDetector_hh

#include <vector>

#include "G4String.hh"
#include "G4Types.hh"

class G4HCofThisEvent;
class G4Step;
class G4TouchableHistory;

// Turns steps in the volumes it is attached to into hits.
class G4VSensitiveDetector
{
public:
  explicit G4VSensitiveDetector(const G4String& name);
  virtual ~G4VSensitiveDetector() = default;
  G4VSensitiveDetector(const G4VSensitiveDetector&) = delete;
  G4VSensitiveDetector& operator=(const G4VSensitiveDetector&) = delete;

  virtual void Initialize(G4HCofThisEvent*) {}
  virtual void EndOfEvent(G4HCofThisEvent*) {}
  virtual void clear() {}
  virtual void DrawAll() {}
  virtual void PrintAll() {}
  virtual G4VSensitiveDetector* Clone() const { return nullptr; }

  // Called by the stepping manager for every step in an attached volume.
  G4bool Hit(G4Step* step);

  // The identifier of this detector's i-th collection, or -1.
  virtual G4int GetCollectionID(G4int i);
  G4int GetNumberOfCollections() const { return static_cast<G4int>(collectionName.size()); }
  // The index must lie between 0 and GetNumberOfCollections() - 1.
  const G4String& GetCollectionName(G4int i) const
  {
    return collectionName[static_cast<std::size_t>(i)];
  }
  const G4String& GetName() const { return SensitiveDetectorName; }
  const G4String& GetPathName() const { return thePathName; }
  const G4String& GetFullPathName() const { return fullPathName; }

  void Activate(G4bool value) { active = value; }
  G4bool isActive() const { return active; }
  void SetVerboseLevel(G4int level) { verboseLevel = level; }

protected:
  // Its result becomes that of Hit, which passes null for the history, so an implementation must
  // cope without one.
  virtual G4bool ProcessHits(G4Step* step, G4TouchableHistory* readOutHistory) = 0;

  // The position of a name here is the index that GetCollectionID and GetCollectionName take.
  std::vector<G4String> collectionName;
  G4String SensitiveDetectorName;
  G4String thePathName;
  G4String fullPathName;
  G4int verboseLevel = 0;
  G4bool active = true;
};

#endif
