#ifndef G4EmElementSelector_hh
#define G4EmElementSelector_hh

#include <cstddef>
#include <vector>

#include "globals.hh"

class G4PhysicsVector;

// Chooses the atom a discrete interaction happens on, in proportion to the
// elements' partial macroscopic cross sections, tabulated on the energy grid
// of the material's table (cumulative fractions, interpolated linearly).
class G4EmElementSelector
{
public:
  G4EmElementSelector(const G4PhysicsVector& grid, std::size_t numberOfElements);

  std::size_t GetNumberOfElements() const { return fElements; }
  // Partial macroscopic cross section of element j at grid point i.
  void SetPartial(std::size_t i, std::size_t j, G4double value);
  // Turns the partials into cumulative fractions; call once, after filling.
  void Normalise();

  // Index of the chosen element (one random number).
  std::size_t SelectIndex(G4double energy) const;
  // The same for a caller that knows the grid bin the energy lies in
  // already; a bin that does not hold the energy is searched for as above.
  std::size_t SelectIndex(G4double energy, std::size_t bin) const
  {
    if (fElements > 1 && bin + 1 < fEnergy.size() && energy >= fEnergy[bin] &&
        energy < fEnergy[bin + 1] && energy > fEnergy.front()) {
      fLastBin = bin;
      return Choose(bin, (energy - fEnergy[bin]) / (fEnergy[bin + 1] - fEnergy[bin]));
    }
    return SelectIndex(energy);
  }

private:
  // Draws the element from the fractions interpolated at t within the bin.
  std::size_t Choose(std::size_t bin, G4double t) const;

  std::vector<G4double> fEnergy;
  std::size_t fElements;
  std::vector<G4double> fCumulative;  // point-major: [i * fElements + j]
  mutable std::size_t fLastBin = 0;
};

#endif
