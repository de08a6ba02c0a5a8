#ifndef G4MaterialCutsCouple_hh
#define G4MaterialCutsCouple_hh

#include <array>

#include "G4ProductionCutsIndex.hh"
#include "G4Types.hh"

class G4Material;

// A material with the production thresholds that apply in it: the range
// cuts and the energies they stand for in this material.
class G4MaterialCutsCouple
{
public:
  G4MaterialCutsCouple(const G4Material* material, G4int index) : fMaterial(material), fIndex(index) {}

  const G4Material* GetMaterial() const { return fMaterial; }
  G4int GetIndex() const { return fIndex; }
  G4double GetRangeCut(G4int cutIndex) const { return fRangeCuts[static_cast<std::size_t>(cutIndex)]; }
  G4double GetEnergyCut(G4int cutIndex) const { return fEnergyCuts[static_cast<std::size_t>(cutIndex)]; }
  void SetCuts(G4int cutIndex, G4double range, G4double energy)
  {
    fRangeCuts[static_cast<std::size_t>(cutIndex)] = range;
    fEnergyCuts[static_cast<std::size_t>(cutIndex)] = energy;
  }
  // Whether the geometry of the coming run holds the material; only couples
  // in use have an index and tables.
  G4bool IsUsed() const { return fIndex >= 0; }
  void SetIndex(G4int index) { fIndex = index; }

private:
  const G4Material* fMaterial;
  G4int fIndex;
  std::array<G4double, NumberOfG4CutIndex> fRangeCuts{};
  std::array<G4double, NumberOfG4CutIndex> fEnergyCuts{};
};

#endif
