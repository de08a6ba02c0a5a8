/*
 * Pins the tables that turn configuration enumerations into file keys, display names, Geant4 names
 * and energy factors. The texts and numbers are written out as literals, so a change in a table
 * shows up here instead of being followed silently. Most lookups must also answer for LastElement
 * or for values outside the enumeration, and they do so with a fixed text; the conversion to
 * joules throws instead. The name of a user-defined particle comes from the global run
 * configuration, which its test saves and restores.
 */
#include "ConfigurationNames.h"
#include "RunConfiguration.h"

#include "G4Electron.hh"
#include "G4ParticleTable.hh"

#include <QMetaEnum>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Returns an empty string for a value without a key, since valueToKey() then gives null and a
// std::string must not be built from that.
template <typename Enum>
std::string keyOf(Enum value)
{
  const char* key = QMetaEnum::fromType<Enum>().valueToKey(value);
  return key ? key : "";
}

} // namespace

TEST(ConfigurationNamesTest, EnumerationKeysAreTheFileNames)
{
  // Spot checks across each enumeration: the key texts are the file format.
  EXPECT_EQ(keyOf(Beam::Cone), "Cone");
  EXPECT_EQ(keyOf(UnitScale::keV), "keV");
  EXPECT_EQ(keyOf(UnitScale::Joule), "Joule");
  EXPECT_EQ(keyOf(Particle::PionMinus), "PionMinus");
  EXPECT_EQ(keyOf(Particle::UserDefined), "UserDefined");
  EXPECT_EQ(keyOf(Material::Enriched_Uranium_LEU3_5), "Enriched_Uranium_LEU3_5");
  EXPECT_EQ(keyOf(Material::ICRU_SoftTissue), "ICRU_SoftTissue");
  EXPECT_EQ(keyOf(ZTRShape::Angled_Tube), "Angled_Tube");
  // These counts include LastElement where the enumeration has one: 4 beam keys stand for 3
  // selectable types, 25 particle keys for 24 and 41 material keys for 40. The 7 units have no
  // such end marker.
  EXPECT_EQ(QMetaEnum::fromType<Beam::Type>().keyCount(), 4);
  EXPECT_EQ(QMetaEnum::fromType<UnitScale::Type>().keyCount(), 7);
  EXPECT_EQ(QMetaEnum::fromType<Particle::Type>().keyCount(), 25);
  EXPECT_EQ(QMetaEnum::fromType<Material::Type>().keyCount(), 41);
  EXPECT_EQ(QMetaEnum::fromType<ZTRShape::Type>().keyCount(), 9);
}

TEST(ConfigurationNamesTest, SelectableListsLeaveOutLastElement)
{
  EXPECT_EQ(allBeamTypes(), (std::vector<Beam::Type>{Beam::Point, Beam::Box, Beam::Cone}));
  const std::vector<Particle::Type> particles = allParticleTypes();
  ASSERT_EQ(particles.size(), 24u);
  EXPECT_EQ(particles.front(), Particle::Gamma);
  EXPECT_EQ(particles.back(), Particle::UserDefined);
  const std::vector<Material::Type> materials = allMaterialTypes();
  ASSERT_EQ(materials.size(), 40u);
  // Position and enumeration value must agree, so the list has no gaps and keeps the order of the
  // enumeration.
  for (size_t i = 0; i < materials.size(); ++i)
    EXPECT_EQ(materials[i], static_cast<Material::Type>(i));
}

TEST(ConfigurationNamesTest, BeamNames)
{
  EXPECT_EQ(beamTypeName(Beam::Point), "Point");
  EXPECT_EQ(beamTypeName(Beam::Box), "Box");
  EXPECT_EQ(beamTypeName(Beam::Cone), "Cone");
  EXPECT_EQ(beamTypeName(Beam::LastElement), "Unknown");
  // A value below the range must be caught like one above it.
  EXPECT_EQ(beamTypeName(static_cast<Beam::Type>(-1)), "Unknown");
}

TEST(ConfigurationNamesTest, Units)
{
  struct Case
  {
    UnitScale::Type unit;
    const char* name;
    double toMeV;
  };
  // The factor for the joule is 1 divided by 1.602176634e-19, which gives electronvolts, and then
  // divided by 1e6. Comparisons are exact, so a rounded constant would fail.
  const Case cases[] = {
    {UnitScale::eV, "eV", 1e-6},     {UnitScale::keV, "keV", 0.001}, {UnitScale::MeV, "MeV", 1.0},
    {UnitScale::GeV, "GeV", 1000.0}, {UnitScale::TeV, "TeV", 1e6},   {UnitScale::PeV, "PeV", 1e9},
    {UnitScale::Joule, "J", 6241509074460.763},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(unitName(c.unit), c.name);
    EXPECT_EQ(unitScaleToMeV(c.unit), c.toMeV) << c.name;
  }
  EXPECT_EQ(unitScaleToMeV(UnitScale::keV) * 1000, 1.0);
}

// Floating-point products depend on their grouping. The value is first scaled to electronvolts and
// then multiplied by e; multiplying the two constants first could change the last bit and break
// the exact comparison.
TEST(ConfigurationNamesTest, EnergyToJoulesMultipliesInOrder)
{
  const double e = 1.602176634e-19;
  EXPECT_EQ(energyToJoules(UnitScale::eV, 3.0), 3.0 * e);
  EXPECT_EQ(energyToJoules(UnitScale::keV, 3.0), (3.0 * 1e3) * e);
  EXPECT_EQ(energyToJoules(UnitScale::MeV, 1.0), 1e6 * e);
  EXPECT_EQ(energyToJoules(UnitScale::PeV, 2.0), (2.0 * 1e15) * e);
  EXPECT_EQ(energyToJoules(UnitScale::Joule, 2.5), 2.5);
  try {
    // The seven units run from 0 to 6, so 7 is the first value outside.
    energyToJoules(static_cast<UnitScale::Type>(7), 1.0);
    FAIL() << "an unknown unit must throw";
  } catch (const std::invalid_argument& error) {
    EXPECT_STREQ(error.what(), "Unknown unit type for conversion.");
  }
}

