/*
 * Stores an event's collections in a vector indexed by collection identifier, with null where none
 * was stored, and deletes them with the table.
 */
#include "G4HCofThisEvent.hh"

#include "G4VHitsCollection.hh"

G4HCofThisEvent::G4HCofThisEvent(G4int numberOfCollections)
  : fCollections(static_cast<std::size_t>(numberOfCollections > 0 ? numberOfCollections : 0), nullptr)
{}

G4HCofThisEvent::~G4HCofThisEvent()
{
  for (G4VHitsCollection* c : fCollections) delete c;
}

void G4HCofThisEvent::AddHitsCollection(G4int collectionID, G4VHitsCollection* collection)
{
  if (collectionID < 0) return;
  const auto index = static_cast<std::size_t>(collectionID);
  // Grows the table on demand: identifier 5 in a table of two slots makes six, with slots 2 to 4
  // null.
  if (index >= fCollections.size()) fCollections.resize(index + 1, nullptr);
  // Storing the same pointer again must not delete the collection that is being kept.
  if (fCollections[index] != collection) delete fCollections[index];
  fCollections[index] = collection;
  if (collection != nullptr) collection->SetColID(collectionID);
}

G4VHitsCollection* G4HCofThisEvent::GetHC(G4int collectionID) const
{
  if (collectionID < 0 || static_cast<std::size_t>(collectionID) >= fCollections.size())
    return nullptr;
  return fCollections[static_cast<std::size_t>(collectionID)];
}

G4int G4HCofThisEvent::GetNumberOfCollections() const
{
  G4int n = 0;
  for (const G4VHitsCollection* c : fCollections)
    if (c != nullptr) ++n;
  return n;
}
