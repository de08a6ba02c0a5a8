/*
 * Looks up element and isotope records in flat tables and derives atomic masses from them.
 * Isotopes are reached through an index by Z, so the rows of one Z must be contiguous.
 * AtomicMassAmu returns a tabulated mass if there is one and otherwise extrapolates from the
 * nearest isotope of the same Z.
 */
#include "G4NistElementData.hh"

#include <array>
#include <cmath>
#include <cstdlib>

namespace
{
// Binding energy (MeV) of the liquid-drop model; only differences between
// neighbouring isotopes are used, where its errors largely cancel.
G4double LiquidDropBinding(G4int z, G4int a)
{
  const G4double aa = a;
  const G4double pairing = 11.18 / std::sqrt(aa);
  G4double delta = 0.;
  // Even-even nuclei are bound more, odd-odd ones less, and an odd A gets no term: Z = 8, A = 16
  // adds 11.18 / 4 = 2.795 MeV.
  if (z % 2 == 0 && (a - z) % 2 == 0) delta = pairing;
  else if (z % 2 == 1 && (a - z) % 2 == 1) delta = -pairing;
  return 15.75 * aa - 17.8 * std::cbrt(aa * aa) - 0.711 * z * (z - 1) / std::cbrt(aa)
         - 23.7 * (a - 2 * z) * (a - 2 * z) / aa + delta;
}

constexpr G4double kNeutronMassAmu = 1.00866491595;
constexpr G4double kAmuMeV = 931.49410242;
}  // namespace

const G4NistElementRecord* G4NistElementData::Element(G4int z)
{
  if (z < 1 || z > fNumberOfElements) return nullptr;
  return &fElements[z - 1];
}

const G4NistElementRecord* G4NistElementData::Element(const G4String& symbol)
{
  for (G4int i = 0; i < fNumberOfElements; ++i) {
    if (symbol == fElements[i].symbol) return &fElements[i];
  }
  return nullptr;
}

const G4NistIsotopeRecord* G4NistElementData::FirstIsotope(G4int z)
{
  // Offsets of each Z's isotopes in the flat table, found once.
  static const std::array<G4int, 128> first = [] {
    std::array<G4int, 128> offsets{};
    offsets.fill(-1);
    // Walking backwards leaves the lowest index of each Z in place; -1 remains for a Z without
    // isotopes.
    for (G4int i = fNumberOfIsotopes - 1; i >= 0; --i) offsets[static_cast<size_t>(fIsotopes[i].z)] = i;
    return offsets;
  }();
  if (z < 1 || z > fNumberOfElements) return nullptr;
  const G4int offset = first[static_cast<size_t>(z)];
  return offset < 0 ? nullptr : &fIsotopes[offset];
}

G4int G4NistElementData::NumberOfIsotopes(G4int z)
{
  const G4NistIsotopeRecord* iso = FirstIsotope(z);
  if (iso == nullptr) return 0;
  const G4NistIsotopeRecord* end = fIsotopes + fNumberOfIsotopes;
  G4int count = 0;
  while (iso + count != end && iso[count].z == z) ++count;
  return count;
}

G4double G4NistElementData::AtomicMassAmu(G4int z, G4int n)
{
  const G4NistIsotopeRecord* iso = FirstIsotope(z);
  if (iso == nullptr || n < z) return 0.;
  const G4int count = NumberOfIsotopes(z);
  const G4NistIsotopeRecord* nearest = iso;
  for (G4int i = 0; i < count; ++i) {
    if (iso[i].n == n) return iso[i].mass;
    // The strict comparison keeps the earlier row on a tie.
    if (std::abs(iso[i].n - n) < std::abs(nearest->n - n)) nearest = &iso[i];
  }
  const G4int dn = n - nearest->n;
  const G4double dBinding = LiquidDropBinding(z, n) - LiquidDropBinding(z, nearest->n);
  // A neutron adds its free mass less the binding gained: dn = 1 with 8 MeV more binding adds
  // 1.00866 - 0.00859, about 1.0001 amu. A negative dn works the same way downwards.
  return nearest->mass + dn * kNeutronMassAmu - dBinding / kAmuMeV;
}
