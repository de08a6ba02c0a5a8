/*
 * Tests the NIST database behind G4NistManager: the materials and elements it builds on request,
 * its lookups and its printed listings. Densities, mean excitation energies, radiation lengths and
 * atom densities are compared with reference numbers, and every listed material is built once to
 * check that it is consistent and prints nothing. Built materials are kept in the table shared by
 * the process, so a second request returns the same object and a material made elsewhere is found
 * by its name. Unknown names give null instead of an exception.
 */
#include <gtest/gtest.h>

#include <set>

#include "CapturedOutput.hh"
#include "G4Material.hh"
#include "G4NistManager.hh"
#include "G4SystemOfUnits.hh"

namespace
{
G4Material* Nist(const char* name)
{
  return G4NistManager::Instance()->FindOrBuildMaterial(name);
}

// One row of expected values, in plain numbers; the test divides by the unit before it compares.
struct Reference
{
  const char* name;
  G4double density;        // g/cm3
  G4double meanExcitation; // eV
  G4State state;
};
}  // namespace

TEST(NistDatabase, DensitiesMeanExcitationEnergiesAndStates)
{
  const Reference cases[] = {
    {"G4_WATER", 1.0, 78.0, kStateLiquid},
    {"G4_AIR", 0.00120479, 85.7, kStateGas},
    {"G4_SODIUM_IODIDE", 3.667, 452.0, kStateSolid},
    {"G4_Pb", 11.35, 823.0, kStateSolid},
    {"G4_Si", 2.33, 173.0, kStateSolid},
    {"G4_H", 8.3748e-05, 19.2, kStateGas},
    {"G4_U", 18.95, 890.0, kStateSolid},
    {"G4_Cf", 10.0, 966.0, kStateSolid},
    {"G4_BGO", 7.13, 534.1, kStateSolid},
    {"G4_lAr", 1.396, 188.0, kStateLiquid},
    {"G4_Galactic", 1.e-25, 21.8, kStateGas},
  };
  for (const Reference& c : cases) {
    SCOPED_TRACE(c.name);
    const G4Material* material = Nist(c.name);
    ASSERT_NE(material, nullptr);
    // The tolerance is relative because the densities run from 1e-25 to 18.95 g/cm3; an absolute
    // one would accept nearly anything for G4_Galactic.
    EXPECT_NEAR(material->GetDensity() / (g / cm3), c.density, 1.e-9 * c.density);
    EXPECT_NEAR(material->GetIonisation()->GetMeanExcitationEnergy() / eV, c.meanExcitation, 1.e-9);
    EXPECT_EQ(material->GetState(), c.state);
  }
}

TEST(NistDatabase, RadiationLengthsMatchPublishedValues)
{
  // Particle Data Group tables, in g/cm2.
  const std::pair<const char*, G4double> cases[] = {
    {"G4_WATER", 36.08}, {"G4_Pb", 6.37}, {"G4_Si", 21.82}, {"G4_SODIUM_IODIDE", 9.49},
    {"G4_AIR", 36.62}, {"G4_Cu", 12.86}, {"G4_H", 63.04}};
  for (const auto& [name, x0] : cases) {
    SCOPED_TRACE(name);
    const G4Material* material = Nist(name);
    ASSERT_NE(material, nullptr);
    // GetRadlen gives a length, and multiplying by the density turns it into the mass per area of
    // the tables.
    const G4double computed = material->GetRadlen() * material->GetDensity() / (g / cm2);
    // One per cent leaves lead a margin of about 0.06 g/cm2.
    EXPECT_NEAR(computed, x0, 0.01 * x0);
  }
}

