/*
 * Builds elements along two paths and keeps them in one table. An element given Z and molar mass
 * is complete when its constructor returns, with natural isotopes added if Z is whole and in the
 * database. One announced with a number of isotopes enters the table at once but stays incomplete
 * until AddIsotope receives the last of them, which normalises the abundances and sets Z, N and A.
 * Both paths end in ComputeDerivedQuantities, which needs the final Z. An element only points to
 * its isotopes and does not delete them.
 */
#include "G4Element.hh"

#include <cmath>
#include <iomanip>
#include <ostream>

#include "G4NistElementData.hh"
#include "G4OwningTable.hh"
#include "G4PhysicalConstants.hh"
#include "G4SystemOfUnits.hh"

namespace
{
G4ElementTable& Table()
{
  // A function-local static is built on first use, so elements made during static initialisation
  // elsewhere still find a table.
  static G4OwningTable<G4Element> table;
  return table.Entries();
}

// Natural isotopes are shared by every element of the same Z.
const G4IsotopeVector& NaturalIsotopes(G4int z)
{
  // Indexed directly by Z, so z must lie between 0 and MaxZ(); AddNaturalIsotopes is reached only
  // after the database has returned a record for that Z. The isotopes are created at the first
  // request for a Z and their pointers reused afterwards.
  static std::vector<G4IsotopeVector> cache(static_cast<size_t>(G4NistElementData::MaxZ() + 1));
  G4IsotopeVector& isotopes = cache[static_cast<size_t>(z)];
  if (isotopes.empty()) {
    const G4NistElementRecord* element = G4NistElementData::Element(z);
    const G4NistIsotopeRecord* first = G4NistElementData::FirstIsotope(z);
    const G4int count = G4NistElementData::NumberOfIsotopes(z);
    for (G4int i = 0; i < count; ++i) {
      const G4NistIsotopeRecord& iso = first[i];
      isotopes.push_back(new G4Isotope(G4String(element->symbol) + std::to_string(iso.n), z,
                                       iso.n, iso.mass * g / mole));
    }
  }
  return isotopes;
}

// Tsai's radiation logarithms L_rad and L'_rad (Rev. Mod. Phys. 46 (1974) 815);
// the light elements, where Thomas-Fermi screening fails, are tabulated.
void RadiationLogarithms(G4double z, G4int zint, G4double& lrad, G4double& lprad)
{
  static const G4double kLrad[] = {5.31, 4.79, 4.74, 4.71};
  static const G4double kLprad[] = {6.144, 5.621, 5.805, 5.924};
  if (zint >= 1 && zint <= 4) {
    lrad = kLrad[zint - 1];
    lprad = kLprad[zint - 1];
    return;
  }
  // For Z = 6, logZ3 is about 0.597, giving lrad of about 4.62 and lprad of about 5.89.
  const G4double logZ3 = std::log(z) / 3.;
  lrad = std::log(184.15) - logZ3;
  lprad = std::log(1194.) - 2. * logZ3;
}
}  // namespace

G4Element::G4Element(const G4String& name, const G4String& symbol, G4double zeff, G4double aeff)
  : fName(name), fSymbol(symbol), fZeff(zeff), fAeff(aeff)
{
  if (zeff < 1.) {
    G4ExceptionDescription ed;
    ed << "Element " << name << ": Z = " << zeff << " is below 1.";
    G4Exception("G4Element::G4Element()", "mat011", FatalException, ed);
  }
  fNeff = aeff / (g / mole);
  if (fNeff < 1.) {
    G4ExceptionDescription ed;
    ed << "Element " << name << ": molar mass " << fNeff
       << " g/mole is below 1 (was the unit g/mole forgotten?).";
    G4Exception("G4Element::G4Element()", "mat012", FatalException, ed);
  }
  fZint = static_cast<G4int>(std::lround(zeff));
  // A fractional Z, such as 7.4 for an averaged element, gets no isotopes, though fZint still
  // rounds to 7. The tolerance absorbs rounding error in a whole Z. The molar mass stays as passed
  // in and is not recomputed from the isotopes.
  if (std::abs(zeff - fZint) < 1.e-6 && G4NistElementData::Element(fZint) != nullptr) {
    AddNaturalIsotopes();
  }
  ComputeDerivedQuantities();
  Register();
}

