/*
 * Finds a stopping-power table by linear scan, matching both data set and exact material name.
 */
#include "G4EmStoppingData.hh"

const G4EmStoppingData::Table* G4EmStoppingData::Find(Set set, const G4String& material)
{
  for (std::size_t i = 0; i < kNumberOfTables; ++i) {
    if (kTables[i].set == set && material == kTables[i].material) return &kTables[i];
  }
  return nullptr;
}
