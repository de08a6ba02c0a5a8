/*
 * Hands out kernel materials by name and builds the user's own from their definitions. Two maps
 * with the same keys hold the material and its definition; registerMaterial() fills both, which is
 * why lookups and create methods end there. createFromDefinition() first looks for an existing
 * material and only then picks a create method by kind. The create methods check their input
 * before they construct a G4Material, because the kernel enters it in its global table at once and
 * a half-made one would keep the name occupied.
 */
#include "MaterialLibrary.h"

#include "RunConfigurationValidation.h"

#include "G4Element.hh"
#include "G4Material.hh"
#include "G4NistManager.hh"
#include "G4SystemOfUnits.hh"

#include <cmath>
#include <limits>

namespace {

const char* const commonMaterials[] = {
  "G4_AIR", "G4_WATER", "G4_Al", "G4_Si", "G4_Fe", "G4_Cu", "G4_Pb", "G4_W", "G4_Au", "G4_Galactic",
};

// This is 20 °C, the temperature given to the materials that the create methods build.
constexpr double normalTemperature = 293.15 * kelvin;

G4String kernelName(const QString& name)
{
  return name.toStdString();
}

// Database lookups run with the kernel's warning off.
G4Material* findOrBuildNist(const QString& name)
{
  // The first flag asks for natural isotopes, the second is the warning.
  return G4NistManager::Instance()->FindOrBuildMaterial(kernelName(name), true, false);
}

QStringList toStringList(const std::vector<G4String>& names)
{
  QStringList list;
  list.reserve(static_cast<int>(names.size()));
  for (const G4String& name : names)
    list.append(QString::fromStdString(name));
  return list;
}

QStringList filtered(const QStringList& names, const QString& filter)
{
  // The filter ignores case and surrounding blanks and matches anywhere in the name: " AL " finds
  // G4_Al and also G4_Galactic.
  const QString needle = filter.trimmed().toLower();
  if (needle.isEmpty())
    return names;
  QStringList matches;
  for (const QString& name : names) {
    if (name.toLower().contains(needle))
      matches.append(name);
  }
  return matches;
}

// Halves away from zero; a count beyond int reads as 0, which no molecule has.
int atomCount(double value)
{
  // For example 2.4 gives 2 and 2.5 gives 3.
  const double rounded = std::round(value);
  // Written as a negated comparison so that NaN, which compares false with everything, also ends
  // up as 0.
  if (!(std::abs(rounded) <= std::numeric_limits<int>::max()))
    return 0;
  return static_cast<int>(rounded);
}

} // namespace

MaterialLibrary& MaterialLibrary::instance()
{
  // Constructed on the first call, which is also when the common materials are built.
  static MaterialLibrary library;
  return library;
}

MaterialLibrary::MaterialLibrary()
{
  for (const char* name : commonMaterials) {
    const QString qName = QString::fromLatin1(name);
    registerMaterial(qName, findOrBuildNist(qName), CustomMaterialDefinition());
  }
}

void MaterialLibrary::registerMaterial(const QString& name, G4Material* material,
                                       const CustomMaterialDefinition& definition)
{
  // Callers may pass a lookup result unchecked: a null material is not registered, so a failed
  // name is looked up afresh next time.
  if (material == nullptr || name.isEmpty())
    return;
  m_materials.insert(name, material);
  m_definitions.insert(name, definition);
}

G4Material* MaterialLibrary::getOrBuild(const QString& name)
{
  if (name.isEmpty())
    return nullptr;
  if (G4Material* registered = m_materials.value(name, nullptr))
    return registered;
  G4Material* material = findOrBuildNist(name);
  // The kernel's table can hold a material that is in neither the map nor the database, such as a
  // user-defined one after remove().
  if (material == nullptr)
    material = G4Material::GetMaterial(kernelName(name), true);
  registerMaterial(name, material, CustomMaterialDefinition());
  return material;
}

bool MaterialLibrary::exists(const QString& name) const
{
  // Counts what has been built so far and does not ask the NIST database.
  return m_materials.contains(name) || G4Material::GetMaterial(kernelName(name), true) != nullptr;
}

