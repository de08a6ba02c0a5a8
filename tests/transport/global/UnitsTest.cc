/*
 * Pins the numeric values of units and physical constants, so that a changed definition shows up
 * here rather than as a shift in simulated results. Lengths count in millimetres, times in
 * nanoseconds and energies in MeV, and the expected numbers follow from that.
 */
#include <gtest/gtest.h>

#include "G4PhysicalConstants.hh"
#include "G4RotationMatrix.hh"
#include "G4SystemOfUnits.hh"
#include "G4ThreeVector.hh"

// The values below are the kernel's contract: CODATA 2018 as the reference
// toolkit's units have them, whatever the CLHEP headers on the machine say.
TEST(Units, DerivedFromTheSIPositronCharge)
{
  // A joule is 1/e_SI eV, about 6.24e12 Mev. A kilogram is joule * s^2 / m^2, about 6.24e24, so a
  // gram is 6.24e21, and dividing by the 1000 mm3 in a cm3 gives 6.24e18.
  EXPECT_DOUBLE_EQ(g / cm3, 6.241509074460762e18);
  EXPECT_DOUBLE_EQ(joule, 6241509074460.763);
  EXPECT_DOUBLE_EQ(CLHEP::joule, joule);
  EXPECT_DOUBLE_EQ(electron_mass_c2, 0.51099895);
  EXPECT_DOUBLE_EQ(e_SI, 1.602176634e-19);
}

TEST(Units, BaseAndCompositeUnits)
{
  struct Case { const char* name; double value; double expected; };
  const Case cases[] = {
    {"cm", cm, 10.0},           {"m", m, 1000.0},          {"um", um, 1e-3},
    {"ns", ns, 1.0},            {"s", s, 1e9},             {"keV", keV, 1e-3},
    {"GeV", GeV, 1e3},          {"eV", eV, 1e-6},          {"deg", deg, pi / 180},
    {"barn", barn, 1e-22},      {"tesla", tesla, 0.001},   {"gray", gray, joule / kg},
    {"atmosphere", atmosphere, 101325 * newton / m2},      {"perCent", perCent, 0.01},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(c.value, c.expected) << c.name;
}

TEST(Units, PhysicalConstants)
{
  EXPECT_NEAR(fine_structure_const, 1 / 137.035999, 1e-9);
  EXPECT_NEAR(classic_electr_radius / fermi, 2.8179403, 1e-6);
  EXPECT_NEAR(Avogadro * mole, 6.02214076e23, 1e10);
  // One m/s is 1000 / 1e9 = 1e-6 in internal units, so c_light is about 299.79 mm/ns.
  EXPECT_NEAR(c_light / (m / s), 299792458.0, 1e-6);
  EXPECT_NEAR(amu_c2, 931.494, 1e-3);
}

TEST(Units, ClhepVectorTypesUseTheKernelsUnits)
{
  G4RotationMatrix rotation;
  rotation.rotateZ(90 * deg);
  const G4ThreeVector turned = rotation * G4ThreeVector(1, 0, 0);
  // The cosine of a rounded pi/2 is tiny but not zero, hence a tolerance instead of equality.
  EXPECT_NEAR(turned.x(), 0.0, 1e-15);
  EXPECT_NEAR(turned.y(), 1.0, 1e-15);
}
