/*
 * Builds materials, turns their composition into the per-volume numbers used for transport, and
 * keeps them in one process-wide table. The constructors first settle density, state, temperature
 * and pressure, and then either fill the composition at once or leave it to the Add methods.
 * Whichever call supplies the last announced component runs ComputeDerivedQuantities, so until
 * then the derived values keep their zero defaults and GetIonisation gives null. The element, mass
 * fraction and atom vectors are parallel and share one index per element, except that the atom
 * vector stays empty for materials made from fractions.
 */
#include "G4Material.hh"

#include <cfloat>
#include <cmath>
#include <iomanip>
#include <ostream>

#include "G4MaterialPropertiesTable.hh"
#include "G4OwningTable.hh"

namespace
{
// The function-local static is built on first use, so a material created during static
// initialisation of another source file still finds a ready table.
G4MaterialTable& Table()
{
  static G4OwningTable<G4Material> table;
  return table.Entries();
}

// Interaction length of one nucleon-scaled nucleus: lambda_I = 35 g/cm2 A^(1/3),
// i.e. a cross section growing as A^(2/3).
constexpr G4double kNuclearLambda0 = 35. * g / cm2;
}  // namespace

G4Material::G4Material(const G4String& name, G4double z, G4double a, G4double density,
                       G4State state, G4double temp, G4double pressure)
  : fName(name)
{
  InitialiseCommon(density, state, temp, pressure);
  // Mass and composition below are read back from this element, so the molecule mass uses the same
  // A as the derived quantities. With both component counts at 1, a later Add call is refused by
  // CheckRoomForComponent.
  const G4Element* element = new G4Element(name, " ", z, a);
  fElements.push_back(element);
  fMassFractions.push_back(1.);
  fAtoms.push_back(1);
  fKind = CompositionKind::Atoms;
  fExpectedComponents = fAddedComponents = 1;
  fMassOfMolecule = element->GetA() / Avogadro;
  ComputeDerivedQuantities();
  Register();
}

G4Material::G4Material(const G4String& name, G4double density, G4int nComponents,
                       G4State state, G4double temp, G4double pressure)
  : fName(name)
{
  InitialiseCommon(density, state, temp, pressure);
  if (nComponents <= 0) {
    G4ExceptionDescription ed;
    ed << "Material " << name << " announced " << nComponents << " components.";
    G4Exception("G4Material::G4Material()", "mat030", FatalException, ed);
  }
  fExpectedComponents = nComponents;
  // The material enters the table before it has any components, so GetMaterial can return it while
  // it is still incomplete.
  Register();
}

G4Material::G4Material(const G4String& name, G4double density, const G4Material* baseMaterial,
                       G4State state, G4double temp, G4double pressure)
  : fName(name)
{
  InitialiseCommon(density, state, temp, pressure);
  // An incomplete base would hand over mass fractions that are not final and a null ionisation
  // object, which is dereferenced further down.
  if (baseMaterial == nullptr || !baseMaterial->Complete()) {
    G4ExceptionDescription ed;
    ed << "Material " << name << ": the base material is "
       << (baseMaterial == nullptr ? "null." : "not complete.");
    G4Exception("G4Material::G4Material()", "mat032", FatalException, ed);
  }
  // A chain of derived materials always points at the original.
  fBaseMaterial = baseMaterial->fBaseMaterial != nullptr ? baseMaterial->fBaseMaterial : baseMaterial;
  fChemicalFormula = baseMaterial->fChemicalFormula;
  fElements = baseMaterial->fElements;
  fMassFractions = baseMaterial->fMassFractions;
  fAtoms = baseMaterial->fAtoms;
  fKind = baseMaterial->fKind;
  fMassOfMolecule = baseMaterial->fMassOfMolecule;
  // Counts distinct elements, not the components the base was announced with: a base made of 3
  // components that share 2 elements gives 2 here. Setting both counts equal marks the copy
  // complete.
  fExpectedComponents = fAddedComponents = static_cast<G4int>(fElements.size());
  ComputeDerivedQuantities();
  // Must follow ComputeDerivedQuantities, which creates a fresh ionisation object. Copying the
  // value keeps a mean excitation energy that was set on the base, instead of the one the new
  // object started with.
  fIonisation->SetMeanExcitationEnergy(baseMaterial->GetIonisation()->GetMeanExcitationEnergy());
  Register();
}

G4Material::~G4Material()
{
  delete fMaterialPropertiesTable;
  // The slot is emptied rather than erased, because erasing would shift later materials away from
  // their stored fIndex. Code that walks the table therefore has to expect null entries.
  if (fIndex < Table().size() && Table()[fIndex] == this) Table()[fIndex] = nullptr;
}

