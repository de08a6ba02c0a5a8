/*
 * Checks how unit names turn into internal values and how values turn back into text. The lookups
 * read one table that lives as long as the process, so units registered by a test stay there for
 * the tests after it. G4BestUnit picks its unit from that table by category, which is why a new
 * unit in a shared category must not suit a value printed elsewhere.
 */
#include <gtest/gtest.h>

#include <iomanip>
#include <sstream>

#include "G4SystemOfUnits.hh"
#include "G4UnitsTable.hh"
#include "RecordingDestination.hh"

namespace
{
struct UnitCase
{
  const char* nameOrSymbol;
  G4double value;
  const char* category;
};
}  // namespace

TEST(UnitsTable, SymbolsAndNamesGiveValueAndCategory)
{
  const UnitCase cases[] = {
    {"mm", mm, "Length"},          {"millimeter", mm, "Length"},  {"um", um, "Length"},
    {"fm", fermi, "Length"},       {"km", km, "Length"},          {"eV", eV, "Energy"},
    {"keV", keV, "Energy"},        {"PeV", PeV, "Energy"},        {"meV", 1.e-9 * MeV, "Energy"},
    {"deg", deg, "Angle"},         {"mrad", mrad, "Angle"},       {"ps", ps, "Time"},
    {"s", s, "Time"},              {"T", tesla, "Magnetic flux density"},
    {"kG", kilogauss, "Magnetic flux density"},                   {"G", gauss, "Magnetic flux density"},
    {"g", gram, "Mass"},           {"g/cm3", g / cm3, "Volumic Mass"},
    {"mg/cm3", mg / cm3, "Volumic Mass"},                         {"kg/m3", kg / m3, "Volumic Mass"},
    {"cm2", cm2, "Surface"},       {"barn", barn, "Surface"},     {"mL", mL, "Volume"},
    {"C", coulomb, "Electric charge"}, {"Gy", gray, "Dose"},      {"MBq", MBq, "Activity"},
    {"K", kelvin, "Temperature"},  {"atm", atmosphere, "Pressure"}, {"MeV/cm", MeV / cm, "Energy/Length"},
  };
  for (const UnitCase& c : cases) {
    // The comparison allows a few rounding steps, as a compound such as mg/cm3 may be worked out
    // in another order in the table than here.
    EXPECT_DOUBLE_EQ(G4UnitDefinition::GetValueOf(c.nameOrSymbol), c.value) << c.nameOrSymbol;
    EXPECT_EQ(G4UnitDefinition::GetCategory(c.nameOrSymbol), c.category) << c.nameOrSymbol;
  }
  // 1 g/cm3 in internal units, with the 2018 electron charge.
  EXPECT_NEAR(G4UnitDefinition::GetValueOf("g/cm3") / 6.241509074460762e18, 1., 1e-15);
}

TEST(UnitsTable, UnknownUnitsWarnAndGiveZero)
{
  // Stands before the first lookup so that the warning lands in its err text, which is searched
  // below.
  RecordingDestination output;
  EXPECT_EQ(G4UnitDefinition::GetValueOf("furlong"), 0.);
  EXPECT_NE(output.err.find("furlong"), std::string::npos);
  EXPECT_EQ(G4UnitDefinition::GetCategory("MEV"), "") << "symbols are case sensitive";
  EXPECT_FALSE(G4UnitDefinition::IsUnitDefined("mev"));
}

TEST(UnitsTable, NewUnitsJoinTheirCategory)
{
  // Far beyond any length the other tests print.
  new G4UnitDefinition("lightyear", "ly", "Length", 9.4607304725808e15 * m);
  EXPECT_DOUBLE_EQ(G4UnitDefinition::GetValueOf("ly"), 9.4607304725808e15 * m);
  EXPECT_EQ(G4UnitDefinition::GetCategory("lightyear"), "Length");
  new G4UnitDefinition("millisievert", "mSv", "Equivalent dose", 1.e-3 * gray);
  EXPECT_EQ(G4UnitDefinition::GetCategory("millisievert"), "Equivalent dose");
}

TEST(BestUnit, PicksTheLargestUnitNotAboveTheValue)
{
  struct BestCase
  {
    G4double value;
    const char* category;
    const char* text;
  };
  // The magnitude decides, not the sign: 0.25 mm is below 1 mm, so it becomes 250 um, and -2 GeV
  // still counts as 2 GeV. 90 degrees is 1.5708 rad, above one radian, so rad wins over deg. 1e-20
  // mm is smaller than 1 fm and is still given in fm.
  const BestCase cases[] = {
    {1.5 * keV, "Energy", "1.5 keV"},     {662 * keV, "Energy", "662 keV"},
    {-2 * GeV, "Energy", "-2 GeV"},       {0., "Energy", "0 MeV"},
    {0.25 * mm, "Length", "250 um"},      {12 * cm, "Length", "12 cm"},
    {1e-20 * mm, "Length", "1e-08 fm"},   {90 * deg, "Angle", "1.5708 rad"},
    {2.5 * ns, "Time", "2.5 ns"},         {1 * g / cm3, "Volumic Mass", "1 g/cm3"},
  };
  for (const BestCase& c : cases) {
    std::ostringstream text;
    text << G4BestUnit(c.value, c.category);
    EXPECT_EQ(text.str(), c.text);
    EXPECT_EQ(G4String(G4BestUnit(c.value, c.category)), c.text);
  }
  std::ostringstream vector;
  // One unit serves all three components: the 20 cm one leads to cm, so 1 mm is printed as 0.1.
  vector << G4BestUnit(G4ThreeVector(1 * mm, -20 * cm, 0.), "Length");
  EXPECT_EQ(vector.str(), "0.1 -20 0 cm");
}

TEST(BestUnit, KeepsTheStreamsFormatting)
{
  std::ostringstream text;
  text.precision(3);
  // The width covers number and unit together: 1.23 keV has 8 characters, so 4 blanks bring it to
  // 12.
  text << "[" << std::setw(12) << G4BestUnit(1.23456 * keV, "Energy") << "]";
  EXPECT_EQ(text.str(), "[    1.23 keV]");
}
