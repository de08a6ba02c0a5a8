/*
 * Checks how ions are named, encoded, weighed and created. The tests share the one ion table of
 * the process: GetIon makes a general ion on first request, registers it and returns the same
 * object afterwards, while FindIon only looks. Masses come from a table of nuclides or, outside
 * it, from a formula. Because ions made in one test remain for the next, the tests that watch the
 * number of entries compare it with a count taken at their own start, not with a fixed number.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "G4Alpha.hh"
#include "G4Deuteron.hh"
#include "G4IonTable.hh"
#include "G4Ions.hh"
#include "G4NucleiProperties.hh"
#include "G4NucleiPropertiesTable.hh"
#include "G4ParticleTable.hh"
#include "G4PhysicalConstants.hh"
#include "G4Proton.hh"
#include "G4SystemOfUnits.hh"
#include "ParticleTestSupport.hh"

namespace
{
// Gives the tests both particle tables. The particles are constructed once, before the first test
// of the suite, while googletest builds a new fixture object for each test; the pointers are
// fetched anew but lead to the same shared tables.
class IonTable : public ::testing::Test
{
protected:
  static void SetUpTestSuite() { ConstructAllParticles(); }
  G4IonTable* ions = G4IonTable::GetIonTable();
  G4ParticleTable* particles = G4ParticleTable::GetParticleTable();
};
}  // namespace

TEST_F(IonTable, NamesFollowTheKernelConvention)
{
  struct Case
  {
    G4int Z, A, lvl;
    const char* name;
  };
  // Levels 0 and -1 both give the bare name, and a positive level is added in brackets, as in
  // C12[2]. Light nuclei with a particle class of their own use its name, but H4 has none. Beyond
  // element 118 there is no symbol, so Z = 119 is written as E119-300.
  const Case cases[] = {
    {6, 12, 0, "C12"},       {92, 238, 0, "U238"},   {26, 56, 0, "Fe56"},
    {1, 1, 0, "proton"},     {1, 2, 0, "deuteron"},  {1, 3, 0, "triton"},
    {2, 3, 0, "He3"},        {2, 4, 0, "alpha"},     {1, 4, 0, "H4"},
    {6, 12, -1, "C12"},      {6, 12, 2, "C12[2]"},   {118, 294, 0, "Og294"},
    {119, 300, 0, "E119-300"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ions->GetIonName(c.Z, c.A, c.lvl), c.name) << c.Z << " " << c.A << " " << c.lvl;
  EXPECT_EQ(ions->GetIonName(56, 137, 661.659 * keV), "Ba137[661.659]");
  EXPECT_EQ(ions->GetIonName(6, 12, 4438.9 * keV), "C12[4438.900]");
  // The energy is printed in keV with three decimals, so 20 MeV becomes 20000.000. An excited
  // alpha is named after its element, not "alpha".
  EXPECT_EQ(ions->GetIonName(2, 4, 20.0 * MeV), "He4[20000.000]");
  EXPECT_EQ(ions->GetIonName(6, 12, 0.0), "C12");
  EXPECT_EQ(ions->GetNumberOfElements(), 118);
}

TEST_F(IonTable, GroundStateMassesFromTheAtomicMassEvaluation)
{
  // Electron binding of uranium, ~0.76 MeV, is allowed for in the tolerance.
  const G4double u238 = 238.0507884 * 931.49410242 * MeV - 92 * electron_mass_c2 + 0.765 * MeV;
  // The uranium value turns an atomic mass into a nuclear one: about 221742.91 MeV for the atom,
  // less 47.01 for 92 electrons, plus 0.765 for their binding, gives about 221696.66 MeV.
  struct Case
  {
    G4int Z, A;
    G4double massMeV, tolerance;
  };
  const Case cases[] = {
    {6, 12, 11174.86, 0.01},
    {92, 238, u238 / MeV, 0.05},
    // CODATA 2018 nuclear masses: a check of the table and of the electron
    // bookkeeping, independent of both.
    {1, 2, 1875.61294257, 1e-4},
    {1, 3, 2808.92113298, 1e-4},
    {2, 3, 2808.39160743, 1e-4},
    {2, 4, 3727.3794066, 1e-4},
    {1, 1, 938.27208816, 1e-6},
    {0, 1, 939.56542052, 1e-6},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(ions->GetNucleusMass(c.Z, c.A) / MeV, c.massMeV, c.tolerance) << c.Z << " " << c.A;

  // The light ions' own classes and the ion table agree.
  const G4ParticleDefinition* lightIons[] = {G4Alpha::Definition(), G4Deuteron::Definition()};
  for (const G4ParticleDefinition* light : lightIons)
    EXPECT_NEAR(ions->GetNucleusMass(light->GetAtomicNumber(), light->GetAtomicMass()),
                light->GetPDGMass(), 1e-4 * MeV);
}

TEST_F(IonTable, EveryStableLightNuclideIsTabulated)
{
  // Z <= 20: stable and primordial nuclides.
  const int stable[][2] = {{1, 1},  {1, 2},  {2, 3},  {2, 4},  {3, 6},  {3, 7},  {4, 9},
                           {5, 10}, {5, 11}, {6, 12}, {6, 13}, {7, 14}, {7, 15}, {8, 16},
                           {8, 17}, {8, 18}, {9, 19}, {10, 20}, {10, 21}, {10, 22}, {11, 23},
                           {12, 24}, {12, 25}, {12, 26}, {13, 27}, {14, 28}, {14, 29}, {14, 30},
                           {15, 31}, {16, 32}, {16, 33}, {16, 34}, {16, 36}, {17, 35}, {17, 37},
                           {18, 36}, {18, 38}, {18, 40}, {19, 39}, {19, 40}, {19, 41}, {20, 40},
                           {20, 42}, {20, 43}, {20, 44}, {20, 46}, {20, 48}};
  // The pairs hold Z first. IsInStableTable takes A first, so the indexes are swapped here;
  // IsInTable below takes Z first and gets them in order.
  for (const auto& n : stable)
    EXPECT_TRUE(G4NucleiProperties::IsInStableTable(n[1], n[0])) << n[0] << " " << n[1];
  for (const auto& n : {std::array<int, 2>{26, 56}, {79, 197}, {82, 208}, {92, 238}, {27, 60}})
    EXPECT_TRUE(G4NucleiPropertiesTable::IsInTable(n[0], n[1])) << n[0] << " " << n[1];
  EXPECT_GT(G4NucleiPropertiesTable::GetNumberOfEntries(), 400);
}

TEST_F(IonTable, MassFormulaOutsideTheTable)
{
  // Nuclear masses from the 1995 evaluation of nuclides the table leaves to
  // the formula; its scatter is about 2.5 MeV.
  struct Case
  {
    G4int Z, A;
    G4double massMeV;
  };
  const Case cases[] = {{28, 62, 57671.625}, {34, 80, 74424.461}, {40, 92, 85588.661},
                        {45, 103, 95833.005}, {50, 118, 109799.269}, {68, 166, 154528.695}};
  for (const Case& c : cases) {
    // Guards the purpose of the test: for a tabulated nuclide the mass check would pass without
    // ever reaching the formula.
    ASSERT_FALSE(G4NucleiProperties::IsInStableTable(c.A, c.Z));
    EXPECT_NEAR(ions->GetNucleusMass(c.Z, c.A) / MeV, c.massMeV, 3.0) << c.Z << " " << c.A;
  }
  // Binding energy per nucleon of iron, from the table: the textbook 8.79 MeV.
  EXPECT_NEAR(G4NucleiProperties::GetBindingEnergy(56, 26) / 56 / MeV, 8.7903, 0.001);
}

TEST_F(IonTable, GetIonMakesAGeneralIonOnceAndFindsItAfterwards)
{
  // Taken before the first request, so that the test can show one new entry after it and no
  // further one after the repeated lookups.
  const G4int before = ions->Entries();
  G4ParticleDefinition* oxygen = ions->GetIon(8, 16, 0);
  ASSERT_NE(oxygen, nullptr);
  EXPECT_EQ(ions->Entries(), before + 1);
  EXPECT_EQ(ions->GetParticle(ions->Entries() - 1), oxygen);
  EXPECT_EQ(oxygen->GetParticleName(), "O16");
  EXPECT_EQ(oxygen->GetParticleType(), "nucleus");
  EXPECT_TRUE(oxygen->IsGeneralIon());
  EXPECT_TRUE(oxygen->GetPDGStable());
  // A negative lifetime goes with a stable ion, so it must not be read as a decay time.
  EXPECT_LT(oxygen->GetPDGLifeTime(), 0.0);
  // The code is 1000000000 + 10000 Z + 10 A + level: for Z = 8, A = 16 and level 0 that is
  // 1000000000 + 80000 + 160.
  EXPECT_EQ(oxygen->GetPDGEncoding(), 1000080160);
  EXPECT_DOUBLE_EQ(oxygen->GetPDGCharge(), 8 * eplus);
  EXPECT_EQ(oxygen->GetBaryonNumber(), 16);
  EXPECT_EQ(oxygen->GetAtomicNumber(), 8);
  EXPECT_EQ(oxygen->GetAtomicMass(), 16);
  EXPECT_NEAR(oxygen->GetPDGMass() / MeV, 14895.083, 0.001);
  ASSERT_NE(dynamic_cast<G4Ions*>(oxygen), nullptr);
  EXPECT_EQ(dynamic_cast<G4Ions*>(oxygen)->GetExcitationEnergy(), 0.0);

  // Whichever way the ion is asked for, by level, by energy, by code or by name, the same pointer
  // has to come back. Callers can then compare ions by address.
  EXPECT_EQ(ions->GetIon(8, 16), oxygen);
  EXPECT_EQ(ions->GetIon(8, 16, 0.0), oxygen);
  EXPECT_EQ(ions->FindIon(8, 16), oxygen);
  EXPECT_EQ(ions->GetIon(1000080160), oxygen);
  EXPECT_EQ(particles->FindParticle("O16"), oxygen);
  EXPECT_EQ(particles->FindParticle(1000080160), oxygen);
  EXPECT_EQ(ions->Entries(), before + 1);
  EXPECT_TRUE(G4IonTable::IsIon(oxygen));
  EXPECT_TRUE(ions->Contains(oxygen));

  // Found only once made.
  EXPECT_EQ(ions->FindIon(8, 17), nullptr);
  // Holds only while nothing else in the process has made O17, since the tables are shared between
  // tests.
  EXPECT_EQ(particles->FindParticle(1000080170), nullptr);
}

TEST_F(IonTable, LightIonsAreTheirOwnParticles)
{
  EXPECT_EQ(ions->GetIon(1, 1), G4Proton::Definition());
  EXPECT_EQ(ions->GetIon(1, 2, 0), G4Deuteron::Definition());
  EXPECT_EQ(ions->GetIon(2, 4, 0.0), G4Alpha::Definition());
  EXPECT_EQ(ions->FindIon(2, 4), G4Alpha::Definition());
  EXPECT_TRUE(G4IonTable::IsIon(G4Proton::Definition()));
  EXPECT_TRUE(G4IonTable::IsLightIon(G4Alpha::Definition()));
  EXPECT_FALSE(G4IonTable::IsIon(particles->FindParticle("neutron")));
  EXPECT_FALSE(G4IonTable::IsIon(particles->FindParticle("e-")));
  EXPECT_TRUE(ions->Contains(particles->FindParticle("GenericIon")));

  // An excited alpha is a general ion under its element name.
  G4ParticleDefinition* excited = ions->GetIon(2, 4, 20.0 * MeV);
  ASSERT_NE(excited, nullptr);
  EXPECT_NE(excited, G4Alpha::Definition());
  EXPECT_EQ(excited->GetParticleName(), "He4[20000.000]");
  EXPECT_TRUE(excited->IsGeneralIon());
}

TEST_F(IonTable, ExcitedStatesByEnergy)
{
  G4ParticleDefinition* ground = ions->GetIon(56, 137);
  G4ParticleDefinition* isomer = ions->GetIon(56, 137, 661.659 * keV);
  ASSERT_NE(isomer, nullptr);
  ASSERT_NE(isomer, ground);
  EXPECT_EQ(isomer->GetParticleName(), "Ba137[661.659]");
  // The excitation energy is added to the ground-state mass, so the two masses differ by just the
  // level energy.
  EXPECT_NEAR(isomer->GetPDGMass() - ground->GetPDGMass(), 661.659 * keV, 1e-6 * MeV);
  EXPECT_NEAR(ground->GetPDGMass() / MeV, 127498.58, 0.01);
  EXPECT_NEAR(dynamic_cast<G4Ions*>(isomer)->GetExcitationEnergy() / keV, 661.659, 1e-9);
  // A listed isomer carries its number and half-life (2.552 min).
  EXPECT_EQ(isomer->GetPDGEncoding(), 1000561371);
  EXPECT_FALSE(isomer->GetPDGStable());
  // The stored lifetime is the mean life, and a factor ln 2 turns it into the half-life: 3.682 min
  // times 0.693 gives 2.552 min.
  EXPECT_NEAR(isomer->GetPDGLifeTime() * std::log(2.0) / minute, 2.552, 1e-9);
  // The isomer was made by energy above; asking for level number 1 has to lead to that same
  // object.
  EXPECT_EQ(ions->GetIon(56, 137, 1), isomer);
  EXPECT_EQ(ions->FindIon(56, 137, 1), isomer);

  // Within the level tolerance it is the same state.
  EXPECT_EQ(ions->GetIon(56, 137, 661.659 * keV + 0.5 * eV), isomer);

  // A level the kernel does not list: code digit 9, stable as far as it knows.
  G4ParticleDefinition* carbon = ions->GetIon(6, 12, 4438.9 * keV);
  ASSERT_NE(carbon, nullptr);
  EXPECT_EQ(carbon->GetParticleName(), "C12[4438.900]");
  EXPECT_EQ(carbon->GetPDGEncoding(), 1000060129);
  EXPECT_NEAR(carbon->GetPDGMass() / MeV, 11174.86 + 4.4389, 0.01);
}

TEST_F(IonTable, RadionuclidesCarryTheirHalfLives)
{
  struct Case
  {
    G4int Z, A;
    G4double halfLife;
  };
  const Case cases[] = {{27, 60, 5.2714 * year}, {55, 137, 30.08 * year}, {9, 18, 109.77 * minute},
                        {95, 241, 432.6 * year}, {11, 22, 2.6018 * year}};
  for (const Case& c : cases) {
    const G4ParticleDefinition* ion = ions->GetIon(c.Z, c.A);
    ASSERT_NE(ion, nullptr);
    EXPECT_FALSE(ion->GetPDGStable()) << ion->GetParticleName();
    // The tolerance is relative, because the half-lives run from minutes to centuries.
    EXPECT_NEAR(ion->GetPDGLifeTime() * std::log(2.0), c.halfLife, 1e-9 * c.halfLife);
  }
  const G4ParticleDefinition* technetium = ions->GetIon(43, 99, 142.6836 * keV);
  ASSERT_NE(technetium, nullptr);
  EXPECT_NEAR(technetium->GetPDGLifeTime() * std::log(2.0) / hour, 6.0067, 1e-9);
}

TEST_F(IonTable, NucleusCodes)
{
  struct Case
  {
    G4int Z, A;
    G4double E;
    G4int lvl, code;
  };
  // The last digit is the level if one is given, 9 if only an excitation energy is given, and 0
  // for the ground state. Hydrogen-1 in its ground state has the proton's code 2212, but once
  // excited it takes the ion form, 1000010019.
  const Case cases[] = {
    {6, 12, 0.0, 0, 1000060120},  {92, 238, 0.0, 0, 1000922380}, {1, 2, 0.0, 0, 1000010020},
    {1, 1, 0.0, 0, 2212},         {6, 12, 1.0 * MeV, 0, 1000060129},
    {6, 12, 0.0, 3, 1000060123},  {1, 1, 1.0 * MeV, 0, 1000010019},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(G4IonTable::GetNucleusEncoding(c.Z, c.A, c.E, c.lvl), c.code);
    // The outputs start at -1 so that a value left unset shows up. Only Z and A are compared
    // afterwards: a final 9 says that the nucleus is excited, not by how much.
    G4int Z = -1;
    G4int A = -1;
    G4double E = -1.0;
    G4int lvl = -1;
    ASSERT_TRUE(G4IonTable::GetNucleusByEncoding(c.code, Z, A, E, lvl)) << c.code;
    EXPECT_EQ(Z, c.Z);
    EXPECT_EQ(A, c.A);
  }
  G4int Z = 0;
  G4int A = 0;
  G4double E = 0.0;
  G4int lvl = 0;
  // Refused are codes of ordinary particles, a code with a strange-quark digit, one with A = 5
  // below Z = 6, and a number just under the range of ion codes.
  for (G4int code : {11, 22, 2112, 1010060120, 1000060050, 999999999})
    EXPECT_FALSE(G4IonTable::GetNucleusByEncoding(code, Z, A, E, lvl)) << code;
}

TEST_F(IonTable, ImpossibleNucleiAreRefusedWithAWarning)
{
  const G4int before = ions->Entries();
  // Has to exist before the first refused request, since its text is searched for the warning
  // codes at the end.
  CapturedKernelErrors errors;
  // The requests fail on Z = 0, on A below Z, on an A too large for the three digits the code has
  // for it, on a negative energy, on levels that cannot be resolved, and on the neutron's code.
  EXPECT_EQ(ions->GetIon(0, 1), nullptr);
  EXPECT_EQ(ions->GetIon(6, 5), nullptr);
  EXPECT_EQ(ions->GetIon(6, 1000), nullptr);
  EXPECT_EQ(ions->GetIon(6, 12, -1.0 * keV), nullptr);
  EXPECT_EQ(ions->GetIon(6, 12, 3), nullptr);   // no level scheme for C12
  EXPECT_EQ(ions->GetIon(6, 12, -1), nullptr);
  EXPECT_EQ(ions->GetIon(2112), nullptr);
  EXPECT_EQ(ions->GetNucleusMass(6, 5), 0.0);
  // A refused request must not leave a half-made ion in the list.
  EXPECT_EQ(ions->Entries(), before);
  EXPECT_NE(errors.text.find("PART107"), std::string::npos);
  EXPECT_NE(errors.text.find("PART105"), std::string::npos);
  // Valid indexes run from 0 to Entries() - 1; the values just outside give null instead of
  // reading past the list.
  EXPECT_EQ(ions->GetParticle(-1), nullptr);
  EXPECT_EQ(ions->GetParticle(ions->Entries()), nullptr);
}

TEST_F(IonTable, IonListMatchesTheParticleTable)
{
  // Makes sure that a general ion is present even when this test runs alone.
  ions->GetIon(26, 56);
  G4int inTable = 0;
  for (G4int i = 0; i < particles->entries(); ++i) {
    if (G4IonTable::IsIon(particles->GetParticle(i))) ++inTable;
  }
  // Equal counts alone could hide different members, so the loop below also looks up each listed
  // ion in the particle table.
  EXPECT_EQ(ions->Entries(), inTable);
  for (G4int i = 0; i < ions->Entries(); ++i)
    EXPECT_TRUE(particles->contains(ions->GetParticle(i)));
}
