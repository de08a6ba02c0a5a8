#include "G4NuclideTable.hh"

#include <cmath>

#include "G4SystemOfUnits.hh"

namespace
{
using Level = G4NuclideTable::Level;

// Half-lives, level energies and spins from ENSDF as served by NNDC NuDat 3.
const Level kLevels[] = {
  {1, 3, 0.0, 12.32 * year, 1, 0},
  {4, 7, 0.0, 53.22 * day, 3, 0},
  {6, 11, 0.0, 20.364 * minute, 3, 0},
  {6, 14, 0.0, 5700. * year, 0, 0},
  {7, 13, 0.0, 9.965 * minute, 1, 0},
  {8, 15, 0.0, 122.24 * s, 1, 0},
  {9, 18, 0.0, 109.77 * minute, 2, 0},
  {11, 22, 0.0, 2.6018 * year, 6, 0},
  {11, 24, 0.0, 14.997 * hour, 8, 0},
  {13, 26, 0.0, 7.17e5 * year, 10, 0},
  {15, 32, 0.0, 14.268 * day, 2, 0},
  {19, 40, 0.0, 1.248e9 * year, 8, 0},
  {27, 57, 0.0, 271.74 * day, 7, 0},
  {27, 60, 0.0, 5.2714 * year, 10, 0},
  {31, 68, 0.0, 67.71 * minute, 2, 0},
  {32, 68, 0.0, 270.95 * day, 0, 0},
  {38, 90, 0.0, 28.79 * year, 0, 0},
  {39, 90, 0.0, 64.00 * hour, 4, 0},
  {43, 99, 0.0, 2.111e5 * year, 9, 0},
  {43, 99, 142.6836 * keV, 6.0067 * hour, 1, 1},
  {53, 131, 0.0, 8.0252 * day, 7, 0},
  {55, 137, 0.0, 30.08 * year, 7, 0},
  {56, 133, 0.0, 10.551 * year, 1, 0},
  {56, 137, 661.659 * keV, 2.552 * minute, 11, 1},
  {77, 192, 0.0, 73.829 * day, 8, 0},
  {86, 222, 0.0, 3.8235 * day, 0, 0},
  {88, 226, 0.0, 1600. * year, 0, 0},
  {90, 232, 0.0, 1.40e10 * year, 0, 0},
  {92, 235, 0.0, 7.04e8 * year, 7, 0},
  {92, 238, 0.0, 4.468e9 * year, 0, 0},
  {93, 237, 0.0, 2.144e6 * year, 5, 0},
  {94, 239, 0.0, 24110. * year, 1, 0},
  {95, 241, 0.0, 432.6 * year, 5, 0},
};
}  // namespace

G4NuclideTable* G4NuclideTable::GetNuclideTable()
{
  static G4NuclideTable table;
  return &table;
}

const G4NuclideTable::Level* G4NuclideTable::FindLevel(G4int Z, G4int A, G4double E) const
{
  for (const Level& level : kLevels) {
    if (level.Z == Z && level.A == A && std::abs(level.energy - E) <= fLevelTolerance)
      return &level;
  }
  return nullptr;
}

const G4NuclideTable::Level* G4NuclideTable::FindIsomer(G4int Z, G4int A, G4int lvl) const
{
  if (lvl < 1) return nullptr;
  for (const Level& level : kLevels) {
    if (level.Z == Z && level.A == A && level.isomer == lvl) return &level;
  }
  return nullptr;
}

G4double G4NuclideTable::GetMeanLife(G4int Z, G4int A, G4double E) const
{
  const Level* level = FindLevel(Z, A, E);
  return level != nullptr ? level->halfLife / std::log(2.0) : -1.0;
}
