#include <gtest/gtest.h>

#include <sstream>

#include "CapturedOutput.hh"
#include "G4Element.hh"
#include "G4Material.hh"
#include "G4NistManager.hh"
#include "G4SystemOfUnits.hh"

namespace
{
// Returns the element object shared by the database, so pointers from separate calls can be
// compared.
G4Element* Nist(const char* symbol) { return G4NistManager::Instance()->FindOrBuildElement(symbol); }
}  // namespace

TEST(Material, FromAtomCounts)
{
  auto* water = new G4Material("TestWaterByAtoms", 1.0 * g / cm3, 2);
  // The type of the second argument picks the overload: an integer is a number of atoms, a
  // floating-point value a mass fraction. Writing 2.0 here would ask for something else.
  water->AddElement(Nist("H"), 2);
  water->AddElement(Nist("O"), 1);
  ASSERT_EQ(water->GetNumberOfElements(), 2u);
  const G4int* atoms = water->GetAtomsVector();
  ASSERT_NE(atoms, nullptr);
  EXPECT_EQ(atoms[0], 2);
  EXPECT_EQ(atoms[1], 1);
  const G4double aH = Nist("H")->GetA();
  const G4double aO = Nist("O")->GetA();
  // Atom counts are turned into mass fractions: hydrogen gets about 2.016 / 18.015 = 0.112 and
  // oxygen the remaining 0.888.
  EXPECT_NEAR(water->GetFractionVector()[0], 2 * aH / (2 * aH + aO), 1.e-12);
  EXPECT_NEAR(water->GetFractionVector()[1], aO / (2 * aH + aO), 1.e-12);
  // One molecule weighs about 18.015 / 6.022e23 = 2.99e-23 g, which is why the tolerance is so
  // small.
  EXPECT_NEAR(water->GetMassOfMolecule() / g, (2 * aH + aO) / (g / mole) / 6.02214076e23, 1.e-30);
  // The same numbers as the database's water, whose fractions are rounded.
  const G4Material* nistWater = G4NistManager::Instance()->FindOrBuildMaterial("G4_WATER");
  EXPECT_NEAR(water->GetElectronDensity() / nistWater->GetElectronDensity(), 1., 1.e-5);
  EXPECT_NEAR(water->GetRadlen() / nistWater->GetRadlen(), 1., 1.e-4);
  // Not from the database, so I follows Bragg additivity with the ICRU
  // binding corrections: close to the measured 75-78 eV.
  EXPECT_NEAR(water->GetIonisation()->GetMeanExcitationEnergy() / eV, 75.3, 0.5);
  // Undefined state: solid above the gas threshold.
  EXPECT_EQ(water->GetState(), kStateSolid);
  // Temperature and pressure were not given, so they take the normal values.
  EXPECT_DOUBLE_EQ(water->GetTemperature(), NTP_Temperature);
  EXPECT_DOUBLE_EQ(water->GetPressure(), 1. * atmosphere);
}

TEST(Material, FromMassFractionsAndMaterials)
{
  auto* tissue = new G4Material("TestTissue", 1.0 * g / cm3, 4);
  tissue->AddElement(Nist("H"), 0.101);
  tissue->AddElement(Nist("C"), 0.111);
  tissue->AddElement(Nist("N"), 0.026);
  tissue->AddElement(Nist("O"), 0.762);
  // A material made from mass fractions has no atom counts, and callers must be ready for the null
  // pointer.
  EXPECT_EQ(tissue->GetAtomsVector(), nullptr);
  EXPECT_NEAR(tissue->GetFractionVector()[3], 0.762, 1.e-12);

  // A mixture of materials merges their elements.
  G4Material* water = G4NistManager::Instance()->FindOrBuildMaterial("G4_WATER");
  auto* mix = new G4Material("TestWaterTissue", 1.0 * g / cm3, 2);
  mix->AddMaterial(water, 0.5);
  mix->AddMaterial(tissue, 0.5);
  // Water brings H and O, tissue H, C, N and O; the two they share are merged, which leaves four.
  ASSERT_EQ(mix->GetNumberOfElements(), 4u);
  EXPECT_EQ(mix->GetElement(0), water->GetElement(0));
  // Hydrogen comes from both parts: about 0.5 * 0.112 + 0.5 * 0.101 = 0.106.
  EXPECT_NEAR(mix->GetFractionVector()[0], 0.5 * water->GetFractionVector()[0] + 0.5 * 0.101, 1.e-12);
  // Elements keep the order in which they first appear (H, O, C, N), so index 2 is the carbon that
  // only the tissue has.
  EXPECT_NEAR(mix->GetFractionVector()[2], 0.5 * 0.111, 1.e-12);
}

