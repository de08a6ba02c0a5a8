/*
 * Builds isotopes and records them in one shared table: the constructor checks Z and N, settles
 * the molar mass, then appends the object and keeps its slot number as index. Destruction blanks
 * the slot instead of erasing it, so other indices stay valid and walks over the table have to
 * skip nulls.
 */
#include "G4Isotope.hh"

#include <iomanip>
#include <ostream>

#include "G4NistElementData.hh"
#include "G4OwningTable.hh"
#include "G4SystemOfUnits.hh"

namespace
{
G4IsotopeTable& Table()
{
  static G4OwningTable<G4Isotope> table;
  return table.Entries();
}
}  // namespace

G4Isotope::G4Isotope(const G4String& name, G4int z, G4int n, G4double a, G4int isomerLevel)
  : fName(name), fZ(z), fN(n), fA(a), fIsomerLevel(isomerLevel)
{
  if (z < 1 || n < z) {
    G4ExceptionDescription ed;
    ed << "Isotope " << name << ": Z = " << z << " and N = " << n
       << " do not make a nucleus (need Z >= 1 and N >= Z).";
    G4Exception("G4Isotope::G4Isotope()", "mat001", FatalException, ed);
  }
  // A molar mass of zero or less asks for the database value; if that has none, N = 300 gives 300
  // g/mole.
  if (fA <= 0.) {
    G4double amu = G4NistElementData::AtomicMassAmu(z, n);
    if (amu <= 0.) amu = n;  // beyond the table: the nucleon count is close enough
    fA = amu * g / mole;
  }
  fIndex = Table().size();
  Table().push_back(this);
}

G4Isotope::~G4Isotope()
{
  if (fIndex < Table().size() && Table()[fIndex] == this) Table()[fIndex] = nullptr;
}

G4Isotope* G4Isotope::GetIsotope(const G4String& name, G4bool warning)
{
  // Linear search; among isotopes sharing a name, the one built first is returned.
  for (G4Isotope* isotope : Table()) {
    if (isotope != nullptr && isotope->fName == name) return isotope;
  }
  if (warning) {
    G4cout << "G4Isotope::GetIsotope() WARNING: no isotope named " << name
           << " in the isotope table." << G4endl;
  }
  return nullptr;
}

G4IsotopeTable* G4Isotope::GetIsotopeTable() { return &Table(); }

size_t G4Isotope::GetNumberOfIsotopes() { return Table().size(); }

std::ostream& operator<<(std::ostream& out, const G4Isotope& isotope)
{
  // Restores the caller's number format afterwards, since the precision set here would otherwise
  // persist.
  const auto flags = out.flags();
  const auto precision = out.precision(6);
  out << " Isotope: " << std::setw(5) << isotope.GetName() << "   Z = " << std::setw(2)
      << isotope.GetZ() << "   N = " << std::setw(3) << isotope.GetN()
      << "   A = " << std::setw(8) << isotope.GetA() / (g / mole) << " g/mole";
  out.flags(flags);
  out.precision(precision);
  return out;
}

std::ostream& operator<<(std::ostream& out, const G4Isotope* isotope)
{
  if (isotope == nullptr) return out << " Isotope: (null)";
  return out << *isotope;
}

std::ostream& operator<<(std::ostream& out, const G4IsotopeTable& table)
{
  out << "\n-- " << table.size() << " isotopes built --\n";
  // The heading counts blanked slots too, so fewer lines may follow than it announces.
  for (const G4Isotope* isotope : table) {
    if (isotope != nullptr) out << isotope << "\n";
  }
  return out;
}