TEST(NistDatabase, ElectronAndAtomDensities)
{
  const G4Material* water = Nist("G4_WATER");
  // Ten electrons per molecule: 10 * 6.022e23 / 18.015 = 3.343e23 per cm3.
  EXPECT_NEAR(water->GetElectronDensity() * cm3, 3.343e23, 0.001 * 3.343e23);
  EXPECT_DOUBLE_EQ(water->GetElectronDensity(), water->GetTotNbOfElectPerVolume());
  // Two hydrogen atoms per oxygen atom, within the rounding of the mass fractions.
  const G4double* atoms = water->GetVecNbOfAtomsPerVolume();
  ASSERT_EQ(water->GetNumberOfElements(), 2u);
  EXPECT_NEAR(atoms[0] / atoms[1], 2.0, 1.e-4);
  EXPECT_DOUBLE_EQ(water->GetTotNbOfAtomsPerVolume(), atoms[0] + atoms[1]);
  // Lead: 3.30e22 atoms per cm3.
  EXPECT_NEAR(Nist("G4_Pb")->GetTotNbOfAtomsPerVolume() * cm3, 3.299e22, 0.002 * 3.299e22);
}

TEST(NistDatabase, NuclearInteractionLengthIsTheA13Estimate)
{
  // 35 g/cm2 A^(1/3) lies within a few per cent of the measured value for
  // heavy elements (lead: 199.6 g/cm2).
  const G4Material* lead = Nist("G4_Pb");
  // The estimate is 35 * 207.2^(1/3), about 207 g/cm2 and so nearly 4 per cent above the measured
  // value, inside the 5 per cent allowed.
  EXPECT_NEAR(lead->GetNuclearInterLength() * lead->GetDensity() / (g / cm2), 199.6, 0.05 * 199.6);
  const G4Material* water = Nist("G4_WATER");
  // These are lengths, not masses per area: lead's is only about 18 cm because of its density.
  EXPECT_GT(water->GetNuclearInterLength(), lead->GetNuclearInterLength());
}

TEST(NistDatabase, EveryListedMaterialBuildsCleanly)
{
  G4NistManager* nist = G4NistManager::Instance();
  const auto& names = nist->GetNistMaterialNames();
  // 98 elements and at least 180 further materials; a lower bound, so the list may grow.
  EXPECT_GE(names.size(), 98u + 180u);
  // A set drops duplicates, so equal sizes mean that no name is listed twice.
  EXPECT_EQ(std::set<G4String>(names.begin(), names.end()).size(), names.size());
  // One capture spans the whole loop, and a warning from the build of any material fails the
  // checks at the end.
  CapturedOutput output;
  for (const G4String& name : names) {
    SCOPED_TRACE(name);
    G4Material* material = nist->FindOrBuildMaterial(name);
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->GetName(), name);
    // The second request must find the material just built and not make another of the same name.
    EXPECT_EQ(nist->FindOrBuildMaterial(name), material);
    EXPECT_GT(material->GetDensity(), 0.);
    EXPECT_GT(material->GetRadlen(), 0.);
    EXPECT_GT(material->GetIonisation()->GetMeanExcitationEnergy(), 0.);
    G4double sum = 0.;
    for (size_t i = 0; i < material->GetNumberOfElements(); ++i) sum += material->GetFractionVector()[i];
    EXPECT_NEAR(sum, 1.0, 1.e-12);
  }
  EXPECT_EQ(output.out, "");
  EXPECT_EQ(output.err, "");
}

TEST(NistDatabase, NamesTheProgramAsksFor)
{
  // Only the existence of these names is checked here; the values of some of them are covered by
  // the tests above.
  for (const char* name :
       {"G4_WATER", "G4_AIR", "G4_SODIUM_IODIDE", "G4_BGO", "G4_PLASTIC_SC_VINYLTOLUENE",
        "G4_MUSCLE_WITH_SUCROSE", "G4_LUNG_ICRP", "G4_CONCRETE", "G4_POLYETHYLENE",
        "G4_GRAPHITE", "G4_BORON_CARBIDE", "G4_GALLIUM_ARSENIDE", "G4_MYLAR", "G4_KAPTON",
        "G4_URANIUM_OXIDE", "G4_Galactic", "G4_lAr", "G4_PbWO4",
        "G4_STAINLESS-STEEL", "G4_Al", "G4_Fe", "G4_Cu", "G4_W", "G4_Au", "G4_Ag", "G4_Pt",
        "G4_Ge", "G4_C", "G4_He", "G4_N", "G4_O"}) {
    EXPECT_NE(Nist(name), nullptr) << name;
  }
  // Uranium dioxide goes by its NIST name only.
  EXPECT_EQ(G4NistManager::Instance()->FindOrBuildMaterial("G4_UO2"), nullptr);
  // Element names are the symbols, as the material report shows them.
  EXPECT_EQ(Nist("G4_Pb")->GetElement(0)->GetName(), "Pb");
}