TEST(Material, FractionsThatDoNotSumToOneAreScaledWithAWarning)
{
  CapturedOutput output;
  auto* m = new G4Material("TestShortFractions", 2.0 * g / cm3, 2);
  m->AddElement(Nist("Si"), 0.7);
  m->AddElement(Nist("O"), 0.2);
  // The fractions add up to 0.9, so silicon goes from 0.7 to about 0.778. The scaling happens once
  // the second of the two declared components is in.
  EXPECT_NEAR(m->GetFractionVector()[0], 0.7 / 0.9, 1.e-12);
  EXPECT_NE(output.err.find("TestShortFractions"), std::string::npos);
}

TEST(Material, RepeatedElementsAccumulate)
{
  // The 3 counts calls to AddElement, not distinct elements: hydrogen is added twice and still
  // uses up two of them.
  auto* m = new G4Material("TestRepeated", 1.0 * g / cm3, 3);
  m->AddElement(Nist("H"), 1);
  m->AddElement(Nist("O"), 1);
  m->AddElement(Nist("H"), 1);
  ASSERT_EQ(m->GetNumberOfElements(), 2u);
  EXPECT_EQ(m->GetAtomsVector()[0], 2);
}

TEST(Material, SingleElementMaterial)
{
  // The program's world: Z = 1, 1.01 g/mole at the universe mean density.
  CapturedOutput output;
  auto* vacuum = new G4Material("TestVacuum", 1., 1.01 * g / mole, 1.e-25 * g / cm3, kStateGas,
                                2.73 * kelvin, 3.e-18 * pascal);
  // A density exactly at the lower limit is accepted without a warning; only values below it are
  // raised, as for TestThin.
  EXPECT_EQ(output.err, "");
  EXPECT_DOUBLE_EQ(vacuum->GetZ(), 1.);
  EXPECT_DOUBLE_EQ(vacuum->GetA(), 1.01 * g / mole);
  EXPECT_EQ(vacuum->GetAtomsVector()[0], 1);
  // Built from Z and A alone, the material makes its own element and gives it its own name.
  EXPECT_EQ(vacuum->GetElement(0)->GetName(), "TestVacuum");
  EXPECT_DOUBLE_EQ(vacuum->GetTemperature(), 2.73 * kelvin);
  // About 63 g/cm2 for hydrogen divided by 1e-25 g/cm3 gives some 6e24 m, well above this bound.
  EXPECT_GT(vacuum->GetRadlen(), 1.e20 * m);
  EXPECT_NEAR(vacuum->GetIonisation()->GetMeanExcitationEnergy() / eV, 19.2, 1.e-9);
  // Below the universe density: refused, raised to it, and said.
  auto* thin = new G4Material("TestThin", 1., 1.01 * g / mole, 1.e-30 * g / cm3);
  EXPECT_DOUBLE_EQ(thin->GetDensity(), universe_mean_density);
  // No state was given, so the low density makes it a gas.
  EXPECT_EQ(thin->GetState(), kStateGas);
  EXPECT_NE(output.err.find("TestThin"), std::string::npos);
}

