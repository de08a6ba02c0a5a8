#ifndef G4HadronicTarget_hh
#define G4HadronicTarget_hh

#include "G4Element.hh"
#include "G4Material.hh"
#include "Randomize.hh"
#include "globals.hh"

// Choosing the nucleus a projectile meets: the element of a material, in
// proportion to its share of the macroscopic cross section, and the isotope of
// that element by abundance.
class G4HadronicTarget
{
public:
  // An isotope's nucleon number drawn by abundance; an element without
  // isotopes gives its effective nucleon number, rounded.
  static G4int SampleNucleonNumber(const G4Element& element);

  // The element hit, given the per-atom cross section of each element as
  // crossSection(const G4Element&). Null when every cross section is zero.
  template <class CrossSection>
  static const G4Element* SelectElement(const G4Material& material, CrossSection&& crossSection);
};

template <class CrossSection>
const G4Element* G4HadronicTarget::SelectElement(const G4Material& material,
                                                 CrossSection&& crossSection)
{
  const size_t n = material.GetNumberOfElements();
  const G4double* atoms = material.GetVecNbOfAtomsPerVolume();
  const G4ElementVector& elements = *material.GetElementVector();
  G4double total = 0.;
  for (size_t i = 0; i < n; ++i) total += atoms[i] * crossSection(*elements[i]);
  if (!(total > 0.)) return nullptr;
  // Two passes rather than a stored cumulative sum: this runs once per
  // interaction, and keeps the hot path free of allocation.
  const G4double target = G4UniformRand() * total;
  G4double sum = 0.;
  for (size_t i = 0; i + 1 < n; ++i) {
    sum += atoms[i] * crossSection(*elements[i]);
    if (sum > target) return elements[i];
  }
  // Rounding can leave the draw past the last partial sum.
  for (size_t i = n; i-- > 0;) {
    if (crossSection(*elements[i]) > 0.) return elements[i];
  }
  return nullptr;
}

#endif