void G4Material::InitialiseCommon(G4double density, G4State state, G4double temp,
                                  G4double pressure)
{
  fDensity = density;
  // The exact universe density is what a vacuum is usually given; only less is refused.
  if (!(fDensity >= universe_mean_density * (1. - 1.e-9))) {
    G4ExceptionDescription ed;
    ed << "Material " << fName << ": density " << fDensity / (g / cm3)
       << " g/cm3 is below the universe mean density; " << universe_mean_density / (g / cm3)
       << " g/cm3 is used instead.";
    G4Exception("G4Material::G4Material()", "mat001", JustWarning, ed);
    fDensity = universe_mean_density;
  }
  fState = state;
  // An undefined state is guessed from density alone: above the threshold solid, at or below it
  // gas. Liquid is never guessed, so a liquid has to be declared. The test uses the density after
  // any correction above.
  if (fState == kStateUndefined) fState = fDensity > kGasThreshold ? kStateSolid : kStateGas;
  fTemperature = temp;
  fPressure = pressure;
}

void G4Material::Register()
{
  fIndex = Table().size();
  Table().push_back(this);
}

void G4Material::CheckRoomForComponent(const char* where) const
{
  // Counts calls to the Add methods, not distinct elements. Materials built from one element or
  // from a base start with equal counts and so accept nothing more.
  if (fAddedComponents >= fExpectedComponents) {
    G4ExceptionDescription ed;
    ed << "Material " << fName << " was declared with " << fExpectedComponents
       << " components; no more can be added.";
    G4Exception(where, "mat033", FatalException, ed);
  }
}

// Finds the index of an element, appending a zero entry if it is new, so that callers can simply
// add to the slot. Elements are matched by pointer: two objects describing the same element get
// separate slots. Callers must set fKind first, since it decides whether fAtoms grows along with
// the other vectors.
size_t G4Material::ElementSlot(const G4Element* element)
{
  for (size_t i = 0; i < fElements.size(); ++i) {
    if (fElements[i] == element) return i;
  }
  fElements.push_back(element);
  fMassFractions.push_back(0.);
  if (fKind == CompositionKind::Atoms) fAtoms.push_back(0);
  return fElements.size() - 1;
}

void G4Material::AddElementByNumberOfAtoms(const G4Element* element, G4int nAtoms)
{
  const char* where = "G4Material::AddElementByNumberOfAtoms()";
  CheckRoomForComponent(where);
  if (element == nullptr) {
    G4Exception(where, "mat034", FatalException, ("Material " + fName + ": null element.").c_str());
  }
  if (nAtoms <= 0) {
    G4ExceptionDescription ed;
    ed << "Material " << fName << ": " << nAtoms << " atoms of " << element->GetName()
       << "; the count must be positive.";
    G4Exception(where, "mat035", FatalException, ed);
  }
  if (fKind == CompositionKind::Fractions) {
    G4Exception(where, "mat036", FatalException,
                ("Material " + fName + ": atom counts cannot follow mass fractions.").c_str());
  }
  fKind = CompositionKind::Atoms;
  // The slot is found before the vector is indexed, so growth inside ElementSlot does not leave a
  // stale reference here.
  fAtoms[ElementSlot(element)] += nAtoms;
  // A repeated element still uses up a component: with 2 announced, adding hydrogen twice
  // completes the material with one element.
  if (++fAddedComponents < fExpectedComponents) return;

  // Converts counts to mass fractions once all of them are known. For water, 2 H at 1.008 and 1 O
  // at 15.999 g/mole give 18.015 g/mole, hence fractions of about 0.112 and 0.888.
  G4double molarMass = 0.;
  for (size_t i = 0; i < fElements.size(); ++i) molarMass += fAtoms[i] * fElements[i]->GetA();
  for (size_t i = 0; i < fElements.size(); ++i) {
    fMassFractions[i] = fAtoms[i] * fElements[i]->GetA() / molarMass;
  }
  fMassOfMolecule = molarMass / Avogadro;
  ComputeDerivedQuantities();
}

void G4Material::AddElementByMassFraction(const G4Element* element, G4double fraction)
{
  const char* where = "G4Material::AddElementByMassFraction()";
  CheckRoomForComponent(where);
  if (element == nullptr) {
    G4Exception(where, "mat034", FatalException, ("Material " + fName + ": null element.").c_str());
  }
  // Written as a negated range test so that NaN, for which every comparison is false, is refused
  // too. A fraction of 0 is accepted and still counts as a component.
  if (!(fraction >= 0. && fraction <= 1.)) {
    G4ExceptionDescription ed;
    ed << "Material " << fName << ": mass fraction " << fraction << " of "
       << element->GetName() << " is outside 0..1.";
    G4Exception(where, "mat037", FatalException, ed);
  }
  if (fKind == CompositionKind::Atoms) {
    G4Exception(where, "mat036", FatalException,
                ("Material " + fName + ": mass fractions cannot follow atom counts.").c_str());
  }
  fKind = CompositionKind::Fractions;
  // Fractions are only accumulated here; they may miss a sum of 1 until the last component
  // triggers the scaling. No molecule is defined on this path, so fMassOfMolecule stays 0.
  fMassFractions[ElementSlot(element)] += fraction;
  if (++fAddedComponents < fExpectedComponents) return;
  ComputeDerivedQuantities();
}