TEST(Material, FromBaseWithNewDensity)
{
  G4Material* lead = G4NistManager::Instance()->FindOrBuildMaterial("G4_Pb");
  auto* light = new G4Material("TestLightLead", 5.0 * g / cm3, lead);
  auto* lighter = new G4Material("TestLighterLead", 1.0 * g / cm3, light, kStateLiquid);
  EXPECT_EQ(light->GetBaseMaterial(), lead);
  // A base that itself has a base is followed to its root, so this is the database's lead and not
  // TestLightLead.
  EXPECT_EQ(lighter->GetBaseMaterial(), lead);
  EXPECT_EQ(lighter->GetState(), kStateLiquid);
  EXPECT_DOUBLE_EQ(light->GetDensity(), 5.0 * g / cm3);
  EXPECT_EQ(light->GetElement(0), lead->GetElement(0));
  // The radiation length grows as the density falls: 11.35 / 5.0 makes it 2.27 times that of lead.
  EXPECT_NEAR(light->GetRadlen(), lead->GetRadlen() * lead->GetDensity() / light->GetDensity(),
              1.e-9 * light->GetRadlen());
  EXPECT_DOUBLE_EQ(light->GetIonisation()->GetMeanExcitationEnergy(), 823. * eV);
  // The density effect follows the new density.
  EXPECT_LT(light->GetIonisation()->GetPlasmaEnergy(), lead->GetIonisation()->GetPlasmaEnergy());
}

TEST(Material, MisuseIsAFatalError)
{
  CapturedOutput output;
  G4Material* water = G4NistManager::Instance()->FindOrBuildMaterial("G4_WATER");
  // Z and A are defined only for a material of one element, and water has two.
  EXPECT_THROW(water->GetZ(), G4FatalException);
  EXPECT_THROW(water->GetA(), G4FatalException);
  // Valid indices for water are 0 and 1.
  EXPECT_THROW(water->GetElement(2), G4FatalException);

  auto* mixed = new G4Material("TestMixed", 1.0 * g / cm3, 2);
  mixed->AddElement(Nist("H"), 2);
  // Hydrogen went in by atom count, so oxygen cannot follow by mass fraction.
  EXPECT_THROW(mixed->AddElement(Nist("O"), 0.5), G4FatalException);

  auto* full = new G4Material("TestFull", 1.0 * g / cm3, 1);
  full->AddElement(Nist("H"), 1);
  // The single declared component is already there.
  EXPECT_THROW(full->AddElement(Nist("O"), 1), G4FatalException);

  auto* bad = new G4Material("TestBad", 1.0 * g / cm3, 2);
  // An integer 0 is a count of no atoms; the two calls after it are mass fractions outside the
  // range 0 to 1.
  EXPECT_THROW(bad->AddElement(Nist("H"), 0), G4FatalException);
  EXPECT_THROW(bad->AddElement(Nist("H"), -0.1), G4FatalException);
  EXPECT_THROW(bad->AddElement(Nist("H"), 1.5), G4FatalException);
  EXPECT_THROW(bad->AddElementByNumberOfAtoms(nullptr, 1), G4FatalException);

  auto* zero = new G4Material("TestZeroFractions", 1.0 * g / cm3, 1);
  // A sum of zero cannot be scaled to one.
  EXPECT_THROW(zero->AddElement(Nist("H"), 0.0), G4FatalException);

  EXPECT_THROW(G4Material("TestNoComponents", 1.0 * g / cm3, 0), G4FatalException);
  // The cast selects the constructor that takes a base material, here with a null base.
  EXPECT_THROW(G4Material("TestNoBase", 1.0 * g / cm3, static_cast<const G4Material*>(nullptr)),
               G4FatalException);
}

TEST(Material, TableAndLookup)
{
  const size_t before = G4Material::GetNumberOfMaterials();
  auto* first = new G4Material("TestLookup", 1.0 * g / cm3, 1);
  first->AddElement(Nist("C"), 1);
  EXPECT_EQ(G4Material::GetNumberOfMaterials(), before + 1);
  EXPECT_EQ(first->GetIndex(), before);
  EXPECT_EQ((*G4Material::GetMaterialTable())[before], first);
  EXPECT_EQ(G4Material::GetMaterial("TestLookup"), first);

  // A second material of the same name: lookups keep finding the first.
  auto* second = new G4Material("TestLookup", 2.0 * g / cm3, first);
  // The name leads to the first material, so the second can be reached only by its pointer or its
  // index.
  EXPECT_EQ(G4Material::GetMaterial("TestLookup"), first);
  EXPECT_EQ(second->GetIndex(), before + 1);

  CapturedOutput output;
  EXPECT_EQ(G4Material::GetMaterial("TestNobodyHasThis", false), nullptr);
  EXPECT_EQ(output.out, "");
  EXPECT_EQ(G4Material::GetMaterial("TestNobodyHasThis"), nullptr);
  EXPECT_NE(output.out.find("TestNobodyHasThis"), std::string::npos);
}

