/*
 * Builds materials and elements on request from static data tables and answers queries about them.
 * A request by name first consults the global material table, then finds the name's position in
 * the database list and passes it to BuildDatabaseMaterial, which gets its elements through
 * FindOrBuildElement. Entries(), fMaterialNames and fBuilt share one index, so they must keep the
 * same order, while fElements is indexed by Z. The numeric queries by Z read the data tables
 * directly and build nothing.
 */
#include "G4NistManager.hh"

#include "G4NistMessenger.hh"

#include <cmath>
#include <iomanip>
#include <sstream>

#include "G4NistElementData.hh"
#include "G4NistMaterialData.hh"

namespace
{
// The database in listing order: the elemental materials, then the NIST
// compounds, then the others.
struct Entry
{
  // Exactly one of the two pointers below is set; other code tells the two kinds apart by testing
  // element against null.
  G4NistMaterialGroup group;
  const G4NistElementRecord* element;  // elemental materials
  const G4NistMaterialRecord* record;  // the rest
};

const std::vector<Entry>& Entries()
{
  // Filled on first use and constant afterwards, so a position in this list is a stable index for
  // the manager's own vectors.
  static const std::vector<Entry> entries = [] {
    std::vector<Entry> list;
    for (G4int z = 1; z <= G4NistElementData::MaxZ(); ++z) {
      list.push_back({G4NistMaterialGroup::Simple, G4NistElementData::Element(z), nullptr});
    }
    for (G4int i = 0; i < G4NistMaterialData::NumberOfCompounds(); ++i) {
      const G4NistMaterialRecord* record = &G4NistMaterialData::Compounds()[i];
      list.push_back({record->group, nullptr, record});
    }
    for (G4int i = 0; i < G4NistMaterialData::NumberOfOthers(); ++i) {
      const G4NistMaterialRecord* record = &G4NistMaterialData::Others()[i];
      list.push_back({record->group, nullptr, record});
    }
    return list;
  }();
  return entries;
}

// Binding energy of all electrons of an atom (Lunney, Pearson and Thibault,
// Rev. Mod. Phys. 75 (2003) 1021, eq. A4).
G4double ElectronBinding(G4int z)
{
  // The fit is in eV and is converted to internal units here; for Z = 2 it gives about 75.7 eV,
  // nearly all from the first term.
  return (14.4381 * std::pow(z, 2.39) + 1.55468e-6 * std::pow(z, 5.35)) * eV;
}
}  // namespace

G4NistManager* G4NistManager::Instance()
{
  // Constructed on the first call. Code that runs inside the constructor must not call Instance(),
  // because this static is still being initialised then.
  static G4NistManager manager;
  return &manager;
}

G4NistManager::G4NistManager()
{
  // Names are appended in Entries() order, which is what lets an index found by name select the
  // matching record later.
  for (const Entry& entry : Entries()) {
    fMaterialNames.push_back(entry.element != nullptr ? G4String("G4_") + entry.element->symbol
                                                      : G4String(entry.record->name));
  }
  for (G4int z = 1; z <= G4NistElementData::MaxZ(); ++z) {
    fElementSymbols.emplace_back(G4NistElementData::Element(z)->symbol);
  }
  // One slot more than there are elements, so that Z is the index directly and slot 0 stays null.
  // fElementSymbols, in contrast, holds the symbol of Z at position Z - 1.
  fElements.assign(static_cast<size_t>(G4NistElementData::MaxZ() + 1), nullptr);
  fBuilt.assign(fMaterialNames.size(), nullptr);
  fMessenger = std::make_unique<G4NistMessenger>(this);
}

// Defined here, where G4NistMessenger is a complete type; the header only declares it, and the
// unique_ptr member needs the full type to delete it.
G4NistManager::~G4NistManager() = default;

G4Material* G4NistManager::FindOrBuildMaterial(const G4String& name, G4bool, G4bool warning)
{
  // The material table comes first, so a material defined elsewhere under a database name takes
  // precedence over the database recipe.
  if (G4Material* existing = G4Material::GetMaterial(name, false)) return existing;
  for (size_t i = 0; i < fMaterialNames.size(); ++i) {
    if (fMaterialNames[i] == name) return BuildDatabaseMaterial(i);
  }
  if (warning) {
    G4cout << "G4NistManager::FindOrBuildMaterial WARNING: material " << name
           << " is neither in the material table nor in the database." << G4endl;
  }
  return nullptr;
}

