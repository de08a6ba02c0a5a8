#ifndef G4ProductionCutsTable_hh
#define G4ProductionCutsTable_hh

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "G4MaterialCutsCouple.hh"
#include "G4ProductionCutsIndex.hh"
#include "G4Types.hh"

class G4Material;
class G4VPhysicalVolume;

// One range cut per particle kind for the whole run, turned into energy
// thresholds for every material: for gamma, e- and e+ by the converters of
// the electromagnetic physics (G4RToEConvForGamma, G4RToEConvForElectron,
// G4RToEConvForPositron), for protons 100 keV per mm; never below 990 eV.
// A converter may be replaced with SetConverter.
class G4ProductionCutsTable
{
public:
  using Converter = std::function<G4double(const G4Material&, G4double rangeCut)>;

  static G4ProductionCutsTable* GetProductionCutsTable();

  void SetDefaultRangeCuts(G4double gamma, G4double electron, G4double positron, G4double proton);
  G4double GetDefaultRangeCut(G4int cutIndex) const
  {
    return fRangeCuts[static_cast<std::size_t>(cutIndex)];
  }
  void SetConverter(G4int cutIndex, Converter converter);

  // Gives a couple to every material the geometry below this world holds (to
  // every material there is when no world is given), numbers them from 0 and
  // recomputes their thresholds. A material no longer in the geometry keeps
  // its couple object, unused and without tables, so that nothing built for a
  // run that is over has to hold a material that cannot be built today.
  void UpdateCoupleTable(const G4VPhysicalVolume* currentWorld = nullptr);
  G4double ConvertRangeToEnergy(G4int cutIndex, const G4Material& material, G4double range) const;

  std::size_t GetTableSize() const { return fCouples.size(); }
  const G4MaterialCutsCouple* GetMaterialCutsCouple(G4int i) const;
  const G4MaterialCutsCouple* GetMaterialCutsCouple(const G4Material* material) const;
  const std::vector<G4double>* GetEnergyCutsVector(std::size_t cutIndex) const
  {
    return &fEnergyCuts[cutIndex];
  }
  void DumpCouples() const;

  // The lowest threshold any conversion may give.
  static G4double LowestEnergyCut();

private:
  G4ProductionCutsTable();

  std::array<G4double, NumberOfG4CutIndex> fRangeCuts{};
  std::array<Converter, NumberOfG4CutIndex> fConverters;
  std::vector<std::unique_ptr<G4MaterialCutsCouple>> fAllCouples;  // one per material ever used
  std::vector<G4MaterialCutsCouple*> fCouples;                      // those in use, by index
  std::array<std::vector<G4double>, NumberOfG4CutIndex> fEnergyCuts;
};

#endif
