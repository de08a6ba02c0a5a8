#ifndef G4VRangeToEnergyConverter_hh
#define G4VRangeToEnergyConverter_hh

#include <cstddef>
#include <map>
#include <utility>

#include "G4Types.hh"

class G4Material;

// Turns a range cut into the production threshold of one particle kind in a
// material. Conversions are remembered per material and cut, as the couple
// table is recomputed on every geometry or cut change; a remembered one is
// used again only for a material of the same density and composition.
//
// Energies are searched on a log grid from 100 eV to 10 GeV; a cut shorter
// than what the lowest energy reaches gives the lowest energy, a cut longer
// than what the highest reaches the highest. The production-cuts table
// applies its own floor afterwards.
class G4VRangeToEnergyConverter
{
public:
  G4VRangeToEnergyConverter() = default;
  virtual ~G4VRangeToEnergyConverter() = default;
  G4VRangeToEnergyConverter(const G4VRangeToEnergyConverter&) = delete;
  G4VRangeToEnergyConverter& operator=(const G4VRangeToEnergyConverter&) = delete;

  G4double Convert(G4double rangeCut, const G4Material* material);

  static G4double GetLowEdgeEnergy();
  static G4double GetHighEdgeEnergy();

protected:
  virtual G4double ComputeThreshold(G4double rangeCut, const G4Material& material) const = 0;

private:
  struct Done
  {
    G4double density;
    G4double electronDensity;
    std::size_t elements;
    G4double energy;
  };
  std::map<std::pair<const G4Material*, G4double>, Done> fDone;
};

#endif
