/*
 * Supplies the kernel material for the detector and for scene objects. A preset type is looked up
 * by name in the kernel first and built from a recipe here only when that finds nothing. A
 * user-defined one goes through MaterialLibrary, its JSON definition being built before its name
 * is looked up. The recipe helpers create isotopes, then elements, then the material, announcing
 * the number of parts up front. Nothing created here is deleted here, because the kernel's tables
 * keep pointers to it.
 */
#include "PresetMaterials.h"

#include "ConfigurationNames.h"
#include "CustomMaterialDefinition.h"
#include "MaterialLibrary.h"
#include "RunConfiguration.h"

#include "G4Element.hh"
#include "G4Isotope.hh"
#include "G4Material.hh"
#include "G4NistManager.hh"
#include "G4SystemOfUnits.hh"

#include <QJsonDocument>

#include <initializer_list>
#include <utility>

namespace {

struct IsotopeShare
{
  const char* name;
  // Nucleon number, 235 for U235, not the neutron count.
  G4int n;
  G4double abundance;  // relative; the element normalises
};

// A uranium element of its own isotopic make-up.
G4Element* uraniumElement(const char* name, std::initializer_list<IsotopeShare> isotopes)
{
  // The size given here must equal the number of AddIsotope calls, since the kernel completes the
  // element at the last one. The natural recipe's 0.0055, 0.7204 and 99.2741 add up to 100, so
  // U235 ends at 0.007204.
  auto* element = new G4Element(name, "U", static_cast<G4int>(isotopes.size()));
  for (const IsotopeShare& share : isotopes)
    element->AddIsotope(new G4Isotope(share.name, 92, share.n, 0.0), share.abundance);
  return element;
}

G4Element* singleIsotopeElement(const char* name, const char* symbol, const char* isotope, G4int z, G4int n)
{
  auto* element = new G4Element(name, symbol, 1);
  // A molar mass of 0.0 makes the kernel take the isotope's mass from its own data.
  element->AddIsotope(new G4Isotope(isotope, z, n, 0.0), 1.0);
  return element;
}

// The density is a plain number in g/cm3 and gets its unit here, so callers must not multiply by
// one. With the state undefined, the kernel chooses solid or gas from the density. The caller must
// then add exactly as many elements as it announced in components.
G4Material* compound(const std::string& name, G4double density, int components)
{
  return new G4Material(name, density * g / cm3, components, kStateUndefined);
}

G4Material* uraniumMetal(const std::string& name, G4Element* uranium)
{
  G4Material* material = compound(name, 18.95, 1);
  material->AddElementByNumberOfAtoms(uranium, 1);
  return material;
}

// One uranium atom per partner atom, the uranium being pure U238. The ratio is set by atom counts,
// so the kernel derives the mass fractions itself.
G4Material* uraniumCompound(const std::string& name, G4double density, G4Element* partner)
{
  G4Material* material = compound(name, density, 2);
  material->AddElementByNumberOfAtoms(singleIsotopeElement("Uranium", "U", "U238", 92, 238), 1);
  material->AddElementByNumberOfAtoms(partner, 1);
  return material;
}

// Fractions are by mass, and each recipe's sum to 1: sodium iodide has 0.1533 + 0.8457 + 0.001.
// The elements are the kernel's shared ones, found by symbol.
G4Material* nistMixture(const std::string& name, G4double density,
                        std::initializer_list<std::pair<const char*, G4double>> fractions)
{
  G4Material* material = compound(name, density, static_cast<int>(fractions.size()));
  for (const auto& [symbol, fraction] : fractions)
    material->AddElementByMassFraction(G4NistManager::Instance()->FindOrBuildElement(symbol, true), fraction);
  return material;
}

struct OwnElement
{
  const char* name;
  const char* symbol;
  G4double z;
  G4double molarMass;  // g/mole
  G4double fraction;
};

G4Material* ownMixture(const std::string& name, G4double density, std::initializer_list<OwnElement> elements)
{
  G4Material* material = compound(name, density, static_cast<int>(elements.size()));
  for (const OwnElement& element : elements) {
    // Uses the molar mass listed in the recipe instead of the database's, so each mixture gets
    // elements of its own.
    material->AddElementByMassFraction(new G4Element(element.name, element.symbol, element.z, element.molarMass * g / mole),
                                       element.fraction);
  }
  return material;
}

// Runs only after the lookup by name has failed. The material must carry exactly the name passed
// in, because that is what the next lookup searches for; under another name each call would build
// a duplicate.
G4Material* buildFromRecipe(Material::Type type, const std::string& name)
{
  switch (type) {
  case Material::Natural_Uranium:
    return uraniumMetal(name, uraniumElement("NaturalUranium", {{"U234", 234, 0.0055},
                                                                {"U235", 235, 0.7204},
                                                                {"U238", 238, 99.2741}}));
  case Material::Enriched_Uranium_LEU3_5:
    return uraniumMetal(name, uraniumElement("EnrichedUranium", {{"U234", 234, 0.03},
                                                                 {"U235", 235, 3.5},
                                                                 {"U238", 238, 96.47}}));
  case Material::Enriched_Uranium_HEU93:
    return uraniumMetal(name, uraniumElement("EnrichedUranium", {{"U234", 234, 1.0},
                                                                 {"U235", 235, 93.0},
                                                                 {"U238", 238, 6.0}}));
  case Material::Depleted_Uranium:
    return uraniumMetal(name, uraniumElement("DepletedUranium", {{"U234", 234, 0.001},
                                                                 {"U235", 235, 0.2},
                                                                 {"U238", 238, 99.799}}));
  case Material::Uranium_Carbide:
    return uraniumCompound(name, 13.63, singleIsotopeElement("Carbon", "C", "C12", 6, 12));
  case Material::Uranium_Nitride:
    return uraniumCompound(name, 14.32, singleIsotopeElement("Nitrogen", "N", "N14", 7, 14));
  case Material::LYSO:
    return nistMixture(name, 7.1, {{"Lu", 0.714}, {"Y", 0.04}, {"Si", 0.064}, {"O", 0.181}, {"Ce", 0.001}});
  case Material::SodiumIodide:
    return nistMixture(name, 3.67, {{"Na", 0.1533}, {"I", 0.8457}, {"Tl", 0.001}});
  case Material::Bone:
    return ownMixture(name, 1.85, {{"Hydrogen", "H", 1, 1.0079, 0.063984},
                                   {"Carbon", "C", 6, 12.011, 0.278},
                                   {"Nitrogen", "N", 7, 14.0067, 0.027},
                                   {"Oxygen", "O", 8, 15.999, 0.410016},
                                   {"Calcium", "Ca", 20, 40.08, 0.221}});
  case Material::ICRU_SoftTissue:
    return ownMixture(name, 1.0, {{"Hydrogen", "H", 1, 1.0079, 0.101},
                                  {"Carbon", "C", 6, 12.011, 0.111},
                                  {"Nitrogen", "N", 7, 14.0067, 0.026},
                                  {"Oxygen", "O", 8, 15.999, 0.762}});
  default:
    return nullptr;
  }
}

// A user-defined material: the definition carried in the configuration is
// built first, so that a process whose library does not know the material yet
// (after a restart or with a loaded file) has it; the configured name decides.
G4Material* userDefinedMaterial(const QString& materialName, const QString& definitionJson)
{
  MaterialLibrary& library = MaterialLibrary::instance();
  if (!definitionJson.isEmpty()) {
    const QJsonObject object = QJsonDocument::fromJson(definitionJson.toUtf8()).object();
    // The result is ignored on purpose of the lookup below: if the definition is named A and the
    // configured name is B, A may get built but B is returned. Repeated calls do not build A
    // again, as an existing name is reused.
    library.createFromDefinition(CustomMaterialDefinition::fromJson(object));
  }
  return library.getOrBuild(materialName);
}

} // namespace

G4Material* findOrBuildPresetMaterial(Material::Type type)
{
  // Checked before the value is turned into a name; UserDefined needs a name and definition that a
  // bare type cannot carry.
  if (type < 0 || type >= Material::UserDefined)
    return nullptr;
  const std::string name = materialNistName(type);
  // A miss is normal for the recipe types, so the last argument turns the kernel's warning off.
  if (G4Material* material = G4NistManager::Instance()->FindOrBuildMaterial(name, true, false))
    return material;
  return buildFromRecipe(type, name);
}

G4Material* buildDetectorMaterial()
{
  if (runConfiguration.detectorMaterialType == Material::UserDefined)
    return userDefinedMaterial(runConfiguration.detectorMaterialName, runConfiguration.customMaterialDefinitionJson);
  return findOrBuildPresetMaterial(runConfiguration.detectorMaterialType);
}

// Makes the same choice as buildDetectorMaterial, but from this object's own fields instead of
// runConfiguration.
G4Material* ZTRObjectConfiguration::buildMaterial() const
{
  if (materialType == Material::UserDefined)
    return userDefinedMaterial(materialName, customMaterialDefinitionJson);
  return findOrBuildPresetMaterial(materialType);
}
