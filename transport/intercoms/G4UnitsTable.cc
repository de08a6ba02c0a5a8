/*
 * Keeps one process-wide table of units, grouped by category, and uses it to look units up and to
 * print values in a fitting unit. Constructing a unit registers it, after the built-in units have
 * been filled in if that has not happened yet. Units refer to their category by its position in
 * the table, while a separate index maps names and symbols to units. Printing a G4BestUnit chooses
 * among the units of one category, which was looked up when the object was built.
 */
#include "G4UnitsTable.hh"

#include <cmath>
#include <iomanip>
#include <map>
#include <memory>
#include <ostream>
#include <sstream>

#include "G4Exception.hh"
#include "G4SystemOfUnits.hh"
#include "G4ios.hh"

// Owns every unit and category and finds units by name or symbol without
// building a string for the look-up.
class G4UnitsRegistry
{
public:
  static G4UnitsRegistry& Instance()
  {
    // Created on the first call, so units defined by static initialisers in other source files
    // already find a registry.
    static G4UnitsRegistry registry;
    return registry;
  }

  // Add puts a unit in one category list, so walking the lists deletes it once; fIndex holds only
  // borrowed pointers to the same objects.
  ~G4UnitsRegistry()
  {
    for (G4UnitsCategory* category : fTable) {
      for (G4UnitDefinition* unit : category->GetUnitsList()) delete unit;
      delete category;
    }
  }

  // Appends the unit to its category, creating that at the end of the table if missing, then
  // indexes name and symbol. A unit whose keys are already taken still joins the category and is
  // printed with it, but those keys keep finding the earlier unit.
  void Add(G4UnitDefinition* unit, const G4String& categoryName)
  {
    std::size_t index = 0;
    while (index < fTable.size() && fTable[index]->GetName() != categoryName) ++index;
    if (index == fTable.size()) fTable.push_back(new G4UnitsCategory(categoryName));
    G4UnitsCategory* category = fTable[index];
    // The position stays right because Add only appends categories; reordering or erasing entries
    // of fTable would give units the wrong category.
    unit->fCategoryIndex = index;
    category->GetUnitsList().push_back(unit);
    // The longest name and symbol seen so far set the column widths that PrintDefinition uses to
    // line up its rows.
    category->UpdateNameMxLen(static_cast<G4int>(unit->GetName().size()));
    category->UpdateSymbMxLen(static_cast<G4int>(unit->GetSymbol().size()));
    // Where name and symbol are equal, as for barn, the second pass finds this same unit and stays
    // silent; only a different unit under the key causes the warning.
    for (const G4String* key : {&unit->GetName(), &unit->GetSymbol()}) {
      const auto found = fIndex.find(*key);
      if (found == fIndex.end()) {
        fIndex.emplace(*key, unit);
      }
      else if (found->second != unit) {
        G4ExceptionDescription ed;
        ed << "unit '" << *key << "' is already defined in category "
           << found->second->GetCategoryName() << "; the first definition stays in force";
        G4Exception("G4UnitDefinition::G4UnitDefinition", "UnitsTable001", JustWarning, ed);
      }
    }
  }

  const G4UnitDefinition* Find(std::string_view key) const
  {
    const auto found = fIndex.find(key);
    return found == fIndex.end() ? nullptr : found->second;
  }

  G4UnitsTable& Table() { return fTable; }
  G4bool Built() const { return fBuilt; }
  void MarkBuilt() { fBuilt = true; }

private:
  G4UnitsTable fTable;
  // Names and symbols share this one case-sensitive key space, so meV and MeV are distinct;
  // std::less<> lets find compare a string_view directly.
  std::map<std::string, G4UnitDefinition*, std::less<>> fIndex;
  G4bool fBuilt = false;
};