G4Material* G4NistManager::FindOrBuildSimpleMaterial(G4int z, G4bool warning)
{
  const G4NistElementRecord* element = G4NistElementData::Element(z);
  if (element == nullptr) {
    if (warning) {
      G4cout << "G4NistManager::FindOrBuildSimpleMaterial WARNING: no element with Z = " << z
             << " in the database." << G4endl;
    }
    return nullptr;
  }
  // The number is turned into the "G4_" name so that both ways of asking end in the same lookup
  // and the same object.
  return FindOrBuildMaterial(G4String("G4_") + element->symbol, true, warning);
}

G4Material* G4NistManager::FindMaterial(const G4String& name) const
{
  return G4Material::GetMaterial(name, false);
}

G4Material* G4NistManager::FindSimpleMaterial(G4int z) const
{
  const G4NistElementRecord* element = G4NistElementData::Element(z);
  return element == nullptr ? nullptr : FindMaterial(G4String("G4_") + element->symbol);
}

G4Material* G4NistManager::BuildDatabaseMaterial(size_t index)
{
  // Each database index is built at most once; later requests get the cached pointer.
  if (fBuilt[index] != nullptr) return fBuilt[index];
  const Entry& entry = Entries()[index];
  const G4String& name = fMaterialNames[index];
  G4Material* material = nullptr;

  if (entry.element != nullptr) {
    const G4NistElementRecord& record = *entry.element;
    material = new G4Material(name, record.density * g / cm3, 1, record.state);
    // The integer 1 selects the AddElement overload that counts atoms; 1. would be taken as a mass
    // fraction.
    material->AddElement(FindOrBuildElement(record.z), 1);
    material->GetIonisation()->SetMeanExcitationEnergy(record.meanExcitation * eV);
  }
  else {
    const G4NistMaterialRecord& record = *entry.record;
    std::vector<G4Element*> elements;
    std::vector<G4double> weights;
    std::istringstream composition(record.composition);
    G4String symbol;
    G4double weight = 0.;
    // The composition is a list of symbol and weight pairs parted by white space: "H 2 O 1" would
    // give the elements H and O with weights 2 and 1. The pairs are collected before the material
    // is created because its constructor needs the number of components.
    while (composition >> symbol >> weight) {
      elements.push_back(FindOrBuildElement(symbol));
      weights.push_back(weight);
      if (elements.back() == nullptr) {
        G4Exception("G4NistManager::BuildDatabaseMaterial()", "mat101", FatalException,
                    ("Material " + name + " names an unknown element " + symbol).c_str());
      }
    }
    // A temperature or pressure that is not positive in the record stands for the normal default.
    const G4double temperature = record.temperature > 0. ? record.temperature * kelvin : NTP_Temperature;
    const G4double pressure = record.pressure > 0. ? record.pressure * atmosphere : CLHEP::STP_Pressure;
    material = new G4Material(name, record.density * g / cm3, static_cast<G4int>(elements.size()),
                              record.state, temperature, pressure);
    if (record.byAtoms) {
      for (size_t i = 0; i < elements.size(); ++i) {
        // The weights were read as doubles, so they are rounded to an int, which also selects the
        // atom-count overload. Without the cast a 2 would be passed as a mass fraction.
        material->AddElement(elements[i], static_cast<G4int>(std::lround(weights[i])));
      }
    }
    else {
      // The tables round their fractions; close the sum here rather than warn.
      G4double total = 0.;
      for (G4double w : weights) total += w;
      // Dividing by the sum makes the fractions add up to one: three entries of 0.333 total 0.999
      // and each becomes 1/3.
      for (size_t i = 0; i < elements.size(); ++i) material->AddElement(elements[i], weights[i] / total);
    }
    // Without a positive tabulated value the material keeps the mean excitation energy it has by
    // itself; ListGroup prints such a record as "Bragg" until it has been built.
    if (record.meanExcitation > 0.) {
      material->GetIonisation()->SetMeanExcitationEnergy(record.meanExcitation * eV);
    }
  }
  if (fVerbose > 1) G4cout << "G4NistManager: built material " << name << G4endl;
  fBuilt[index] = material;
  return material;
}

G4Material* G4NistManager::BuildMaterialWithNewDensity(const G4String& name,
                                                       const G4String& baseName, G4double density,
                                                       G4double temp, G4double pressure)
{
  // An existing material is returned whatever its density, so the other arguments count only for a
  // new name.
  if (G4Material* existing = G4Material::GetMaterial(name, false)) return existing;
  G4Material* base = FindOrBuildMaterial(baseName, true, true);
  if (base == nullptr) return nullptr;
  if (density < 0.) {
    G4cout << "G4NistManager::BuildMaterialWithNewDensity WARNING: density "
           << density / (g / cm3) << " g/cm3 for " << name << " is negative; nothing built."
           << G4endl;
    return nullptr;
  }
  // Exactly zero means "same as the base"; this has to follow the base lookup, which supplies the
  // density.
  if (density == 0.) density = base->GetDensity();
  // The state comes from the base, but temperature and pressure come from the arguments, so a base
  // kept at other conditions does not pass them on.
  return new G4Material(name, density, base, base->GetState(), temp, pressure);
}