TEST(Material, StreamOutputAndFormula)
{
  G4Material* water = G4NistManager::Instance()->FindOrBuildMaterial("G4_WATER");
  std::ostringstream text;
  text << water;
  EXPECT_NE(text.str().find("G4_WATER"), std::string::npos);
  EXPECT_NE(text.str().find("1.000 g/cm3"), std::string::npos);
  EXPECT_NE(text.str().find("78.000 eV"), std::string::npos);
  EXPECT_NE(text.str().find("ElmMassFraction"), std::string::npos);
  // The formula is set on a derived material, so the database's water, which other tests use,
  // stays as it was.
  auto* named = new G4Material("TestFormula", 1.0 * g / cm3, water);
  named->SetChemicalFormula("H_2O");
  EXPECT_EQ(named->GetChemicalFormula(), "H_2O");
}

TEST(Material, DensityEffectParameters)
{
  // Sternheimer's general formulas for water (I = 78 eV, plasma energy 21.5 eV).
  const G4IonisParamMat* water =
    G4NistManager::Instance()->FindOrBuildMaterial("G4_WATER")->GetIonisation();
  EXPECT_NEAR(water->GetPlasmaEnergy() / eV, 21.47, 0.02);
  // The value is about 3.58; both C and the plasma energy follow from the electron density and I.
  EXPECT_NEAR(water->GetCdensity(), 1. + 2. * std::log(78. / 21.469), 0.01);
  EXPECT_DOUBLE_EQ(water->GetX1density(), 2.0);
  EXPECT_DOUBLE_EQ(water->GetMdensity(), 3.0);
  // Gases take the gas branch of the formulas.
  const G4IonisParamMat* air =
    G4NistManager::Instance()->FindOrBuildMaterial("G4_AIR")->GetIonisation();
  EXPECT_GE(air->GetX1density(), 4.0);
  EXPECT_GT(air->GetCdensity(), 10.);
}

TEST(Material, DensityCorrectionFromTheAtomicShells)
{
  // Water is an insulator: no correction below its threshold, then a rise
  // that comes down onto 2 ln10 X - Cbar from above, with no step on the way.
  G4Material* water = G4NistManager::Instance()->FindOrBuildMaterial("G4_WATER");
  const G4IonisParamMat* ionisation = water->GetIonisation();
  const G4double twoLn10 = 2. * std::log(10.);
  EXPECT_EQ(ionisation->DensityCorrection(-0.5), 0.);
  G4double last = 0.;
  for (G4double x = -1.; x < 6.; x += 0.0137) {
    const G4double delta = ionisation->DensityCorrection(x);
    // The correction may never fall as x grows, and the next check keeps it on or above its
    // high-energy limit.
    EXPECT_GE(delta, last - 1e-12) << x;
    EXPECT_GE(delta, twoLn10 * x - ionisation->GetCdensity() - 1e-9) << x;
    // The steepest regular rise is the slope of the limit, 4.605 * 0.0137 = 0.063 per step, so
    // 0.08 lets that pass and catches a jump.
    EXPECT_LT(delta - last, 0.08) << x;
    last = delta;
  }
  // At x = 4 the limit has been reached: about 18.42 - 3.58 = 14.84.
  EXPECT_NEAR(ionisation->DensityCorrection(4.), twoLn10 * 4. - ionisation->GetCdensity(), 1e-4);
  // The shell structure sets in earlier than the general formulas say: at
  // 1-10 MeV electron energies the correction is some 0.2-0.3 larger.
  for (G4double x : {0.5, 1.0, 1.3}) {
    // This is the general formula between its lower and upper limits in x; the exponent 3 is the
    // value of m found for water in the test above.
    const G4double general = twoLn10 * x - ionisation->GetCdensity() +
                             ionisation->GetAdensity() * std::pow(ionisation->GetX1density() - x, 3.);
    EXPECT_GT(ionisation->DensityCorrection(x), general + 0.1) << x;
  }
  // Parameters set by hand take over from the shells.
  auto* copy = new G4Material("TestDensityEffect", 1.0 * g / cm3, water);
  // The arguments are C, m, a, x0, x1 and the correction at x0.
  copy->GetIonisation()->SetDensityEffectParameters(3.5, 3.5, 0.09, 0.24, 2.8, 0.);
  // 0.2 lies below x0 = 0.24, and the last argument gives no correction there.
  EXPECT_EQ(copy->GetIonisation()->DensityCorrection(0.2), 0.);
  // Between x0 and x1 the formula applies with x1 - x = 2.8 - 1 = 1.8, which gives about 1.81.
  EXPECT_NEAR(copy->GetIonisation()->DensityCorrection(1.),
              twoLn10 - 3.5 + 0.09 * std::pow(1.8, 3.5), 1e-12);
}