G4Element::G4Element(const G4String& name, const G4String& symbol, G4int nbIsotopes)
  : fName(name), fSymbol(symbol)
{
  if (nbIsotopes <= 0) {
    G4ExceptionDescription ed;
    ed << "Element " << name << " announced " << nbIsotopes << " isotopes.";
    G4Exception("G4Element::G4Element()", "mat012", FatalException, ed);
  }
  // Until this many isotopes have been added, Z, N and A stay 0 and GetIonisation() returns null,
  // although the element can already be found in the table.
  fExpectedIsotopes = static_cast<size_t>(nbIsotopes);
  fIsotopes.reserve(fExpectedIsotopes);
  fAbundances.reserve(fExpectedIsotopes);
  Register();
}

G4Element::~G4Element()
{
  // The slot is blanked rather than erased, because erasing would shift later elements away from
  // their stored fIndex. The test leaves the table alone if the slot no longer holds this element.
  if (fIndex < Table().size() && Table()[fIndex] == this) Table()[fIndex] = nullptr;
}

void G4Element::Register()
{
  // Taken before the push, the size is the slot the element is about to occupy.
  fIndex = Table().size();
  Table().push_back(this);
}

void G4Element::AddNaturalIsotopes()
{
  const G4NistIsotopeRecord* first = G4NistElementData::FirstIsotope(fZint);
  const G4IsotopeVector& isotopes = NaturalIsotopes(fZint);
  G4double total = 0.;
  // NaturalIsotopes fills its vector in the order of the database records, so index i means the
  // same isotope in both. Dividing by the sum makes the fractions add up to 1 whatever scale the
  // records use.
  for (size_t i = 0; i < isotopes.size(); ++i) total += first[i].abundance;
  for (size_t i = 0; i < isotopes.size(); ++i) {
    fIsotopes.push_back(isotopes[i]);
    fAbundances.push_back(first[i].abundance / total);
  }
  fNaturalAbundance = true;
}

void G4Element::AddIsotope(G4Isotope* isotope, G4double relativeAbundance)
{
  const char* where = "G4Element::AddIsotope()";
  if (isotope == nullptr) {
    G4Exception(where, "mat013", FatalException, ("Element " + fName + ": null isotope.").c_str());
  }
  // The expected count is 0 for an element built from Z and molar mass, so adding an isotope to
  // one is also refused here.
  if (fExpectedIsotopes == 0 || fIsotopes.size() >= fExpectedIsotopes) {
    G4ExceptionDescription ed;
    ed << "Element " << fName << ": isotope " << isotope->GetName()
       << " is one more than the element was declared with.";
    G4Exception(where, "mat014", FatalException, ed);
  }
  // Written as a negated comparison so that NaN is rejected as well; the test of the total below
  // does the same.
  if (!(relativeAbundance >= 0.)) {
    G4ExceptionDescription ed;
    ed << "Element " << fName << ": abundance " << relativeAbundance << " of isotope "
       << isotope->GetName() << " is negative.";
    G4Exception(where, "mat015", FatalException, ed);
  }
  if (!fIsotopes.empty() && isotope->GetZ() != fIsotopes.front()->GetZ()) {
    G4ExceptionDescription ed;
    ed << "Element " << fName << ": isotope " << isotope->GetName() << " has Z = "
       << isotope->GetZ() << ", the element's isotopes so far Z = " << fIsotopes.front()->GetZ()
       << ".";
    G4Exception(where, "mat016", FatalException, ed);
  }
  fIsotopes.push_back(isotope);
  fAbundances.push_back(relativeAbundance);
  // Abundances stay as given until the last isotope arrives, since the total is not known earlier.
  if (fIsotopes.size() < fExpectedIsotopes) return;

  G4double total = 0.;
  for (G4double abundance : fAbundances) total += abundance;
  if (!(total > 0.)) {
    G4Exception(where, "mat017", FatalException,
                ("Element " + fName + ": the isotope abundances sum to zero.").c_str());
  }
  fZint = fIsotopes.front()->GetZ();
  fZeff = fZint;
  fNeff = 0.;
  fAeff = 0.;
  for (size_t i = 0; i < fIsotopes.size(); ++i) {
    // Normalise first, as both sums use the fraction: isotopes with N = 10 and 11 added with
    // abundances 1 and 3 become 0.25 and 0.75, giving an effective N of 10.75.
    fAbundances[i] /= total;
    fNeff += fAbundances[i] * fIsotopes[i]->GetN();
    fAeff += fAbundances[i] * fIsotopes[i]->GetA();
  }
  ComputeDerivedQuantities();
}