void G4Material::AddMaterial(G4Material* material, G4double fraction)
{
  const char* where = "G4Material::AddMaterial()";
  // This check also rules out adding a material to itself: if it has room it is not complete, and
  // the next test refuses it.
  CheckRoomForComponent(where);
  if (material == nullptr || !material->Complete()) {
    G4ExceptionDescription ed;
    ed << "Material " << fName << ": the added material is "
       << (material == nullptr ? "null." : "not complete.");
    G4Exception(where, "mat038", FatalException, ed);
  }
  if (!(fraction >= 0. && fraction <= 1.)) {
    G4ExceptionDescription ed;
    ed << "Material " << fName << ": mass fraction " << fraction << " of "
       << material->GetName() << " is outside 0..1.";
    G4Exception(where, "mat037", FatalException, ed);
  }
  if (fKind == CompositionKind::Atoms) {
    G4Exception(where, "mat036", FatalException,
                ("Material " + fName + ": materials cannot follow atom counts.").c_str());
  }
  fKind = CompositionKind::Fractions;
  // Flattens the added material into its elements, weighting each by the given fraction. Water at
  // 0.4 adds about 0.045 of hydrogen and 0.355 of oxygen; an element already present has its share
  // increased. However many elements it brings, the material counts as one component.
  for (size_t i = 0; i < material->fElements.size(); ++i) {
    fMassFractions[ElementSlot(material->fElements[i])] += fraction * material->fMassFractions[i];
  }
  if (++fAddedComponents < fExpectedComponents) return;
  ComputeDerivedQuantities();
}

void G4Material::ComputeDerivedQuantities()
{
  G4double total = 0.;
  for (G4double w : fMassFractions) total += w;
  // Guards the division below; the negated form also catches a NaN sum.
  if (!(total > 0.)) {
    G4Exception("G4Material::ComputeDerivedQuantities()", "mat039", FatalException,
                ("Material " + fName + ": the mass fractions sum to zero.").c_str());
  }
  if (std::abs(total - 1.) > perThousand) {
    G4ExceptionDescription ed;
    ed << "Material " << fName << ": the mass fractions sum to " << total
       << ", not 1; they are scaled to 1.";
    G4Exception("G4Material::ComputeDerivedQuantities()", "mat040", JustWarning, ed);
  }
  // Scaling is done even when no warning was given: a sum of 0.9995 is corrected silently, while
  // 0.7 + 0.2 = 0.9 warns and becomes about 0.778 and 0.222.
  for (G4double& w : fMassFractions) w /= total;

  const size_t n = fElements.size();
  fNbOfAtomsPerVolume.assign(n, 0.);
  fTotNbOfAtomsPerVolume = 0.;
  fTotNbOfElectPerVolume = 0.;
  G4double inverseRadlen = 0.;
  G4double inverseNuclear = 0.;
  for (size_t i = 0; i < n; ++i) {
    const G4Element* element = fElements[i];
    // Atoms per volume are N_A * density * w / A. Electrons and both inverse lengths are sums
    // weighted by this number, so the order of the elements does not matter beyond rounding.
    const G4double atoms = Avogadro * fDensity * fMassFractions[i] / element->GetA();
    fNbOfAtomsPerVolume[i] = atoms;
    fTotNbOfAtomsPerVolume += atoms;
    fTotNbOfElectPerVolume += atoms * element->GetZ();
    inverseRadlen += atoms * element->GetfRadTsai();
    // Atoms times amu times A^(2/3) is close to density * w / A^(1/3), which is what
    // kNuclearLambda0 is divided by. For a single element with A = 27 at 2.7 g/cm3 this is 0.9
    // g/cm3, giving 35 / 0.9, about 38.9 cm.
    inverseNuclear += atoms * amu * std::pow(element->GetA() / (g / mole), 2. / 3.);
  }
  // A zero sum means no interaction at all, expressed as the largest finite length rather than a
  // division by zero.
  fRadlen = inverseRadlen > 0. ? 1. / inverseRadlen : DBL_MAX;
  fNuclInterLen = inverseNuclear > 0. ? kNuclearLambda0 / inverseNuclear : DBL_MAX;
  // Created last because it is handed this material, whose densities and vectors must already be
  // filled.
  fIonisation = std::make_unique<G4IonisParamMat>(this);
}