bool MaterialLibrary::isNameAvailable(const QString& name) const
{
  if (name.trimmed().isEmpty())
    return false;
  return !exists(name);
}

bool MaterialLibrary::isNistMaterialName(const QString& name) const
{
  // The comparison is exact, case included.
  const G4String wanted = kernelName(name);
  for (const G4String& nistName : G4NistManager::Instance()->GetNistMaterialNames()) {
    if (nistName == wanted)
      return true;
  }
  return false;
}

CustomMaterialDefinition MaterialLibrary::definition(const QString& name) const
{
  // An unknown name and a material that was merely looked up both give a definition with an empty
  // name; one with a name belongs to a material made by a create method.
  return m_definitions.value(name, CustomMaterialDefinition());
}

QStringList MaterialLibrary::customMaterialNames() const
{
  QStringList names;
  for (auto it = m_materials.constBegin(); it != m_materials.constEnd(); ++it) {
    // Custom here means absent from the NIST list, so a material that getOrBuild() found in the
    // kernel's table is included even though its definition is empty.
    if (!isNistMaterialName(it.key()))
      names.append(it.key());
  }
  return names;
}

QStringList MaterialLibrary::nistMaterialNames() const
{
  return toStringList(G4NistManager::Instance()->GetNistMaterialNames());
}

QStringList MaterialLibrary::nistElementNames() const
{
  return toStringList(G4NistManager::Instance()->GetNistElementNames());
}

QStringList MaterialLibrary::filteredNistMaterialNames(const QString& filter) const
{
  return filtered(nistMaterialNames(), filter);
}

QStringList MaterialLibrary::filteredNistElementNames(const QString& filter) const
{
  return filtered(nistElementNames(), filter);
}

G4Material* MaterialLibrary::createDensityOverride(const QString& name, const QString& baseName, double density)
{
  if (!isNameAvailable(name) || baseName.isEmpty() || !customMaterialDensityProblem(density).isEmpty())
    return nullptr;
  // The base may itself be a custom material, as long as it has been built or is in the kernel's
  // table.
  G4Material* base = getOrBuild(baseName);
  if (base == nullptr)
    return nullptr;

  G4Material* material = nullptr;
  // The manager derives new densities from NIST materials by name; any other base goes to the
  // G4Material constructor that takes a base material.
  if (isNistMaterialName(baseName)) {
    material = G4NistManager::Instance()->BuildMaterialWithNewDensity(
      kernelName(name), kernelName(baseName), density * g / cm3, normalTemperature, STP_Pressure);
  } else {
    material = new G4Material(kernelName(name), density * g / cm3, base, kStateUndefined, normalTemperature,
                              STP_Pressure);
  }
  if (material == nullptr)
    return nullptr;

  // Recorded so that definition() can return what the material was made from.
  CustomMaterialDefinition built;
  built.name = name;
  built.kind = CustomMaterialDefinition::DensityOverride;
  built.density = density;
  built.baseMaterialName = baseName;
  registerMaterial(name, material, built);
  return material;
}

G4Material* MaterialLibrary::createMolecule(const QString& name, const QVector<QPair<QString, int>>& atoms,
                                            double density)
{
  if (!isNameAvailable(name) || !customMaterialDensityProblem(density).isEmpty() || atoms.isEmpty()
      || atoms.size() > CustomMaterialDefinition::maxComponents)
    return nullptr;
  // All symbols are resolved before the material is constructed, so one unknown element refuses
  // the molecule without leaving a trace of its name in the kernel.
  std::vector<G4Element*> elements;
  for (const auto& [symbol, count] : atoms) {
    if (count <= 0)
      return nullptr;
    G4Element* element = G4NistManager::Instance()->FindOrBuildElement(kernelName(symbol), true);
    if (element == nullptr)
      return nullptr;
    elements.push_back(element);
  }

  // The kernel is told the number of components, not of atoms, and expects exactly that many Add
  // calls below: H 2 and O 1 make two components. kStateUndefined leaves it to choose solid or gas
  // from the density.
  auto* material = new G4Material(kernelName(name), density * g / cm3, static_cast<G4int>(atoms.size()),
                                   kStateUndefined, normalTemperature, STP_Pressure);
  CustomMaterialDefinition built;
  built.name = name;
  built.kind = CustomMaterialDefinition::Molecule;
  built.density = density;
  for (int i = 0; i < atoms.size(); ++i) {
    // elements and atoms run in parallel, so index i is the same component in both.
    material->AddElementByNumberOfAtoms(elements[static_cast<size_t>(i)], atoms[i].second);
    built.components.append({atoms[i].first, static_cast<double>(atoms[i].second)});
  }
  registerMaterial(name, material, built);
  return material;
}

