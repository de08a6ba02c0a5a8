/*
 * Picks an element at random by its share of the cross section at an energy. The table must be
 * filled with SetPartial and then turned into cumulative fractions by Normalise before SelectIndex
 * is used. Selection also updates the remembered bin, so one object must not be used by several
 * threads at once.
 */
#include "G4EmElementSelector.hh"

#include <algorithm>

#include "G4PhysicsVector.hh"
#include "Randomize.hh"

G4EmElementSelector::G4EmElementSelector(const G4PhysicsVector& grid,
                                         std::size_t numberOfElements)
  : fElements(numberOfElements)
{
  fEnergy.resize(grid.GetVectorLength());
  for (std::size_t i = 0; i < fEnergy.size(); ++i) fEnergy[i] = grid.Energy(i);
  fCumulative.assign(fEnergy.size() * fElements, 0.);
}

void G4EmElementSelector::SetPartial(std::size_t i, std::size_t j, G4double value)
{
  // Negative input counts as zero, so the running sums never fall.
  fCumulative[i * fElements + j] = std::max(0., value);
}

// Partials 1 and 3 become 0.25 and 1. A second call would sum the fractions again and spoil them.
void G4EmElementSelector::Normalise()
{
  for (std::size_t i = 0; i < fEnergy.size(); ++i) {
    G4double* row = &fCumulative[i * fElements];
    G4double sum = 0.;
    for (std::size_t j = 0; j < fElements; ++j) {
      sum += row[j];
      row[j] = sum;
    }
    for (std::size_t j = 0; j < fElements; ++j) {
      // No process here at all: spread evenly, it will not be asked.
      row[j] = sum > 0. ? row[j] / sum : (j + 1.) / static_cast<G4double>(fElements);
    }
  }
}

std::size_t G4EmElementSelector::SelectIndex(G4double energy) const
{
  // With a single element no random number is used.
  if (fElements <= 1 || fEnergy.empty()) return 0;
  std::size_t bin;
  G4double t = 0.;
  if (energy <= fEnergy.front()) {
    bin = 0;
  } else if (energy >= fEnergy.back()) {
    // t stays 0 here, so Choose does not reach for a row past the last.
    bin = fEnergy.size() - 1;
  } else {
    if (fLastBin + 1 < fEnergy.size() && energy >= fEnergy[fLastBin] &&
        energy < fEnergy[fLastBin + 1]) {
      bin = fLastBin;
    } else {
      // The energy lies strictly inside the grid, so the bin found has a point on either side.
      const auto it = std::upper_bound(fEnergy.begin(), fEnergy.end(), energy);
      bin = static_cast<std::size_t>(it - fEnergy.begin()) - 1;
      fLastBin = bin;
    }
    t = (energy - fEnergy[bin]) / (fEnergy[bin + 1] - fEnergy[bin]);
  }
  return Choose(bin, t);
}

std::size_t G4EmElementSelector::Choose(std::size_t bin, G4double t) const
{
  const G4double* lo = &fCumulative[bin * fElements];
  const G4double* hi = t > 0. ? &fCumulative[(bin + 1) * fElements] : lo;
  const G4double u = G4UniformRand();
  // The last element takes whatever is left, so rounding cannot leave the draw without a result.
  for (std::size_t j = 0; j + 1 < fElements; ++j) {
    if (u <= lo[j] + t * (hi[j] - lo[j])) return j;
  }
  return fElements - 1;
}
