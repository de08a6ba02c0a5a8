/*
 * Replaces and frees the vectors a table owns; storing the same pointer again deletes nothing.
 */
#include "G4PhysicsTable.hh"

void G4PhysicsTable::insertAt(std::size_t i, G4PhysicsVector* vector)
{
  if (i >= size()) resize(i + 1, nullptr);
  if ((*this)[i] != vector) delete (*this)[i];
  (*this)[i] = vector;
}

void G4PhysicsTable::clearAndDestroy()
{
  for (auto* vector : *this) delete vector;
  clear();
}