namespace
{
// One row of the built-in list; value is the unit's size in internal units, as the constants of
// G4SystemOfUnits.hh give it.
struct BuiltInUnit
{
  const char* name;
  const char* symbol;
  G4double value;
};

struct BuiltInCategory
{
  const char* name;
  std::vector<BuiltInUnit> units;
};

const std::vector<BuiltInCategory>& BuiltInUnits()
{
  // The order here becomes the order of the table and of its printout, since Registry adds the
  // rows one by one.
  static const std::vector<BuiltInCategory> categories = {
    {"Length",
     {{"parsec", "pc", parsec}, {"kilometer", "km", kilometer}, {"meter", "m", meter},
      {"centimeter", "cm", centimeter}, {"millimeter", "mm", millimeter},
      {"micrometer", "um", micrometer}, {"nanometer", "nm", nanometer},
      {"angstrom", "Ang", angstrom}, {"fermi", "fm", fermi}}},
    {"Surface",
     {{"kilometer2", "km2", kilometer2}, {"meter2", "m2", meter2},
      {"centimeter2", "cm2", centimeter2}, {"millimeter2", "mm2", millimeter2},
      {"barn", "barn", barn}, {"millibarn", "mbarn", millibarn},
      {"microbarn", "mubarn", microbarn}, {"nanobarn", "nbarn", nanobarn},
      {"picobarn", "pbarn", picobarn}}},
    {"Volume",
     {{"kilometer3", "km3", kilometer3}, {"meter3", "m3", meter3},
      {"centimeter3", "cm3", centimeter3}, {"millimeter3", "mm3", millimeter3},
      {"liter", "L", liter}, {"deciliter", "dL", dL}, {"centiliter", "cL", cL},
      {"milliliter", "mL", mL}}},
    {"Angle", {{"radian", "rad", radian}, {"milliradian", "mrad", milliradian},
               {"degree", "deg", degree}}},
    {"Solid angle", {{"steradian", "sr", steradian}, {"millisteradian", "msr", 1.e-3 * steradian}}},
    {"Time",
     {{"second", "s", second}, {"millisecond", "ms", millisecond},
      {"microsecond", "us", microsecond}, {"nanosecond", "ns", nanosecond},
      {"picosecond", "ps", picosecond}, {"minute", "min", minute}, {"hour", "h", hour},
      {"day", "d", day}, {"year", "y", year}}},
    {"Frequency", {{"hertz", "Hz", hertz}, {"kilohertz", "kHz", kilohertz},
                   {"megahertz", "MHz", megahertz}}},
    {"Electric charge", {{"eplus", "e+", eplus}, {"coulomb", "C", coulomb}}},
    {"Energy",
     {{"electronvolt", "eV", electronvolt}, {"kiloelectronvolt", "keV", kiloelectronvolt},
      {"megaelectronvolt", "MeV", megaelectronvolt},
      {"gigaelectronvolt", "GeV", gigaelectronvolt},
      {"teraelectronvolt", "TeV", teraelectronvolt},
      {"petaelectronvolt", "PeV", petaelectronvolt},
      {"millielectronvolt", "meV", millielectronvolt}, {"joule", "J", joule}}},
    {"Energy/Length", {{"GeV/cm", "GeV/cm", GeV / cm}, {"MeV/cm", "MeV/cm", MeV / cm},
                       {"keV/cm", "keV/cm", keV / cm}, {"eV/cm", "eV/cm", eV / cm}}},
    {"Energy*Surface/Mass",
     {{"eV*cm2/g", "eV*cm2/g", eV * cm2 / g}, {"keV*cm2/g", "keV*cm2/g", keV * cm2 / g},
      {"MeV*cm2/g", "MeV*cm2/g", MeV * cm2 / g}, {"GeV*cm2/g", "GeV*cm2/g", GeV * cm2 / g}}},
    {"Mass", {{"milligram", "mg", milligram}, {"gram", "g", gram}, {"kilogram", "kg", kilogram}}},
    {"Volumic Mass", {{"g/cm3", "g/cm3", g / cm3}, {"mg/cm3", "mg/cm3", mg / cm3},
                      {"kg/m3", "kg/m3", kg / m3}}},
    {"Mass/Surface", {{"g/cm2", "g/cm2", g / cm2}, {"mg/cm2", "mg/cm2", mg / cm2},
                      {"kg/cm2", "kg/cm2", kg / cm2}}},
    {"Surface/Mass", {{"cm2/g", "cm2/g", cm2 / g}}},
    {"Speed", {{"meter/second", "m/s", m / s}, {"centimeter/second", "cm/s", cm / s},
               {"millimeter/second", "mm/s", mm / s}, {"millimeter/nanosecond", "mm/ns", mm / ns}}},
    {"Power", {{"watt", "W", watt}}},
    {"Force", {{"newton", "N", newton}}},
    {"Pressure", {{"pascal", "Pa", hep_pascal}, {"bar", "bar", bar},
                  {"atmosphere", "atm", atmosphere}}},
    {"Electric current",
     {{"ampere", "A", ampere}, {"milliampere", "mA", milliampere},
      {"microampere", "uA", microampere}, {"nanoampere", "nA", nanoampere}}},
    {"Electric potential", {{"megavolt", "MV", megavolt}, {"kilovolt", "kV", kilovolt},
                            {"volt", "V", volt}}},
    {"Electric resistance", {{"ohm", "Ohm", ohm}}},
    {"Electric capacitance",
     {{"farad", "F", farad}, {"millifarad", "mF", millifarad}, {"microfarad", "uF", microfarad},
      {"picofarad", "pF", picofarad}}},
    {"Magnetic flux", {{"weber", "Wb", weber}}},
    {"Magnetic flux density", {{"tesla", "T", tesla}, {"kilogauss", "kG", kilogauss},
                               {"gauss", "G", gauss}}},
    {"Inductance", {{"henry", "H", henry}}},
    {"Temperature", {{"kelvin", "K", kelvin}}},
    {"Amount of substance", {{"mole", "mol", mole}}},
    {"Activity",
     {{"becquerel", "Bq", becquerel}, {"kilobecquerel", "kBq", kilobecquerel},
      {"megabecquerel", "MBq", megabecquerel}, {"gigabecquerel", "GBq", gigabecquerel},
      {"curie", "Ci", curie}, {"millicurie", "mCi", millicurie},
      {"microcurie", "uCi", microcurie}}},
    {"Dose", {{"gray", "Gy", gray}, {"kilogray", "kGy", kilogray}, {"milligray", "mGy", milligray},
              {"microgray", "uGy", microgray}}},
    {"Luminous intensity", {{"candela", "cd", candela}}},
  };
  return categories;
}

// Every entry point goes through here, so the table is complete before use.
G4UnitsRegistry& Registry()
{
  G4UnitsRegistry& registry = G4UnitsRegistry::Instance();
  if (!registry.Built()) {
    // Marked before the loop because each constructor below calls Registry again; with the flag
    // still false, that call would start filling the table anew and recurse without end.
    registry.MarkBuilt();
    for (const BuiltInCategory& category : BuiltInUnits())
      for (const BuiltInUnit& unit : category.units)
        new G4UnitDefinition(unit.name, unit.symbol, category.name, unit.value);
  }
  return registry;
}
}  // namespace