G4Material* G4NistManager::ConstructNewMaterial(const G4String& name,
                                                const std::vector<G4String>& elements,
                                                const std::vector<G4int>& nbAtoms,
                                                G4double density, G4bool, G4State state,
                                                G4double temp, G4double pressure)
{
  if (G4Material* existing = G4Material::GetMaterial(name, false)) return existing;
  // The two lists are matched by position, hence the equal lengths. An empty list is refused
  // because a material needs at least one component.
  if (elements.empty() || elements.size() != nbAtoms.size()) {
    G4cout << "G4NistManager::ConstructNewMaterial WARNING: " << elements.size()
           << " elements and " << nbAtoms.size() << " atom counts for " << name
           << "; nothing built." << G4endl;
    return nullptr;
  }
  std::vector<G4Element*> found;
  for (size_t i = 0; i < elements.size(); ++i) {
    found.push_back(FindOrBuildElement(elements[i]));
    // Every component is checked before the material is created, so a bad one cannot leave a
    // partly filled material behind. Elements built up to that point stay cached in fElements.
    if (found.back() == nullptr || nbAtoms[i] <= 0) {
      G4cout << "G4NistManager::ConstructNewMaterial WARNING: component " << elements[i] << " x "
             << nbAtoms[i] << " of " << name << " is not usable; nothing built." << G4endl;
      return nullptr;
    }
  }
  auto* material = new G4Material(name, density, static_cast<G4int>(found.size()), state, temp, pressure);
  // nbAtoms holds ints, so this calls the atom-count overload of AddElement.
  for (size_t i = 0; i < found.size(); ++i) material->AddElement(found[i], nbAtoms[i]);
  return material;
}

G4Material* G4NistManager::ConstructNewMaterial(const G4String& name,
                                                const std::vector<G4String>& elements,
                                                const std::vector<G4double>& massFractions,
                                                G4double density, G4bool, G4State state,
                                                G4double temp, G4double pressure)
{
  if (G4Material* existing = G4Material::GetMaterial(name, false)) return existing;
  if (elements.empty() || elements.size() != massFractions.size()) {
    G4cout << "G4NistManager::ConstructNewMaterial WARNING: " << elements.size()
           << " elements and " << massFractions.size() << " mass fractions for " << name
           << "; nothing built." << G4endl;
    return nullptr;
  }
  std::vector<G4Element*> found;
  for (size_t i = 0; i < elements.size(); ++i) {
    found.push_back(FindOrBuildElement(elements[i]));
    // The bounds 0 and 1 are allowed, and the negated range test also refuses NaN.
    if (found.back() == nullptr || !(massFractions[i] >= 0. && massFractions[i] <= 1.)) {
      G4cout << "G4NistManager::ConstructNewMaterial WARNING: component " << elements[i] << " at "
             << massFractions[i] << " of " << name << " is not usable; nothing built." << G4endl;
      return nullptr;
    }
  }
  auto* material = new G4Material(name, density, static_cast<G4int>(found.size()), state, temp, pressure);
  // The fractions are passed on as given, without the rescaling that BuildDatabaseMaterial does,
  // so the caller must supply fractions that sum to one.
  for (size_t i = 0; i < found.size(); ++i) material->AddElement(found[i], massFractions[i]);
  return material;
}

G4Element* G4NistManager::FindOrBuildElement(G4int z, G4bool)
{
  const G4NistElementRecord* record = G4NistElementData::Element(z);
  if (record == nullptr) return nullptr;
  // A reference to the slot, so the assignment below fills the cache. The record test above has
  // already confined z to the valid range of the index.
  G4Element*& element = fElements[static_cast<size_t>(z)];
  if (element == nullptr) {
    element = new G4Element(record->symbol, record->symbol, z, record->atomicWeight * g / mole);
  }
  return element;
}

G4Element* G4NistManager::FindOrBuildElement(const G4String& symbol, G4bool isotopes)
{
  const G4NistElementRecord* record = G4NistElementData::Element(symbol);
  // Going through Z makes the symbol and the number share one cached element.
  return record == nullptr ? nullptr : FindOrBuildElement(record->z, isotopes);
}