TEST(NistDatabase, UnknownNamesGiveNullAndWarnOnlyWhenAsked)
{
  G4NistManager* nist = G4NistManager::Instance();
  CapturedOutput output;
  EXPECT_EQ(nist->FindOrBuildMaterial("G4_NO_SUCH_THING"), nullptr);
  EXPECT_EQ(output.out, "");
  // The third argument asks for the warning, which is off by default.
  EXPECT_EQ(nist->FindOrBuildMaterial("G4_NO_SUCH_THING", true, true), nullptr);
  EXPECT_NE(output.out.find("G4_NO_SUCH_THING"), std::string::npos);
  EXPECT_EQ(nist->FindOrBuildMaterial(""), nullptr);
  EXPECT_EQ(nist->FindOrBuildElement("Xx"), nullptr);
  EXPECT_EQ(nist->FindOrBuildElement(0), nullptr);
  // Z runs from 1 to 98, so 0 and 99 are the nearest values outside the range.
  EXPECT_EQ(nist->FindOrBuildElement(99), nullptr);
  // Zero stands for an unknown symbol, as no element has that Z.
  EXPECT_EQ(nist->GetZ("Xx"), 0);
  EXPECT_EQ(nist->BuildMaterialWithNewDensity("NoBase", "G4_NO_SUCH_THING", 1. * g / cm3), nullptr);
  // A build that fails for want of its base must not leave a material of the new name in the
  // table.
  EXPECT_EQ(G4Material::GetMaterial("NoBase", false), nullptr);
}

TEST(NistDatabase, ExistingMaterialsOfTheTableComeFirst)
{
  // A material built elsewhere under a name is what the database returns for it.
  auto* own = new G4Material("NIST_TEST_OWN", 1., 1.008 * g / mole, 0.1 * g / cm3);
  EXPECT_EQ(G4NistManager::Instance()->FindOrBuildMaterial("NIST_TEST_OWN"), own);
  // FindMaterial looks the name up without building, and must agree with the call above.
  EXPECT_EQ(G4NistManager::Instance()->FindMaterial("NIST_TEST_OWN"), own);
}

TEST(NistDatabase, MaterialWithNewDensityKeepsTheComposition)
{
  G4NistManager* nist = G4NistManager::Instance();
  G4Material* base = nist->FindOrBuildMaterial("G4_BORON_CARBIDE");
  G4Material* light = nist->BuildMaterialWithNewDensity("Boron2", "G4_BORON_CARBIDE", 1.2 * g / cm3,
                                                        NTP_Temperature, 1. * atmosphere);
  ASSERT_NE(light, nullptr);
  EXPECT_EQ(light->GetName(), "Boron2");
  EXPECT_DOUBLE_EQ(light->GetDensity(), 1.2 * g / cm3);
  EXPECT_EQ(light->GetBaseMaterial(), base);
  EXPECT_EQ(light->GetState(), base->GetState());
  ASSERT_EQ(light->GetNumberOfElements(), base->GetNumberOfElements());
  for (size_t i = 0; i < base->GetNumberOfElements(); ++i) {
    // The elements are the same objects as those of the base, not copies.
    EXPECT_EQ(light->GetElement(static_cast<G4int>(i)), base->GetElement(static_cast<G4int>(i)));
    EXPECT_DOUBLE_EQ(light->GetFractionVector()[i], base->GetFractionVector()[i]);
  }
  EXPECT_DOUBLE_EQ(light->GetIonisation()->GetMeanExcitationEnergy(),
                   base->GetIonisation()->GetMeanExcitationEnergy());
  // Radiation length scales with the inverse density.
  EXPECT_NEAR(light->GetRadlen() * light->GetDensity(), base->GetRadlen() * base->GetDensity(),
              1.e-9 * base->GetRadlen() * base->GetDensity());
  // Asking again returns the material already made.
  EXPECT_EQ(nist->BuildMaterialWithNewDensity("Boron2", "G4_BORON_CARBIDE", 2. * g / cm3), light);
}