// Registers the unit as its last step, once the name and symbol that Add reads are set. Registry
// fills in the built-in units first, so a user's unit with the symbol m draws a warning and Find
// still returns the meter.
G4UnitDefinition::G4UnitDefinition(const G4String& name, const G4String& symbol,
                                   const G4String& category, G4double value)
  : fName(name), fSymbol(symbol), fValue(value)
{
  Registry().Add(this, category);
}

const G4String& G4UnitDefinition::GetCategoryName() const
{
  return Registry().Table()[fCategoryIndex]->GetName();
}

void G4UnitDefinition::PrintDefinition() const
{
  const G4UnitsCategory* category = Registry().Table()[fCategoryIndex];
  G4cout << std::setw(category->GetNameMxLen()) << fName << " ("
         << std::setw(category->GetSymbMxLen()) << fSymbol << ") = " << fValue << G4endl;
}

// The call alone does the work: the first one fills the table and later ones change nothing.
void G4UnitDefinition::BuildUnitsTable() { Registry(); }

void G4UnitDefinition::PrintUnitsTable()
{
  G4cout << "\n----- The Table of Units -----" << G4endl;
  for (const G4UnitsCategory* category : Registry().Table()) category->PrintCategory();
}

G4UnitsTable& G4UnitDefinition::GetUnitsTable() { return Registry().Table(); }

const G4UnitDefinition* G4UnitDefinition::Find(std::string_view nameOrSymbol)
{
  return Registry().Find(nameOrSymbol);
}

const G4UnitsCategory* G4UnitDefinition::FindCategory(std::string_view category)
{
  for (const G4UnitsCategory* candidate : Registry().Table())
    if (candidate->GetName() == category) return candidate;
  return nullptr;
}

G4bool G4UnitDefinition::IsUnitDefined(const G4String& nameOrSymbol)
{
  return Find(nameOrSymbol) != nullptr;
}