G4Element* G4NistManager::FindElement(G4int z) const
{
  // The bounds test protects the index. A null result can also mean that the element is valid but
  // has not been built yet.
  if (z < 1 || z > G4NistElementData::MaxZ()) return nullptr;
  return fElements[static_cast<size_t>(z)];
}

G4int G4NistManager::GetZ(const G4String& symbol) const
{
  const G4NistElementRecord* record = G4NistElementData::Element(symbol);
  // Zero works as "unknown" because elements start at Z = 1. GetAtomicMassAmu by symbol relies on
  // this: Z = 0 finds no record and the result is 0.
  return record == nullptr ? 0 : record->z;
}

G4double G4NistManager::GetAtomicMassAmu(G4int z) const
{
  const G4NistElementRecord* record = G4NistElementData::Element(z);
  return record == nullptr ? 0. : record->atomicWeight;
}

G4double G4NistManager::GetAtomicMassAmu(const G4String& symbol) const
{
  return GetAtomicMassAmu(GetZ(symbol));
}

G4double G4NistManager::GetMeanIonisationEnergy(G4int z) const
{
  const G4NistElementRecord* record = G4NistElementData::Element(z);
  return record == nullptr ? 0. : record->meanExcitation * eV;
}

G4double G4NistManager::GetNominalDensity(G4int z) const
{
  const G4NistElementRecord* record = G4NistElementData::Element(z);
  return record == nullptr ? 0. : record->density * g / cm3;
}

G4double G4NistManager::GetAtomicMass(G4int z, G4int n) const
{
  // Here n is the number of nucleons, not of neutrons; a value below z gives 0.
  return G4NistElementData::AtomicMassAmu(z, n) * amu_c2;
}

G4double G4NistManager::GetIsotopeMass(G4int z, G4int n) const
{
  const G4double atomic = GetAtomicMass(z, n);
  // Returning early keeps an unknown nuclide at 0; the subtraction below would otherwise make it
  // negative.
  if (atomic <= 0.) return 0.;
  // Removing the electrons takes away their rest mass, but the atom was lighter than its free
  // parts by their binding energy, so that is added back. For Z = 2 this is about 1.022 MeV off
  // and 75.7 eV back.
  return atomic - z * electron_mass_c2 + ElectronBinding(z);
}

G4double G4NistManager::GetIsotopeAbundance(G4int z, G4int n) const
{
  const G4NistIsotopeRecord* first = G4NistElementData::FirstIsotope(z);
  const G4int count = G4NistElementData::NumberOfIsotopes(z);
  G4double total = 0.;
  G4double match = 0.;
  // With no isotopes count is 0 and the loop is skipped, so the null first is not dereferenced.
  for (G4int i = 0; i < count; ++i) {
    total += first[i].abundance;
    if (first[i].n == n) match = first[i].abundance;
  }
  // Dividing by the sum makes the result independent of the table's scale: entries of 75 and 25
  // give 0.75 and 0.25. A zero sum means that no isotope has a natural abundance, and the result
  // is 0.
  return total > 0. ? match / total : 0.;
}

G4int G4NistManager::GetNistFirstIsotopeN(G4int z) const
{
  const G4NistIsotopeRecord* first = G4NistElementData::FirstIsotope(z);
  return first == nullptr ? 0 : first->n;
}

G4int G4NistManager::GetNumberOfNistIsotopes(G4int z) const
{
  return G4NistElementData::NumberOfIsotopes(z);
}

// Prints the entries of one group in database order. It builds nothing, so what a line shows can
// depend on which materials were requested before.
void G4NistManager::ListGroup(int group, const char* title) const
{
  const auto wanted = static_cast<G4NistMaterialGroup>(group);
  G4cout << "-- " << title << " --" << G4endl;
  if (wanted == G4NistMaterialGroup::Simple) {
    G4cout << "  Z  name        g/cm3    I/eV" << G4endl;
  }
  else {
    G4cout << "parts  name                    g/cm3    I/eV" << G4endl;
  }
  const std::vector<Entry>& entries = Entries();
  for (size_t i = 0; i < entries.size(); ++i) {
    const Entry& entry = entries[i];
    if (entry.group != wanted) continue;
    // Each line is formatted in its own stream, so std::fixed and the precision do not carry over
    // to the next line or to G4cout.
    std::ostringstream line;
    if (entry.element != nullptr) {
      line << std::setw(3) << entry.element->z << "  " << std::left << std::setw(8)
           << fMaterialNames[i] << std::right << std::setw(12) << entry.element->density
           << std::fixed << std::setprecision(1) << std::setw(8) << entry.element->meanExcitation;
    }
    else {
      std::istringstream composition(entry.record->composition);
      G4String token;
      G4int tokens = 0;
      while (composition >> token) ++tokens;
      // A tabulated value wins; otherwise the value is taken from the built material, if there is
      // one, and converted back to eV.
      G4double mee = entry.record->meanExcitation;
      if (mee <= 0. && fBuilt[i] != nullptr) {
        mee = fBuilt[i]->GetIonisation()->GetMeanExcitationEnergy() / eV;
      }
      // Tokens come in symbol and weight pairs, so half their number is the number of parts: "H 2
      // O 1" has 4 tokens and 2 parts. The closing setw(8) stays pending and applies to whichever
      // branch below prints next.
      line << std::setw(4) << tokens / 2 << "  " << std::left << std::setw(30) << fMaterialNames[i]
           << std::right << std::setw(12) << entry.record->density << std::setw(8);
      if (mee > 0.) line << std::fixed << std::setprecision(1) << mee;
      else line << "Bragg";
    }
    G4cout << line.str() << G4endl;
  }
}

