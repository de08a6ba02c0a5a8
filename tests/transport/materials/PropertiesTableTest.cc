/*
 * Exercises the material properties table, which maps key names to energy-dependent vectors and to
 * plain constants. The tests fill a fresh table and read it back by key, by index or through the
 * vector pointer, covering interpolation, refused keys, malformed data and inverse lookup. Fatal
 * errors arrive as G4FatalException, so a test can check them and go on. The last test attaches
 * tables to a material from the shared NIST manager, and therefore has to detach and delete them
 * itself.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "CapturedOutput.hh"
#include "G4Material.hh"
#include "G4MaterialPropertiesTable.hh"
#include "G4NistManager.hh"
#include "G4SystemOfUnits.hh"

TEST(PropertiesTable, VectorsInterpolateLinearlyAndHoldTheirEnds)
{
  G4MaterialPropertiesTable table;
  const std::vector<G4double> energies = {2.0 * eV, 3.0 * eV, 3.5 * eV, 4.0 * eV};
  const std::vector<G4double> lengths = {5000. * mm, 5000. * mm, 4000. * mm, 3000. * mm};
  // The first flag refuses unknown keys; the second leaves spline interpolation off, which the
  // straight-line values below depend on.
  G4MaterialPropertyVector* abs = table.AddProperty("ABSLENGTH", energies, lengths, false, false);
  ASSERT_NE(abs, nullptr);
  EXPECT_EQ(table.GetProperty("ABSLENGTH"), abs);
  EXPECT_EQ(abs->GetVectorLength(), 4u);
  EXPECT_DOUBLE_EQ(abs->GetMinEnergy(), 2.0 * eV);
  EXPECT_DOUBLE_EQ(abs->GetMaxEnergy(), 4.0 * eV);
  EXPECT_DOUBLE_EQ(abs->Energy(2), 3.5 * eV);
  EXPECT_DOUBLE_EQ((*abs)[3], 3000. * mm);
  // At 3.25 eV, halfway between 3.0 and 3.5, the value is halfway between 5000 and 4000 mm, so
  // 4500. The rows at 1.0 and 9.0 eV lie outside the vector and get its end values, 5000 and 3000.
  const struct
  {
    G4double energy, value;
  } cases[] = {{2.0, 5000.}, {2.5, 5000.}, {3.25, 4500.}, {3.75, 3500.}, {4.0, 3000.},
               {1.0, 5000.}, {9.0, 3000.}};
  // The hint carries the bin from one lookup to the next. The energies jump from 4.0 down to 1.0
  // and up to 9.0, so a stale bin must not change the result.
  size_t hint = 0;
  for (const auto& c : cases) {
    EXPECT_NEAR(abs->Value(c.energy * eV), c.value * mm, 1.e-9) << c.energy;
    EXPECT_NEAR(abs->Value(c.energy * eV, hint), c.value * mm, 1.e-9) << c.energy;
  }
  // The array form, as older code writes it.
  G4double e[] = {2.0 * eV, 4.0 * eV};
  G4double n[] = {1.0, 1.0};
  table.AddProperty("RINDEX", e, n, 2);
  EXPECT_DOUBLE_EQ(table.GetProperty("RINDEX")->Value(3.0 * eV), 1.0);
  // Absent keys give null.
  EXPECT_EQ(table.GetProperty("RAYLEIGH"), nullptr);
  EXPECT_EQ(table.GetProperty("NOT_A_KEY"), nullptr);
}

TEST(PropertiesTable, ConstantsAndIndexes)
{
  G4MaterialPropertiesTable table;
  table.AddConstProperty("SCINTILLATIONYIELD", 10000. / MeV);
  table.AddConstProperty("RESOLUTIONSCALE", 1.0);
  EXPECT_TRUE(table.ConstPropertyExists("SCINTILLATIONYIELD"));
  EXPECT_FALSE(table.ConstPropertyExists("SCINTILLATIONTIMECONSTANT1"));
  EXPECT_FALSE(table.ConstPropertyExists("NOT_A_KEY"));
  EXPECT_DOUBLE_EQ(table.GetConstProperty("SCINTILLATIONYIELD"), 10000. / MeV);
  const G4int index = table.GetConstPropertyIndex("RESOLUTIONSCALE");
  // Stops here on failure, because a negative index must not reach the lookup below.
  ASSERT_GE(index, 0);
  EXPECT_DOUBLE_EQ(table.GetConstProperty(index), 1.0);
  EXPECT_EQ(table.GetPropertyIndex("NOT_A_KEY"), -1);
  CapturedOutput output;
  // The key is known but has no value in this table, so ConstPropertyExists is the check to make
  // before reading.
  EXPECT_THROW(table.GetConstProperty("SCINTILLATIONTIMECONSTANT1"), G4FatalException);
  table.RemoveConstProperty("RESOLUTIONSCALE");
  EXPECT_FALSE(table.ConstPropertyExists("RESOLUTIONSCALE"));
}

TEST(PropertiesTable, UnknownKeysNeedCreateNewKey)
{
  G4MaterialPropertiesTable table;
  const auto& names = table.GetMaterialPropertyNames();
  for (const char* key : {"RINDEX", "ABSLENGTH", "RAYLEIGH", "SCINTILLATIONCOMPONENT1",
                          "SCINTILLATIONCOMPONENT2", "SCINTILLATIONCOMPONENT3"}) {
    EXPECT_NE(std::find(names.begin(), names.end(), key), names.end()) << key;
  }
  const auto& constNames = table.GetMaterialConstPropertyNames();
  for (const char* key : {"SCINTILLATIONYIELD", "RESOLUTIONSCALE", "SCINTILLATIONTIMECONSTANT1",
                          "SCINTILLATIONTIMECONSTANT3", "SCINTILLATIONYIELD2"}) {
    EXPECT_NE(std::find(constNames.begin(), constNames.end(), key), constNames.end()) << key;
  }

  CapturedOutput output;
  EXPECT_THROW(table.AddProperty("MYKEY", {1. * eV}, {1.}), G4FatalException);
  EXPECT_THROW(table.AddConstProperty("MYCONST", 1.), G4FatalException);
  // A vector key is not a constant key, nor the reverse.
  EXPECT_THROW(table.AddConstProperty("RINDEX", 1.), G4FatalException);
  EXPECT_THROW(table.AddProperty("SCINTILLATIONYIELD", {1. * eV}, {1.}), G4FatalException);

  // With the flag set, the key refused above is accepted. The value at 1.5 eV is midway between 1
  // and 3, so 2.
  table.AddProperty("MYKEY", {1. * eV, 2. * eV}, {1., 3.}, true);
  table.AddConstProperty("MYCONST", 7., true);
  EXPECT_NEAR(table.GetProperty("MYKEY")->Value(1.5 * eV), 2., 1.e-12);
  EXPECT_DOUBLE_EQ(table.GetConstProperty("MYCONST"), 7.);
  EXPECT_NE(std::find(table.GetMaterialPropertyNames().begin(),
                      table.GetMaterialPropertyNames().end(), "MYKEY"),
            table.GetMaterialPropertyNames().end());
}

TEST(PropertiesTable, MalformedVectorsAreFatal)
{
  G4MaterialPropertiesTable table;
  CapturedOutput output;
  EXPECT_THROW(table.AddProperty("RINDEX", {1. * eV, 2. * eV}, {1.}), G4FatalException);
  EXPECT_THROW(table.AddProperty("RINDEX", {2. * eV, 1. * eV}, {1., 1.}), G4FatalException);
  // Neither refused call, one with too few values and one with falling energies, may leave a
  // vector behind.
  EXPECT_EQ(table.GetProperty("RINDEX"), nullptr);
  // An empty or one-point vector reads without harm.
  table.AddProperty("RAYLEIGH", std::vector<G4double>{}, std::vector<G4double>{});
  EXPECT_EQ(table.GetProperty("RAYLEIGH")->Value(3. * eV), 0.);
  table.AddProperty("ABSLENGTH", {3. * eV}, {2. * m});
  EXPECT_EQ(table.GetProperty("ABSLENGTH")->Value(1. * eV), 2. * m);
}

TEST(PropertiesTable, EntriesAndInverseLookup)
{
  G4MaterialPropertiesTable table;
  // The entries go in as 3, 2, 4 eV and must come out in rising energy.
  table.AddEntry("SCINTILLATIONCOMPONENT1", 3.0 * eV, 0.5);
  table.AddEntry("SCINTILLATIONCOMPONENT1", 2.0 * eV, 0.0);
  table.AddEntry("SCINTILLATIONCOMPONENT1", 4.0 * eV, 1.0);
  const G4MaterialPropertyVector* v = table.GetProperty("SCINTILLATIONCOMPONENT1");
  ASSERT_EQ(v->GetVectorLength(), 3u);
  EXPECT_DOUBLE_EQ(v->Energy(0), 2.0 * eV);
  // The value 0.75 is midway between 0.5 at 3 eV and 1.0 at 4 eV, so the inverse lookup gives 3.5
  // eV.
  EXPECT_NEAR(v->GetEnergy(0.75), 3.5 * eV, 1.e-12);
  EXPECT_DOUBLE_EQ(v->GetMaxValue(), 1.0);
}

TEST(PropertiesTable, MaterialsHoldTheirTable)
{
  G4Material* scintillator =
    G4NistManager::Instance()->FindOrBuildMaterial("G4_PLASTIC_SC_VINYLTOLUENE");
  EXPECT_EQ(scintillator->GetMaterialPropertiesTable(), nullptr);
  auto* first = new G4MaterialPropertiesTable;
  scintillator->SetMaterialPropertiesTable(first);
  EXPECT_EQ(scintillator->GetMaterialPropertiesTable(), first);
  // A replaced table is not deleted: whoever still holds it can read it.
  first->AddConstProperty("SCINTILLATIONYIELD", 1.);
  auto* second = new G4MaterialPropertiesTable;
  scintillator->SetMaterialPropertiesTable(second);
  EXPECT_EQ(scintillator->GetMaterialPropertiesTable(), second);
  EXPECT_DOUBLE_EQ(first->GetConstProperty("SCINTILLATIONYIELD"), 1.);
  // The material outlives this test, so it has to let go of the second table before the deletes;
  // otherwise it would keep a dangling pointer.
  scintillator->SetMaterialPropertiesTable(nullptr);
  delete first;
  delete second;
}
