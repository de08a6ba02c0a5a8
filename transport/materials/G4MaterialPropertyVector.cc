/*
 * Keeps a curve as two parallel arrays, energies and values, and reads it by linear interpolation.
 * The constructor checks sizes and order once, and the lookups rely on that order for binary
 * search. Value settles the end points itself before it calls Bin, while GetEnergy runs the
 * inverse search over the values.
 */
#include "G4MaterialPropertyVector.hh"

#include <algorithm>
#include <ostream>

G4MaterialPropertyVector::G4MaterialPropertyVector(const std::vector<G4double>& energies,
                                                   const std::vector<G4double>& values,
                                                   G4bool spline)
  : fEnergies(energies), fValues(values), fSpline(spline)
{
  const char* where = "G4MaterialPropertyVector::G4MaterialPropertyVector()";
  if (energies.size() != values.size()) {
    G4ExceptionDescription ed;
    ed << energies.size() << " energies but " << values.size() << " values.";
    G4Exception(where, "mat211", FatalException, ed);
  }
  for (size_t i = 1; i < energies.size(); ++i) {
    // The negated test also rejects a NaN energy, since a comparison with NaN is false.
    if (!(energies[i] > energies[i - 1])) {
      G4ExceptionDescription ed;
      ed << "Energies must increase: entry " << i << " (" << energies[i]
         << ") does not exceed entry " << i - 1 << " (" << energies[i - 1] << ").";
      G4Exception(where, "mat212", FatalException, ed);
    }
  }
}

size_t G4MaterialPropertyVector::Bin(G4double energy) const
{
  // Index i of the interval [E_i, E_i+1) holding the energy; callers clamp first.
  const auto it = std::upper_bound(fEnergies.begin(), fEnergies.end(), energy);
  const size_t upper = static_cast<size_t>(it - fEnergies.begin());
  // upper_bound finds the first energy above the argument, so the interval starts one before it:
  // for {1, 2, 4} and energy 2 it gives 2, hence bin 1. The cap at size - 2 keeps i + 1 valid, so
  // the vector needs at least two points here.
  return std::min(upper == 0 ? 0 : upper - 1, fEnergies.size() - 2);
}

G4double G4MaterialPropertyVector::Value(G4double energy) const
{
  size_t index = 0;
  return Value(energy, index);
}

G4double G4MaterialPropertyVector::Value(G4double energy, size_t& lastIndex) const
{
  const size_t n = fEnergies.size();
  if (n == 0) return 0.;
  if (n == 1 || energy <= fEnergies.front()) {
    lastIndex = 0;
    return fValues.front();
  }
  if (energy >= fEnergies.back()) {
    lastIndex = n - 2;
    return fValues.back();
  }
  size_t i = lastIndex;
  // The caller's remembered bin is reused while the energy still lies in it. The i + 1 test comes
  // first so that a bin kept from a longer vector is not read.
  if (i + 1 >= n || energy < fEnergies[i] || energy >= fEnergies[i + 1]) i = Bin(energy);
  lastIndex = i;
  const G4double t = (energy - fEnergies[i]) / (fEnergies[i + 1] - fEnergies[i]);
  // Points (1, 10) and (3, 20) read at 1.5 give t = 0.25 and a value of 12.5.
  return fValues[i] + t * (fValues[i + 1] - fValues[i]);
}

G4double G4MaterialPropertyVector::GetEnergy(G4double value) const
{
  const size_t n = fValues.size();
  if (n == 0) return 0.;
  if (n == 1 || value <= fValues.front()) return fEnergies.front();
  if (value >= fValues.back()) return fEnergies.back();
  // On a plateau upper_bound skips the equal values: for {0, 1, 1, 2} and value 1 it gives 3, so i
  // = 2 and the result is the energy at the plateau's end.
  const auto it = std::upper_bound(fValues.begin(), fValues.end(), value);
  const size_t i = static_cast<size_t>(it - fValues.begin()) - 1;
  const G4double dv = fValues[i + 1] - fValues[i];
  if (dv <= 0.) return fEnergies[i];
  return fEnergies[i] + (value - fValues[i]) / dv * (fEnergies[i + 1] - fEnergies[i]);
}

G4double G4MaterialPropertyVector::GetMinValue() const
{
  return fValues.empty() ? 0. : *std::min_element(fValues.begin(), fValues.end());
}

G4double G4MaterialPropertyVector::GetMaxValue() const
{
  return fValues.empty() ? 0. : *std::max_element(fValues.begin(), fValues.end());
}

void G4MaterialPropertyVector::InsertValues(G4double energy, G4double value)
{
  const auto it = std::upper_bound(fEnergies.begin(), fEnergies.end(), energy);
  // The offset is taken before the first insert invalidates the iterator. A point at an energy
  // already present goes after it.
  const auto offset = it - fEnergies.begin();
  fEnergies.insert(it, energy);
  fValues.insert(fValues.begin() + offset, value);
}

void G4MaterialPropertyVector::DumpValues(G4double unitE, G4double unitV) const
{
  for (size_t i = 0; i < fEnergies.size(); ++i) {
    G4cout << fEnergies[i] / unitE << "   " << fValues[i] / unitV << G4endl;
  }
}

std::ostream& operator<<(std::ostream& out, const G4MaterialPropertyVector& vector)
{
  out << " " << vector.GetVectorLength() << " points (energy, value):";
  for (size_t i = 0; i < vector.GetVectorLength(); ++i) {
    out << "\n  " << vector.Energy(i) << "  " << vector[i];
  }
  return out;
}