G4Material* MaterialLibrary::createMixture(const QString& name, const QVector<CustomMaterialComponent>& fractions,
                                           double density)
{
  if (!isNameAvailable(name) || !customMaterialDensityProblem(density).isEmpty() || fractions.isEmpty()
      || fractions.size() > CustomMaterialDefinition::maxComponents)
    return nullptr;
  // The kernel refuses a fraction outside 0..1 or a set that sums to nothing,
  // and would leave a half-made material of this name behind.
  double total = 0.0;
  for (const CustomMaterialComponent& component : fractions) {
    // The negated form also refuses NaN.
    if (!(component.value >= 0.0 && component.value <= 1.0))
      return nullptr;
    total += component.value;
  }
  // The sum need not be 1 to pass: 0.2 and 0.7 are accepted, a list of zeros is not.
  if (!(total > 0.0))
    return nullptr;
  std::vector<G4Element*> elements;
  for (const CustomMaterialComponent& component : fractions) {
    G4Element* element = G4NistManager::Instance()->FindOrBuildElement(kernelName(component.element), true);
    if (element == nullptr)
      return nullptr;
    elements.push_back(element);
  }

  auto* material = new G4Material(kernelName(name), density * g / cm3, static_cast<G4int>(fractions.size()),
                                   kStateUndefined, normalTemperature, STP_Pressure);
  // One call for each component announced to the constructor, in the order in which the elements
  // were resolved.
  for (int i = 0; i < fractions.size(); ++i)
    material->AddElementByMassFraction(elements[static_cast<size_t>(i)], fractions[i].value);

  CustomMaterialDefinition built;
  built.name = name;
  built.kind = CustomMaterialDefinition::Mixture;
  built.density = density;
  built.components = fractions;
  registerMaterial(name, material, built);
  return material;
}

G4Material* MaterialLibrary::createFromDefinition(const CustomMaterialDefinition& definition)
{
  if (definition.name.isEmpty())
    return nullptr;
  // A material already known by this name is returned as it is, without comparing density or
  // components. Repeated calls for one definition therefore share one material, and an edited
  // definition takes effect only under a free name.
  if (G4Material* existing = getOrBuild(definition.name))
    return existing;
  switch (definition.kind) {
  case CustomMaterialDefinition::Molecule: {
    // Molecule counts are stored as doubles and rounded here. A value of 0.3 becomes 0, and
    // createMolecule() then refuses the whole molecule.
    QVector<QPair<QString, int>> atoms;
    for (const CustomMaterialComponent& component : definition.components)
      atoms.append({component.element, atomCount(component.value)});
    return createMolecule(definition.name, atoms, definition.density);
  }
  case CustomMaterialDefinition::Mixture:
    return createMixture(definition.name, definition.components, definition.density);
  case CustomMaterialDefinition::DensityOverride:
    return createDensityOverride(definition.name, definition.baseMaterialName, definition.density);
  // The kind is a plain int that may come from a file, so numbers outside the enumeration do
  // arrive here.
  default:
    return nullptr;
  }
}

void MaterialLibrary::remove(const QString& name)
{
  // Only the two map entries go. The G4Material stays in the kernel's table, so pointers to it
  // remain valid, exists() still finds it and the name does not become available again.
  m_materials.remove(name);
  m_definitions.remove(name);
}