void G4NistManager::ListMaterials(const G4String& what) const
{
  // "all" passes each test below and prints the five groups in turn; a new group needs a line here
  // and an entry in the check for unknown names.
  const G4bool all = what == "all";
  if (all || what == "simple") ListGroup(static_cast<int>(G4NistMaterialGroup::Simple), "single-element materials");
  if (all || what == "compound") ListGroup(static_cast<int>(G4NistMaterialGroup::Compound), "compounds and mixtures");
  if (all || what == "hep") ListGroup(static_cast<int>(G4NistMaterialGroup::Hep), "detector and nuclear materials");
  if (all || what == "space") ListGroup(static_cast<int>(G4NistMaterialGroup::Space), "space materials");
  if (all || what == "bio") ListGroup(static_cast<int>(G4NistMaterialGroup::Bio), "biological materials");
  if (!all && what != "simple" && what != "compound" && what != "hep" && what != "space"
      && what != "bio") {
    G4cout << "G4NistManager::ListMaterials: unknown list \"" << what
           << "\"; choose all, simple, compound, hep, space or bio." << G4endl;
  }
}

void G4NistManager::PrintElement(G4int z) const
{
  const G4NistElementRecord* record = G4NistElementData::Element(z);
  if (record == nullptr) {
    G4cout << "G4NistManager::PrintElement: no element with Z = " << z << G4endl;
    return;
  }
  const G4NistIsotopeRecord* first = G4NistElementData::FirstIsotope(z);
  const G4int count = G4NistElementData::NumberOfIsotopes(z);
  // A local stream keeps the precision changes away from G4cout. For an element without isotopes
  // count is 0 and the three rows hold only their labels.
  std::ostringstream text;
  text << "Nist Element: <" << record->symbol << ">  Z= " << z << "  Aeff(amu)= " << std::setprecision(8)
       << record->atomicWeight << "  " << count << " isotopes:";
  text << "\n          N: ";
  for (G4int i = 0; i < count; ++i) text << std::setw(12) << first[i].n;
  text << "\n  mass(amu): ";
  for (G4int i = 0; i < count; ++i) text << std::setw(12) << std::setprecision(8) << first[i].mass;
  text << "\n  abundance: ";
  // The table holds percentages, printed here as fractions: 25 appears as 0.25. Unlike
  // GetIsotopeAbundance, this does not rescale by the sum.
  for (G4int i = 0; i < count; ++i) text << std::setw(12) << std::setprecision(6) << first[i].abundance / 100.;
  G4cout << text.str() << G4endl;
}

void G4NistManager::PrintElement(const G4String& symbol) const
{
  // Tested before the symbol lookup, which would report "all" as unknown.
  if (symbol == "all") {
    for (G4int z = 1; z <= G4NistElementData::MaxZ(); ++z) PrintElement(z);
    return;
  }
  const G4int z = GetZ(symbol);
  if (z == 0) {
    G4cout << "G4NistManager::PrintElement: no element with symbol " << symbol << G4endl;
    return;
  }
  PrintElement(z);
}

void G4NistManager::PrintG4Element(const G4String& name) const
{
  // This walks the global element table rather than the database, so it shows the elements created
  // so far, whoever made them, and prints nothing when no name matches.
  for (const G4Element* element : *G4Element::GetElementTable()) {
    // The null test comes first because the element table can hold empty slots, and GetName()
    // needs an object.
    if (element != nullptr && (name == "all" || element->GetName() == name)) {
      G4cout << element << G4endl;
    }
  }
}
