/*
 * Draws an isotope's nucleon number by subtracting abundances from one random number until it
 * turns negative.
 */
#include "G4HadronicTarget.hh"

#include <algorithm>
#include <cmath>

G4int G4HadronicTarget::SampleNucleonNumber(const G4Element& element)
{
  const size_t n = element.GetNumberOfIsotopes();
  if (n == 0) return std::max(1, static_cast<G4int>(std::lround(element.GetN())));
  const G4double* abundance = element.GetRelativeAbundanceVector();
  G4double u = G4UniformRand();
  for (size_t i = 0; i + 1 < n; ++i) {
    u -= abundance[i];
    if (u < 0.) return element.GetIsotope(static_cast<G4int>(i))->GetN();
  }
  // The last isotope takes whatever remains, so rounding in the abundances cannot leave the draw
  // without a result.
  return element.GetIsotope(static_cast<G4int>(n - 1))->GetN();
}