const G4Element* G4Material::GetElement(G4int i) const
{
  // The sign is tested before the cast, as a negative index would turn into a huge unsigned one.
  if (i < 0 || static_cast<size_t>(i) >= fElements.size()) {
    G4ExceptionDescription ed;
    ed << "Material " << fName << " has " << fElements.size() << " elements; there is no element "
       << i << ".";
    G4Exception("G4Material::GetElement()", "mat044", FatalException, ed);
  }
  return fElements[static_cast<size_t>(i)];
}

G4double G4Material::GetZ() const
{
  // Tests distinct elements, so a material whose components all used the same element object still
  // has a Z.
  if (fElements.size() != 1) {
    G4ExceptionDescription ed;
    ed << "Material " << fName << " has " << fElements.size()
       << " elements; Z is defined for a single element only.";
    G4Exception("G4Material::GetZ()", "mat036", FatalException, ed);
  }
  return fElements[0]->GetZ();
}

G4double G4Material::GetA() const
{
  if (fElements.size() != 1) {
    G4ExceptionDescription ed;
    ed << "Material " << fName << " has " << fElements.size()
       << " elements; A is defined for a single element only.";
    G4Exception("G4Material::GetA()", "mat037", FatalException, ed);
  }
  return fElements[0]->GetA();
}

G4MaterialTable* G4Material::GetMaterialTable() { return &Table(); }

size_t G4Material::GetNumberOfMaterials() { return Table().size(); }

G4Material* G4Material::GetMaterial(const G4String& name, G4bool warning)
{
  // A linear scan in order of creation, skipping slots emptied by the destructor. Names need not
  // be unique, and a name changed with SetName is the one compared.
  for (G4Material* material : Table()) {
    if (material != nullptr && material->fName == name) return material;
  }
  if (warning) {
    G4cout << "G4Material::GetMaterial() WARNING: no material named " << name
           << " in the material table." << G4endl;
  }
  return nullptr;
}

std::ostream& operator<<(std::ostream& out, const G4Material& material)
{
  // The caller's format flags and precision are saved here and put back at the end, since fixed
  // and setprecision would otherwise stay on the stream.
  const auto flags = out.flags();
  const auto precision = out.precision(3);
  out << std::fixed << " Material: " << std::setw(8) << material.GetName();
  if (!material.GetChemicalFormula().empty()) out << " " << material.GetChemicalFormula();
  out << "    density: " << std::setw(6) << std::setprecision(3)
      << material.GetDensity() / (g / cm3) << " g/cm3"
      << "   RadL: " << std::setw(7) << material.GetRadlen() / cm << " cm"
      << "   Nucl.Int.Length: " << std::setw(7) << material.GetNuclearInterLength() / cm << " cm"
      << "\n" << std::setw(30) << " "
      << "   Imean: " << std::setw(7)
      << (material.GetIonisation() != nullptr
            ? material.GetIonisation()->GetMeanExcitationEnergy() / eV : 0.)
      << " eV   temperature: " << std::setw(6) << std::setprecision(2)
      << material.GetTemperature() / kelvin << " K  pressure: " << std::setw(6)
      << material.GetPressure() / atmosphere << " atm";
  const G4double* atoms = material.GetVecNbOfAtomsPerVolume();
  const G4double total = material.GetTotNbOfAtomsPerVolume();
  for (size_t i = 0; i < material.GetNumberOfElements(); ++i) {
    // The first percentage is by mass, the second by number of atoms: hydrogen in water shows
    // about 11.19 and 66.67. The test on the total also avoids reading the atom density vector
    // while it is still empty.
    out << "\n\n ---> " << material.GetElement(static_cast<G4int>(i)) << "\n"
        << std::setprecision(2) << "          ElmMassFraction: " << std::setw(6)
        << material.GetFractionVector()[i] * 100. << " %"
        << "  ElmAbundance " << std::setw(6) << (total > 0. ? atoms[i] / total * 100. : 0.)
        << " %";
  }
  out << "\n";
  out.flags(flags);
  out.precision(precision);
  return out;
}

std::ostream& operator<<(std::ostream& out, const G4Material* material)
{
  if (material == nullptr) return out << " Material: (null)";
  return out << *material;
}

std::ostream& operator<<(std::ostream& out, const G4MaterialTable& table)
{
  // The count is the number of slots, including emptied ones, which the loop then skips.
  out << "\n-- " << table.size() << " materials built --\n";
  for (const G4Material* material : table) {
    if (material != nullptr) out << material << "\n";
  }
  return out;
}