TEST(Material, MetalsHaveFreeValenceElectrons)
{
  // Free electrons answer a field of any frequency, so a metal's correction
  // has no threshold; the same atoms in an oxide are bound and it has one.
  // At a few keV the correction is still tiny either way.
  const G4double x = -1.5;  // electrons of about 0.3 keV
  // x is log10(beta gamma), so -1.5 means beta gamma of about 0.032, far below the threshold of an
  // insulator.
  for (const char* metal : {"G4_Al", "G4_Pb", "G4_Cu"}) {
    const G4double delta =
      G4NistManager::Instance()->FindOrBuildMaterial(metal)->GetIonisation()->DensityCorrection(x);
    EXPECT_GT(delta, 0.) << metal;
    EXPECT_LT(delta, 1e-3) << metal;
  }
  for (const char* oxide : {"G4_ALUMINUM_OXIDE", "G4_LEAD_OXIDE"}) {
    EXPECT_EQ(
      G4NistManager::Instance()->FindOrBuildMaterial(oxide)->GetIonisation()->DensityCorrection(x),
      0.)
      << oxide;
  }
}

TEST(Material, SettingTheMeanExcitationEnergy)
{
  auto* m = new G4Material("TestSetI", 1.0 * g / cm3, G4NistManager::Instance()->FindOrBuildMaterial("G4_WATER"));
  const G4double c = m->GetIonisation()->GetCdensity();
  // Set on a derived material, which has its own ionisation parameters, so the shared water keeps
  // its 78 eV.
  m->GetIonisation()->SetMeanExcitationEnergy(75. * eV);
  EXPECT_DOUBLE_EQ(m->GetIonisation()->GetMeanExcitationEnergy(), 75. * eV);
  EXPECT_NEAR(m->GetIonisation()->GetLogMeanExcEnergy(), std::log(75. * eV), 1.e-12);
  EXPECT_LT(m->GetIonisation()->GetCdensity(), c);
}

TEST(Material, BraggAdditivityReproducesMeasuredMeanExcitationEnergies)
{
  // Materials outside the database, against the measured values (ICRU 37).
  const struct
  {
    const char* name;
    const char* first;
    G4int n1;
    const char* second;
    G4int n2;
    G4double density;  // g/cm3
    G4State state;
    G4double expected;  // eV
    // In eV like the expected value, and set for each case: caesium iodide is allowed 10 eV,
    // methane only 0.5.
    G4double tolerance;
  } cases[] = {
    {"TestBraggNaI", "Na", 1, "I", 1, 3.667, kStateSolid, 452.0, 2.0},
    {"TestBraggMethane", "C", 1, "H", 4, 6.67151e-4, kStateGas, 41.7, 0.5},
    {"TestBraggCsI", "Cs", 1, "I", 1, 4.51, kStateSolid, 553.1, 10.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto* m = new G4Material(c.name, c.density * g / cm3, 2, c.state);
    // n1 and n2 are integers, so they are taken as atom counts: methane is one C and four H.
    m->AddElement(Nist(c.first), c.n1);
    m->AddElement(Nist(c.second), c.n2);
    EXPECT_NEAR(m->GetIonisation()->GetMeanExcitationEnergy() / eV, c.expected, c.tolerance);
  }
}
