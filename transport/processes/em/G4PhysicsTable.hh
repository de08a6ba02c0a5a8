#ifndef G4PhysicsTable_hh
#define G4PhysicsTable_hh

#include <cstddef>
#include <vector>

#include "G4PhysicsVector.hh"

// One physics vector per material-cuts couple. Unlike a bare vector of
// pointers, the table owns its vectors: they go with it.
class G4PhysicsTable : public std::vector<G4PhysicsVector*>
{
public:
  G4PhysicsTable() = default;
  explicit G4PhysicsTable(std::size_t capacity) { reserve(capacity); }
  ~G4PhysicsTable() { clearAndDestroy(); }

  G4PhysicsTable(const G4PhysicsTable&) = delete;
  G4PhysicsTable& operator=(const G4PhysicsTable&) = delete;

  G4PhysicsVector* operator()(std::size_t i) const { return (*this)[i]; }
  void insert(G4PhysicsVector* vector) { push_back(vector); }
  // Replaces (and deletes) the vector at i, growing the table as needed.
  void insertAt(std::size_t i, G4PhysicsVector* vector);
  std::size_t length() const { return size(); }
  std::size_t entries() const { return size(); }
  void clearAndDestroy();
};

#endif
