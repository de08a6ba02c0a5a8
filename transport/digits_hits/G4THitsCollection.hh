/*
 * Keeps pointers to hits of one type in a vector and frees them in the destructor. Hits are
 * appended, so an index is the order of insertion, and drawing and printing follow it. The
 * overrides give access to the same hits through the base class, which needs T to derive from
 * G4VHit.
 */
#ifndef G4THitsCollection_hh
#define G4THitsCollection_hh

#include <vector>

#include "G4VHitsCollection.hh"

// The hits of one kind, owned: deleting the collection deletes its hits.
template <class T>
class G4THitsCollection : public G4VHitsCollection
{
public:
  G4THitsCollection() = default;
  G4THitsCollection(const G4String& detectorName, const G4String& collectionName)
    : G4VHitsCollection(detectorName, collectionName)
  {}
  ~G4THitsCollection() override
  {
    for (T* hit : fHits) delete hit;
  }
  G4THitsCollection(const G4THitsCollection&) = delete;
  G4THitsCollection& operator=(const G4THitsCollection&) = delete;

  // Compares identity, not contents.
  G4bool operator==(const G4THitsCollection<T>& right) const { return this == &right; }

  // Takes ownership; returns the new number of hits.
  std::size_t insert(T* hit)
  {
    fHits.push_back(hit);
    return fHits.size();
  }
  // The index must be below entries().
  T* operator[](std::size_t i) const { return fHits[i]; }
  // Gives the live vector, so a hit removed through it is no longer deleted with the collection.
  std::vector<T*>* GetVector() const { return const_cast<std::vector<T*>*>(&fHits); }
  std::size_t entries() const { return fHits.size(); }
  G4VHit* GetHit(std::size_t i) const override { return fHits[i]; }
  std::size_t GetSize() const override { return fHits.size(); }

  void DrawAllHits() override
  {
    for (T* hit : fHits) hit->Draw();
  }
  void PrintAllHits() override
  {
    for (T* hit : fHits) hit->Print();
  }

private:
  std::vector<T*> fHits;
};

#endif
