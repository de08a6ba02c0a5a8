/*
 * Checks which kernel material each preset type leads to, and how the detector and the scene
 * objects pick theirs. The table tests call findOrBuildPresetMaterial() and compare names,
 * densities, mass fractions and isotopes. The volume tests set fields of the global
 * runConfiguration or of a ZTRObjectConfiguration, then call buildDetectorMaterial() or
 * buildMaterial(). User-defined materials also pass through the shared
 * MaterialLibrary::instance(), which keeps them after the test, so their names must not be reused
 * with another meaning.
 */
#include "ConfigTestSupport.h"
#include "MaterialLibrary.h"
#include "PresetMaterials.h"
#include "RunConfiguration.h"

#include "G4Element.hh"
#include "G4Isotope.hh"
#include "G4Material.hh"
#include "G4SystemOfUnits.hh"

#include <QJsonDocument>

#include <gtest/gtest.h>

#include <map>

namespace {

// Turns the kernel's internal units back into g/cm3, the unit the expected values are written in.
double density(const G4Material* material)
{
  return material->GetDensity() / (g / cm3);
}

// Mass fraction of each element symbol.
std::map<std::string, double> fractions(const G4Material* material)
{
  std::map<std::string, double> result;
  // Added up, not assigned, so two elements with the same symbol would count as one. A new map
  // entry starts at 0.
  for (size_t i = 0; i < material->GetNumberOfElements(); ++i)
    result[material->GetElement(static_cast<G4int>(i))->GetSymbol()] += material->GetFractionVector()[i];
  return result;
}

// Normalised abundance of each isotope by its nucleon number.
std::map<int, double> abundances(const G4Element* element)
{
  std::map<int, double> result;
  // The abundance vector runs in step with the isotope index and holds parts of 1, so 3.5 percent
  // appears as 0.035.
  for (size_t i = 0; i < element->GetNumberOfIsotopes(); ++i)
    result[element->GetIsotope(static_cast<G4int>(i))->GetN()] = element->GetRelativeAbundanceVector()[i];
  return result;
}

} // namespace

TEST(PresetMaterialsTest, RecipesBuildTheMaterialsTheDatabaseLacks)
{
  struct Case
  {
    Material::Type type;
    const char* name;
    double density;
    std::map<std::string, double> fractions;  // by mass; empty: checked below
  };
  // Every list given here adds up to 1; for LYSO that is 0.714 + 0.04 + 0.064 + 0.181 + 0.001. The
  // four uranium metals all read as U 1.0, because fractions by symbol cannot tell isotopes apart;
  // the next test does that.
  const Case cases[] = {
    {Material::LYSO, "LYSO", 7.1, {{"Lu", 0.714}, {"Y", 0.04}, {"Si", 0.064}, {"O", 0.181}, {"Ce", 0.001}}},
    {Material::SodiumIodide, "NAITl", 3.67, {{"Na", 0.1533}, {"I", 0.8457}, {"Tl", 0.001}}},
    {Material::Bone,
     "BONE_ICRP",
     1.85,
     {{"H", 0.063984}, {"C", 0.278}, {"N", 0.027}, {"O", 0.410016}, {"Ca", 0.221}}},
    {Material::ICRU_SoftTissue, "TISSUE_SOFT_ICRU", 1.0, {{"H", 0.101}, {"C", 0.111}, {"N", 0.026}, {"O", 0.762}}},
    {Material::Natural_Uranium, "NATURAL_URANIUM", 18.95, {{"U", 1.0}}},
    {Material::Enriched_Uranium_LEU3_5, "ENRICHED_URANIUM_LEU", 18.95, {{"U", 1.0}}},
    {Material::Enriched_Uranium_HEU93, "ENRICHED_URANIUM_HEU", 18.95, {{"U", 1.0}}},
    {Material::Depleted_Uranium, "DEPLETED_URANIUM", 18.95, {{"U", 1.0}}},
    {Material::Uranium_Carbide, "URANIUM_CARBIDE", 13.63, {}},
    {Material::Uranium_Nitride, "URANIUM_NITRIDE", 14.32, {}},
  };
  for (const Case& c : cases) {
    const G4Material* material = findOrBuildPresetMaterial(c.type);
    ASSERT_NE(material, nullptr) << c.name;
    EXPECT_EQ(material->GetName(), c.name);
    EXPECT_NEAR(density(material), c.density, 1e-12) << c.name;
    EXPECT_NEAR(material->GetTemperature(), 293.15 * kelvin, 1e-9) << c.name;
    if (!c.fractions.empty()) {
      const std::map<std::string, double> actual = fractions(material);
      // Comparing the sizes first catches an extra element, which the loop over the expected
      // symbols would pass over. A missing symbol makes at() throw.
      ASSERT_EQ(actual.size(), c.fractions.size()) << c.name;
      for (const auto& [symbol, fraction] : c.fractions)
        EXPECT_NEAR(actual.at(symbol), fraction, 1e-6) << c.name << " " << symbol;
    }
    // Built once per process: the next request finds the same material.
    EXPECT_EQ(findOrBuildPresetMaterial(c.type), material) << c.name;
  }
}