TEST(ConfigurationNamesTest, ParticleTable)
{
  struct Case
  {
    Particle::Type type;
    const char* display;
    const char* g4;
  };
  // Ions have no particle name of their own here but a text of the form "ion Z A": carbon-12 has 6
  // protons and 12 nucleons and gives "ion 6 12".
  const Case cases[] = {
    {Particle::Gamma, "Gamma Ray", "gamma"},
    {Particle::Electron, "Electron", "e-"},
    {Particle::MuonPlus, "Muon Plus", "mu+"},
    {Particle::Deuteron, "Deuteron (Hydrogen-2)", "deuteron"},
    {Particle::PionPlus, "Pion Plus (\u03c0\u207a)", "pi+"},
    {Particle::KaonMinus, "Kaon Minus (K\u207b)", "kaon-"},
    {Particle::Carbon12, "Carbon-12", "ion 6 12"},
    {Particle::Uranium238, "Uranium-238", "ion 92 238"},
    {Particle::Gold197, "Gold-197", "ion 79 197"},
    {Particle::LastElement, "Unknown", "unknown"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(particleDisplayName(c.type), c.display);
    EXPECT_EQ(particleG4Name(c.type), c.g4) << c.display;
  }
  // The user-defined type has no fixed name, so it gives an empty text and not the "unknown" of
  // LastElement.
  EXPECT_EQ(particleG4Name(Particle::UserDefined), "");
}

// Just the prefix counts, with its space and in lower case. "ion " therefore passes without any
// numbers, and a caller still has to check what follows.
TEST(ConfigurationNamesTest, IonNames)
{
  EXPECT_TRUE(isIonName("ion 2 3"));
  EXPECT_TRUE(isIonName("ion "));
  EXPECT_FALSE(isIonName("ion"));
  EXPECT_FALSE(isIonName("Ion 2 3"));
  EXPECT_FALSE(isIonName("proton"));
}

TEST(ConfigurationNamesTest, UserDefinedParticleDisplayName)
{
  // The display name is read from this global, which other tests share, so the earlier value is
  // put back at the end.
  const QString saved = runConfiguration.particleSpecialType;
  struct Case
  {
    const char* special;
    const char* display;
  };
  const Case cases[] = {
    {"ion 6 12", "C12"},          // the kernel's ion name
    {"ion 6 12 3", "C12"},        // a charge after A is ignored
    {"ion 6", "ion 6"},           // no mass number: the text itself
    {"ion C 12", "ion C 12"},     // Z is no number
    {"Ion 6 12", "Ion 6 12"},
    {"pi+", "pi+"},
    {"", ""},
  };
  for (const Case& c : cases) {
    runConfiguration.particleSpecialType = QString::fromUtf8(c.special);
    EXPECT_EQ(particleDisplayName(Particle::UserDefined), c.display) << c.special;
  }
  runConfiguration.particleSpecialType = saved;
}

TEST(ConfigurationNamesTest, ParticleNameFromPdg)
{
  // Creates the electron and enters it in Geant4's particle table, where the lookup by PDG code
  // can then find it.
  G4Electron::ElectronDefinition();
  EXPECT_EQ(particleNameFromPdg(11, false), QStringLiteral("e\u207b (PDG 11)"));
  // The flag leaves out the code in brackets, for known and unknown particles alike.
  EXPECT_EQ(particleNameFromPdg(11, true), QStringLiteral("e\u207b"));
  EXPECT_EQ(particleNameFromPdg(987654, false), QStringLiteral("Unknown (PDG 987654)"));
  EXPECT_EQ(particleNameFromPdg(987654, true), QStringLiteral("Unknown"));
}

TEST(ConfigurationNamesTest, MaterialTable)
{
  struct Case
  {
    Material::Type type;
    const char* display;
    const char* nist;
  };
  // The second name cannot be derived from the first, and several do not carry the G4_ prefix.
  // UserDefined has a display name but no material behind it, so it shares "UNKNOWN" with the
  // values outside the range.
  const Case cases[] = {
    {Material::Air, "Air", "G4_AIR"},
    {Material::Lead, "Lead", "G4_Pb"},
    {Material::Platinum, "Platinum", "G4_Pt"},
    {Material::Enriched_Uranium_HEU93, "Enriched Uranium (HEU 93%)", "ENRICHED_URANIUM_HEU"},
    {Material::Uranium_Dioxide, "Uranium Dioxide (UO2)", "G4_URANIUM_OXIDE"},
    {Material::SodiumIodide, "NaI (Tl)", "NAITl"},
    {Material::Bone, "Bone (ICRP)", "BONE_ICRP"},
    {Material::Muscle, "Muscle (ICRP)", "G4_MUSCLE_WITH_SUCROSE"},
    {Material::Scintillator, "Plastic Scintillator", "G4_PLASTIC_SC_VINYLTOLUENE"},
    {Material::Vacuum, "High Vacuum", "G4_Galactic"},
    {Material::UserDefined, "User Defined", "UNKNOWN"},
    {Material::LastElement, "Unknown", "UNKNOWN"},
    {static_cast<Material::Type>(99), "Unknown", "UNKNOWN"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(materialDisplayName(c.type), c.display);
    EXPECT_EQ(materialNistName(c.type), c.nist) << c.display;
  }
}
