#ifndef G4ParticleTableIterator_hh
#define G4ParticleTableIterator_hh

#include <map>

#include "G4Types.hh"

// Walks a name-ordered particle dictionary in the kernel's style:
//   it->reset(); while ((*it)()) use(it->value());
// By default general ions (made on demand by the ion table) are skipped, as
// callers that list "the particles" want them to be.
template <class K, class V>
class G4ParticleTableIterator
{
public:
  using Map = std::map<K, V>;

  explicit G4ParticleTableIterator(Map& map) : fMap(&map) {}

  void reset(G4bool ifSkipIon = true)
  {
    fDefined = false;
    fSkipIons = ifSkipIon;
  }

  // Advances to the next entry; false once past the last one.
  G4bool operator()()
  {
    if (!fDefined) {
      fIt = fMap->begin();
      fDefined = true;
    }
    else if (fIt != fMap->end()) {
      ++fIt;
    }
    if (fSkipIons) {
      while (fIt != fMap->end() && fIt->second->IsGeneralIon()) ++fIt;
    }
    return fIt != fMap->end();
  }

  const K& key() const { return fIt->first; }
  V value() const { return fIt->second; }

private:
  Map* fMap;
  typename Map::iterator fIt;
  G4bool fDefined = false;
  G4bool fSkipIons = true;
};

#endif
