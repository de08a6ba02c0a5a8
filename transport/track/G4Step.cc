/*
 * Picks the current step's secondaries from the end of the track's list.
 */
#include "G4Step.hh"

std::vector<const G4Track*> G4Step::GetSecondaryInCurrentStep() const
{
  // With 5 secondaries and a count of 2, elements 3 and 4 are returned.
  const std::size_t n = std::min(fSecondariesInStep, fSecondaries.size());
  return std::vector<const G4Track*>(fSecondaries.end() - static_cast<std::ptrdiff_t>(n),
                                     fSecondaries.end());
}