TEST(PresetMaterialsTest, UraniumIsotopesAndSingleIsotopeCompounds)
{
  struct Case
  {
    Material::Type type;
    const char* element;
    double u234, u235, u238;  // percent
  };
  // Each row adds up to 100, for example 0.03 + 3.5 + 96.47. The values are divided by 100 below
  // to match the kernel's shares.
  const Case cases[] = {
    {Material::Natural_Uranium, "NaturalUranium", 0.0055, 0.7204, 99.2741},
    {Material::Enriched_Uranium_LEU3_5, "EnrichedUranium", 0.03, 3.5, 96.47},
    {Material::Enriched_Uranium_HEU93, "EnrichedUranium", 1.0, 93.0, 6.0},
    {Material::Depleted_Uranium, "DepletedUranium", 0.001, 0.2, 99.799},
  };
  for (const Case& c : cases) {
    const G4Material* material = findOrBuildPresetMaterial(c.type);
    ASSERT_NE(material, nullptr);
    // Uranium metal is one element whose isotope mix sets the grade, so the differences between
    // the four presets show only inside that element.
    ASSERT_EQ(material->GetNumberOfElements(), 1u);
    const G4Element* uranium = material->GetElement(0);
    EXPECT_EQ(uranium->GetName(), c.element);
    EXPECT_EQ(uranium->GetSymbol(), "U");
    const std::map<int, double> shares = abundances(uranium);
    EXPECT_NEAR(shares.at(234), c.u234 / 100, 1e-12) << c.element;
    EXPECT_NEAR(shares.at(235), c.u235 / 100, 1e-12) << c.element;
    EXPECT_NEAR(shares.at(238), c.u238 / 100, 1e-12) << c.element;
  }
  // LEU and HEU each have an element of that name of their own.
  EXPECT_NE(findOrBuildPresetMaterial(Material::Enriched_Uranium_LEU3_5)->GetElement(0),
            findOrBuildPresetMaterial(Material::Enriched_Uranium_HEU93)->GetElement(0));

  for (Material::Type type : {Material::Uranium_Carbide, Material::Uranium_Nitride}) {
    const G4Material* material = findOrBuildPresetMaterial(type);
    ASSERT_NE(material, nullptr);
    ASSERT_EQ(material->GetNumberOfElements(), 2u);
    // The vector is set for a material built from atom counts, and it must not be null before it
    // is indexed. Index 0 is uranium and index 1 its partner, one atom each.
    ASSERT_NE(material->GetAtomsVector(), nullptr);
    EXPECT_EQ(material->GetAtomsVector()[0], 1);
    EXPECT_EQ(material->GetAtomsVector()[1], 1);
    const G4Element* uranium = material->GetElement(0);
    EXPECT_EQ(uranium->GetName(), "Uranium");
    // Unlike the metals above, the compounds use uranium made of U-238 alone.
    ASSERT_EQ(uranium->GetNumberOfIsotopes(), 1u);
    EXPECT_EQ(uranium->GetIsotope(0)->GetN(), 238);
    const G4Element* partner = material->GetElement(1);
    ASSERT_EQ(partner->GetNumberOfIsotopes(), 1u);
    // GetN() is the number of nucleons: carbon-12 in the carbide, nitrogen-14 in the nitride.
    EXPECT_EQ(partner->GetIsotope(0)->GetN(), type == Material::Uranium_Carbide ? 12 : 14);
  }
}

TEST(PresetMaterialsTest, DatabaseMaterialsNeedNoRecipe)
{
  struct Case
  {
    Material::Type type;
    const char* name;
  };
  // The preset's own name can differ from the database name: vacuum is the very thin gas
  // G4_Galactic, and the scintillator is vinyltoluene plastic.
  const Case cases[] = {
    {Material::Air, "G4_AIR"},
    {Material::Vacuum, "G4_Galactic"},
    {Material::Muscle, "G4_MUSCLE_WITH_SUCROSE"},
    {Material::Lung, "G4_LUNG_ICRP"},
    {Material::Scintillator, "G4_PLASTIC_SC_VINYLTOLUENE"},
  };
  for (const Case& c : cases) {
    const G4Material* material = findOrBuildPresetMaterial(c.type);
    ASSERT_NE(material, nullptr) << c.name;
    EXPECT_EQ(material->GetName(), c.name);
  }
  // Neither value stands for a preset, so there is nothing to build and callers must expect
  // nullptr.
  EXPECT_EQ(findOrBuildPresetMaterial(Material::UserDefined), nullptr);
  EXPECT_EQ(findOrBuildPresetMaterial(Material::LastElement), nullptr);
}

