/*
 * Lets collections of different hit types be stored and read through one base class. It carries
 * the names of the detector and the collection, and the identifier that G4HCofThisEvent sets on
 * storing it. The defaults describe an empty collection.
 */
#ifndef G4VHitsCollection_hh
#define G4VHitsCollection_hh

#include <cstddef>

#include "G4String.hh"
#include "G4Types.hh"

class G4VHit;

// A named collection of hits made by one sensitive detector in one event.
class G4VHitsCollection
{
public:
  G4VHitsCollection() = default;
  G4VHitsCollection(const G4String& detectorName, const G4String& collectionName)
    : fDetectorName(detectorName), fCollectionName(collectionName)
  {}
  // Virtual because G4HCofThisEvent deletes collections through this type.
  virtual ~G4VHitsCollection() = default;

  const G4String& GetName() const { return fCollectionName; }
  const G4String& GetSDname() const { return fDetectorName; }
  void SetColID(G4int id) { fColID = id; }
  G4int GetColID() const { return fColID; }

  virtual void DrawAllHits() {}
  virtual void PrintAllHits() {}
  virtual G4VHit* GetHit(std::size_t) const { return nullptr; }
  virtual std::size_t GetSize() const { return 0; }

protected:
  G4String fDetectorName;
  G4String fCollectionName;
  // Stays -1 until an identifier is set.
  G4int fColID = -1;
};

#endif
