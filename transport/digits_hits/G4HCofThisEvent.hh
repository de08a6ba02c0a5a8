/*
 * Declares the table that holds an event's hits collections, filled and read by identifier. Slots
 * may be null, so the capacity can exceed the number of collections.
 */
#ifndef G4HCofThisEvent_hh
#define G4HCofThisEvent_hh

#include <vector>

#include "G4Types.hh"

class G4VHitsCollection;

// The hits collections of one event, by collection identifier. Owns them.
class G4HCofThisEvent
{
public:
  G4HCofThisEvent() = default;
  explicit G4HCofThisEvent(G4int numberOfCollections);
  ~G4HCofThisEvent();
  // Not copyable, since two tables would delete the same collections.
  G4HCofThisEvent(const G4HCofThisEvent&) = delete;
  G4HCofThisEvent& operator=(const G4HCofThisEvent&) = delete;

  void AddHitsCollection(G4int collectionID, G4VHitsCollection* collection);
  G4VHitsCollection* GetHC(G4int collectionID) const;
  G4int GetNumberOfCollections() const;
  G4int GetCapacity() const { return static_cast<G4int>(fCollections.size()); }

private:
  std::vector<G4VHitsCollection*> fCollections;
};

#endif