TEST(PresetMaterialsTest, UraniumDioxideIsUraniumOxide)
{
  // This preset takes its material from the database and, unlike the carbide and the nitride,
  // carries a G4_ name.
  const G4Material* material = findOrBuildPresetMaterial(Material::Uranium_Dioxide);
  ASSERT_NE(material, nullptr);
  EXPECT_EQ(material->GetName(), "G4_URANIUM_OXIDE");
  EXPECT_NEAR(density(material), 10.96, 1e-9);
  const std::map<std::string, double> actual = fractions(material);
  // UO2 by mass: 2 x 15.999 / (238.029 + 2 x 15.999).
  EXPECT_NEAR(actual.at("O"), 0.1185, 1e-3);
  // The rest of the mass: 238.029 / 270.027 is about 0.8815.
  EXPECT_NEAR(actual.at("U"), 0.8815, 1e-3);
}

namespace {

// Keeps a full copy of the global runConfiguration during each test. TearDown() also runs after a
// failed assertion has left the test body early, so changed material settings do not leak into
// later tests.
class VolumeMaterialTest : public ::testing::Test
{
protected:
  void SetUp() override { m_saved = runConfiguration; }
  void TearDown() override { runConfiguration = m_saved; }

private:
  RunConfiguration m_saved;
};

QString definitionText(const QString& name, double density)
{
  // Gives a definition as compact JSON text, the form in which the configuration carries it. The
  // fractions 0.98 and 0.02 add up to 1.
  CustomMaterialDefinition definition;
  definition.name = name;
  definition.kind = CustomMaterialDefinition::Mixture;
  definition.density = density;
  definition.components = {{QStringLiteral("Fe"), 0.98}, {QStringLiteral("C"), 0.02}};
  return QString::fromUtf8(QJsonDocument(definition.toJson()).toJson(QJsonDocument::Compact));
}

} // namespace

TEST_F(VolumeMaterialTest, DetectorAndSceneObjectMaterials)
{
  runConfiguration.detectorMaterialType = Material::Tungsten;
  // buildDetectorMaterial() takes no argument and reads the global configuration, so the type has
  // to be set before the call.
  const G4Material* tungsten = buildDetectorMaterial();
  ASSERT_NE(tungsten, nullptr);
  EXPECT_EQ(tungsten->GetName(), "G4_W");

  ZTRObjectConfiguration block;
  block.materialType = Material::Depleted_Uranium;
  ZTRObjectConfiguration other;
  other.materialType = Material::Depleted_Uranium;
  // Objects of the same type share one kernel material, so equal pointers are expected and not
  // just equal properties.
  EXPECT_EQ(block.buildMaterial(), other.buildMaterial());
  EXPECT_EQ(block.buildMaterial(), findOrBuildPresetMaterial(Material::Depleted_Uranium));
}

TEST_F(VolumeMaterialTest, UserDefinedMaterialsComeWithTheirDefinition)
{
  // A restarted process: the library does not know the material yet, the
  // configuration carries its definition.
  runConfiguration.detectorMaterialType = Material::UserDefined;
  // Name and definition travel together: the definition says how to build the material, the name
  // which one to use.
  runConfiguration.detectorMaterialName = QStringLiteral("CarriedSteel");
  runConfiguration.customMaterialDefinitionJson = definitionText(QStringLiteral("CarriedSteel"), 7.85);
  const G4Material* steel = buildDetectorMaterial();
  ASSERT_NE(steel, nullptr);
  EXPECT_NEAR(density(steel), 7.85, 1e-12);
  // Building from the text also records the definition in the shared library. That is what lets
  // the next call work with the text cleared.
  EXPECT_EQ(MaterialLibrary::instance().definition(QStringLiteral("CarriedSteel")).kind,
            CustomMaterialDefinition::Mixture);

  // Known to the library: no definition needed.
  runConfiguration.customMaterialDefinitionJson.clear();
  EXPECT_EQ(buildDetectorMaterial(), steel);

  // The configured name decides, even when the definition builds another.
  ZTRObjectConfiguration object;
  object.materialType = Material::UserDefined;
  // materialName still has its default here. The definition is built and registered as a side
  // effect, yet the look-up by the configured name finds nothing.
  object.customMaterialDefinitionJson = definitionText(QStringLiteral("RegisteredOnly"), 7.0);
  EXPECT_EQ(object.buildMaterial(), nullptr);
  EXPECT_TRUE(MaterialLibrary::instance().customMaterialNames().contains(QStringLiteral("RegisteredOnly")));

  object.materialName = QStringLiteral("NoSuchMaterialAnywhere");
  // Text that cannot be parsed builds nothing, and the name is unknown too, so the result is
  // nullptr.
  object.customMaterialDefinitionJson = QStringLiteral("not json");
  EXPECT_EQ(object.buildMaterial(), nullptr);
}