void G4Element::ComputeDerivedQuantities()
{
  // Davies, Bethe and Maximon, Phys. Rev. 93 (1954) 788, in the series form
  // used by Tsai.
  const G4double az2 = sqr(fine_structure_const * fZeff);
  const G4double az4 = az2 * az2;
  // For Z = 82, az2 is about 0.358 and the correction about 0.332.
  fCoulomb = az2 * (1. / (1. + az2) + 0.20206 - 0.0369 * az2 + 0.0083 * az4 - 0.002 * az2 * az4);

  G4double lrad = 0.;
  G4double lprad = 0.;
  RadiationLogarithms(fZeff, fZint, lrad, lprad);
  fRadTsai = 4. * alpha_rcl2 * fZeff * (fZeff * (lrad - fCoulomb) + lprad);

  fIonisation = std::make_unique<G4IonisParamElm>(fZeff);
}

G4ElementTable* G4Element::GetElementTable() { return &Table(); }

size_t G4Element::GetNumberOfElements() { return Table().size(); }

G4Element* G4Element::GetElement(const G4String& name, G4bool warning)
{
  // Slots of destroyed elements are null and must be skipped. Names need not be unique: the
  // earliest element built with a matching name wins.
  for (G4Element* element : Table()) {
    if (element != nullptr && element->fName == name) return element;
  }
  if (warning) {
    G4cout << "G4Element::GetElement() WARNING: no element named " << name
           << " in the element table." << G4endl;
  }
  return nullptr;
}

std::ostream& operator<<(std::ostream& out, const G4Element& element)
{
  // std::fixed and the precision changes below persist on the stream, so the caller's settings are
  // saved here and restored at the end.
  const auto flags = out.flags();
  const auto precision = out.precision(6);
  out << " Element: " << element.GetName() << " (" << element.GetSymbol() << ")"
      << "   Z = " << std::setw(4) << std::setprecision(1) << std::fixed << element.GetZ()
      << "   N = " << std::setw(5) << element.GetN() << std::setprecision(3)
      << "   A = " << std::setw(7) << element.GetA() / (g / mole) << " g/mole";
  const G4IsotopeVector& isotopes = *element.GetIsotopeVector();
  const G4double* abundances = element.GetRelativeAbundanceVector();
  for (size_t i = 0; i < isotopes.size(); ++i) {
    out << "\n      ---> " << isotopes[i] << "   abundance: " << std::setw(8)
        << std::setprecision(4) << abundances[i] * 100. << " %";
  }
  out.flags(flags);
  out.precision(precision);
  return out;
}

std::ostream& operator<<(std::ostream& out, const G4Element* element)
{
  if (element == nullptr) return out << " Element: (null)";
  return out << *element;
}

std::ostream& operator<<(std::ostream& out, const G4ElementTable& table)
{
  out << "\n-- " << table.size() << " elements built --\n";
  // Destroyed elements are left out of the listing but still counted in the heading, which gives
  // the number of slots.
  for (const G4Element* element : table) {
    if (element != nullptr) out << element << "\n";
  }
  return out;
}