TEST(NistDatabase, ElementData)
{
  G4NistManager* nist = G4NistManager::Instance();
  // The names are in order of Z, from hydrogen at the front to californium (98) at the back.
  EXPECT_EQ(nist->GetNistElementNames().size(), 98u);
  EXPECT_EQ(nist->GetNistElementNames().front(), "H");
  EXPECT_EQ(nist->GetNistElementNames().back(), "Cf");
  EXPECT_EQ(nist->GetZ("Lu"), 71);
  EXPECT_NEAR(nist->GetAtomicMassAmu(82), 207.2, 0.01);
  EXPECT_NEAR(nist->GetMeanIonisationEnergy(14) / eV, 173.0, 1.e-9);
  // Abundances are fractions, not per cent: U-235 makes up about 0.7 per cent of natural uranium.
  EXPECT_NEAR(nist->GetIsotopeAbundance(92, 235), 0.0072, 0.0001);
  // An isotope that is not part of the natural mixture has abundance zero.
  EXPECT_EQ(nist->GetIsotopeAbundance(92, 233), 0.);
  // Tabulated and extrapolated isotope masses (u): U-238 and the non-natural Co-60.
  EXPECT_NEAR(nist->GetAtomicMass(92, 238) / amu_c2, 238.0508, 1.e-4);
  // The tolerance is fifty times wider than for U-238, as this mass is extrapolated.
  EXPECT_NEAR(nist->GetAtomicMass(27, 60) / amu_c2, 59.9338, 0.005);

  G4Element* iron = nist->FindOrBuildElement("Fe");
  ASSERT_NE(iron, nullptr);
  // Symbol and Z must lead to the same object, not to two irons.
  EXPECT_EQ(nist->FindOrBuildElement(26), iron);
  EXPECT_EQ(iron->GetSymbol(), "Fe");
  EXPECT_EQ(iron->GetZasInt(), 26);
  EXPECT_NEAR(iron->GetA() / (g / mole), 55.845, 0.001);
}

TEST(NistDatabase, ListingsForTheMaterialCommands)
{
  G4NistManager* nist = G4NistManager::Instance();
  {
    // Each block has its own capture, which starts empty and ends before the next one begins.
    CapturedOutput output;
    nist->ListMaterials("compound");
    EXPECT_NE(output.out.find("G4_WATER"), std::string::npos);
    // The space after the name matters: without it the search would also hit longer names such as
    // G4_PbWO4.
    EXPECT_EQ(output.out.find("G4_Pb "), std::string::npos);
  }
  {
    CapturedOutput output;
    nist->ListMaterials("all");
    for (const char* name : {"G4_Pb", "G4_WATER", "G4_lAr", "G4_KEVLAR", "G4_CYTOSINE"}) {
      EXPECT_NE(output.out.find(name), std::string::npos) << name;
    }
  }
  {
    CapturedOutput output;
    nist->PrintElement("Pb");
    // An element can be asked for by symbol or by Z, and 1 must print hydrogen.
    nist->PrintElement(1);
    EXPECT_NE(output.out.find("<Pb>"), std::string::npos);
    EXPECT_NE(output.out.find("<H>"), std::string::npos);
  }
}