G4double G4UnitDefinition::GetValueOf(const G4String& nameOrSymbol)
{
  if (const G4UnitDefinition* unit = Find(nameOrSymbol)) return unit->GetValue();
  G4ExceptionDescription ed;
  ed << "unit '" << nameOrSymbol << "' is not in the table of units; 0 is used";
  G4Exception("G4UnitDefinition::GetValueOf", "UnitsTable002", JustWarning, ed);
  return 0.;
}

G4String G4UnitDefinition::GetCategory(const G4String& nameOrSymbol)
{
  const G4UnitDefinition* unit = Find(nameOrSymbol);
  return unit ? unit->GetCategoryName() : G4String();
}

void G4UnitsCategory::PrintCategory() const
{
  G4cout << "\n  category: " << fName << G4endl;
  for (const G4UnitDefinition* unit : fUnits) unit->PrintDefinition();
}

// Looks the category up once and keeps its position for printing. For an unknown name
// fIndexOfCategory stays 0, which is also a real position, so fKnownCategory must be checked
// before the index is used.
G4BestUnit::G4BestUnit(G4double value, const G4String& category) : fCategory(category)
{
  fValue[0] = value;
  const G4UnitsTable& table = Registry().Table();
  for (std::size_t i = 0; i < table.size(); ++i) {
    if (table[i]->GetName() == category) {
      fIndexOfCategory = i;
      fKnownCategory = true;
      return;
    }
  }
  G4ExceptionDescription ed;
  ed << "no unit category '" << category << "'; the value is printed without a unit";
  G4Exception("G4BestUnit::G4BestUnit", "UnitsTable003", JustWarning, ed);
}

// The delegated constructor finds the category and stores x; the count becomes 3 only here, which
// makes the output operator print all components.
G4BestUnit::G4BestUnit(const G4ThreeVector& value, const G4String& category)
  : G4BestUnit(value.x(), category)
{
  fValue[1] = value.y();
  fValue[2] = value.z();
  fNbOfValues = 3;
}

// Picks one unit for all components from the largest absolute one: lengths of 1, 2000 and 0 mm
// print as "0.001 2 0 m", because 2000 reaches the meter (1000) but not the kilometer (1000000).
std::ostream& operator<<(std::ostream& flux, const G4BestUnit& bestUnit)
{
  if (!bestUnit.fKnownCategory) {
    for (G4int i = 0; i < bestUnit.fNbOfValues; ++i)
      flux << (i ? " " : "") << bestUnit.fValue[i];
    return flux;
  }
  const G4UnitsContainer& units = Registry().Table()[bestUnit.fIndexOfCategory]->GetUnitsList();
  G4double magnitude = 0.;
  for (G4int i = 0; i < bestUnit.fNbOfValues; ++i)
    magnitude = std::max(magnitude, std::fabs(bestUnit.fValue[i]));

  // Zero reads best in the internal unit of its category, if it has one.
  const G4UnitDefinition* best = nullptr;
  // Fallback for a magnitude below every unit: 1e-13 mm is less than the fermi (1e-12 mm) and
  // prints as 0.1 fm. It also serves a zero in a category without a unit of value 1.
  const G4UnitDefinition* smallest = nullptr;
  for (const G4UnitDefinition* unit : units) {
    if (smallest == nullptr || unit->GetValue() < smallest->GetValue()) smallest = unit;
    if (magnitude == 0.) {
      if (unit->GetValue() == 1. && best == nullptr) best = unit;
    }
    else if (unit->GetValue() <= magnitude && (best == nullptr || unit->GetValue() > best->GetValue())) {
      best = unit;
    }
  }
  if (best == nullptr) best = smallest;

  // The width is taken off the stream and put back just before the finished text is written, so it
  // pads numbers and unit as one field: with setw(10), "1.2 keV" gets three blanks.
  const std::streamsize width = flux.width(0);
  std::ostringstream text;
  // Carries over precision and number format, so the caller's setprecision also applies to the
  // scaled value.
  text.copyfmt(flux);
  text.width(0);
  for (G4int i = 0; i < bestUnit.fNbOfValues; ++i)
    text << (i ? " " : "") << bestUnit.fValue[i] / best->GetValue();
  text << " " << best->GetSymbol();
  flux.width(width);
  return flux << text.str();
}

// Uses a fresh stream, so the text has default formatting whatever the settings of G4cout.
G4BestUnit::operator G4String() const
{
  std::ostringstream text;
  text << *this;
  return text.str();
}
