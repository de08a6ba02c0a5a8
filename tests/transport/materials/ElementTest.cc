/*
 * Tests isotopes and elements: their masses, abundances, derived radiation quantities and the
 * tables that hold them. Elements are built by hand from isotopes, from a given Z and A, or by the
 * NIST manager, and the results are compared with sums worked out in the test or with reference
 * values. The isotope and element tables are shared by the whole process, so each test leaves its
 * entries to the ones that follow. Misuse must end in a G4FatalException, with the messages held
 * back by a CapturedOutput.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "CapturedOutput.hh"
#include "G4Element.hh"
#include "G4Isotope.hh"
#include "G4NistManager.hh"
#include "G4PhysicalConstants.hh"
#include "G4SystemOfUnits.hh"

namespace
{
G4double Sum(const G4double* values, size_t n)
{
  G4double sum = 0.;
  for (size_t i = 0; i < n; ++i) sum += values[i];
  return sum;
}
}  // namespace

TEST(Isotope, MassFromTheTableWhenNotGiven)
{
  const G4Isotope u238("TestU238", 92, 238);
  EXPECT_EQ(u238.GetZ(), 92);
  EXPECT_EQ(u238.GetN(), 238);
  EXPECT_NEAR(u238.GetA() / (g / mole), 238.0508, 1.e-4);
  const G4Isotope given("TestC12", 6, 12, 12.0 * g / mole);
  EXPECT_DOUBLE_EQ(given.GetA(), 12.0 * g / mole);
  EXPECT_EQ(G4Isotope::GetIsotope("TestC12"), &given);
  // Catches the text of the fatal errors provoked below, which would otherwise clutter the test
  // log.
  CapturedOutput output;
  EXPECT_THROW(G4Isotope("TestBad", 0, 1), G4FatalException);
  // A nucleon number below Z (5 against 6) is as invalid as Z = 0 above.
  EXPECT_THROW(G4Isotope("TestBad", 6, 5), G4FatalException);
  // A constructor that throws must leave no entry behind in the isotope table.
  EXPECT_EQ(G4Isotope::GetIsotope("TestBad"), nullptr);
}

TEST(Element, FromIsotopesNormalisesTheAbundances)
{
  // Enrichment levels as the program builds them, in per cent.
  const struct
  {
    const char* name;
    G4double u234, u235, u238;
  } cases[] = {{"TestNaturalU", 0.0055, 0.7204, 99.2741},
               {"TestLEU", 0.03, 3.5, 96.47},
               {"TestHEU", 1.0, 93.0, 6.0},
               {"TestUnnormalised", 1.0, 1.0, 2.0}};
  // The isotopes are made once and shared by the elements of every case.
  auto* u234 = new G4Isotope("TestU234", 92, 234);
  auto* u235 = new G4Isotope("TestU235", 92, 235);
  auto* u238 = new G4Isotope("TestU238b", 92, 238);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto* element = new G4Element(c.name, "U", 3);
    element->AddIsotope(u234, c.u234 * perCent);
    element->AddIsotope(u235, c.u235 * perCent);
    element->AddIsotope(u238, c.u238 * perCent);
    ASSERT_EQ(element->GetNumberOfIsotopes(), 3u);
    const G4double* abundances = element->GetRelativeAbundanceVector();
    // The last case adds up to 4 per cent, not 100, and must still come out as 0.25, 0.25 and 0.5.
    EXPECT_NEAR(Sum(abundances, 3), 1., 1.e-12);
    const G4double total = c.u234 + c.u235 + c.u238;
    EXPECT_NEAR(abundances[1], c.u235 / total, 1.e-12);
    EXPECT_DOUBLE_EQ(element->GetZ(), 92.);
    EXPECT_EQ(element->GetZasInt(), 92);
    // The mean mass is weighted by number of atoms, not by mass, so the abundances enter directly.
    const G4double a = (c.u234 * u234->GetA() + c.u235 * u235->GetA() + c.u238 * u238->GetA()) / total;
    EXPECT_NEAR(element->GetA(), a, 1.e-12 * a);
    // N is averaged in the same way: for TestUnnormalised (234 + 235 + 2 * 238) / 4 = 236.25.
    EXPECT_NEAR(element->GetN(), (234 * c.u234 + 235 * c.u235 + 238 * c.u238) / total, 1.e-9);
    EXPECT_NE(element->GetIonisation(), nullptr);
    EXPECT_GT(element->GetfRadTsai(), 0.);
  }
  // Two elements may share a name; lookups find the first.
  EXPECT_EQ(G4Element::GetElement("TestLEU")->GetRelativeAbundanceVector()[1], 0.035);
}

TEST(Element, IsotopeMisuseIsAFatalError)
{
  CapturedOutput output;
  auto* c12 = new G4Isotope("TestC12b", 6, 12);
  auto* n14 = new G4Isotope("TestN14b", 7, 14);
  auto* one = new G4Element("TestOne", "C", 1);
  EXPECT_THROW(one->AddIsotope(c12, -1.), G4FatalException);
  one->AddIsotope(c12, 1.);
  // The element was declared with one isotope and is already complete.
  EXPECT_THROW(one->AddIsotope(c12, 1.), G4FatalException);
  auto* two = new G4Element("TestTwo", "C", 2);
  two->AddIsotope(c12, 0.5);
  // All isotopes of an element must share one Z, and the first one added has fixed it at 6.
  EXPECT_THROW(two->AddIsotope(n14, 0.5), G4FatalException);
  EXPECT_THROW(G4Element("TestNone", "X", 0), G4FatalException);
  EXPECT_THROW(G4Element("TestZ0", "X", 0.5, 1. * g / mole), G4FatalException);
  // In internal units g/mole is a very large number, so a bare 1.008 is far too small for a molar
  // mass and shows that the unit was forgotten.
  EXPECT_THROW(G4Element("TestNoUnit", "H", 1., 1.008), G4FatalException);
  EXPECT_EQ(G4Element::GetElement("TestZ0", false), nullptr);
}

TEST(Element, NaturalIsotopesOfAnElementGivenByZ)
{
  // Technetium and californium have no stable isotopes, yet each gets one, so that the checks on
  // abundances below hold for them too.
  const struct
  {
    const char* symbol;
    size_t isotopes;
  } cases[] = {{"H", 2}, {"O", 3}, {"Sn", 10}, {"U", 3}, {"Tc", 1}, {"Cf", 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.symbol);
    const G4Element* element = G4NistManager::Instance()->FindOrBuildElement(c.symbol);
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->GetNumberOfIsotopes(), c.isotopes);
    EXPECT_TRUE(element->GetNaturalAbundanceFlag());
    EXPECT_NEAR(Sum(element->GetRelativeAbundanceVector(), element->GetNumberOfIsotopes()), 1.,
                1.e-12);
    for (const G4Isotope* isotope : *element->GetIsotopeVector()) {
      EXPECT_EQ(isotope->GetZ(), element->GetZasInt());
    }
  }
  // Every element of the database, not only those above.
  for (G4int z = 1; z <= 98; ++z) {
    const G4Element* element = G4NistManager::Instance()->FindOrBuildElement(z);
    EXPECT_NEAR(Sum(element->GetRelativeAbundanceVector(), element->GetNumberOfIsotopes()), 1.,
                1.e-12) << z;
  }
  // An element given by Z and A keeps that A and carries the natural isotopes.
  auto* calcium = new G4Element("TestCalcium", "Ca", 20., 40.08 * g / mole);
  EXPECT_DOUBLE_EQ(calcium->GetA(), 40.08 * g / mole);
  // Natural calcium has the isotopes 40, 42, 43, 44, 46 and 48.
  EXPECT_EQ(calcium->GetNumberOfIsotopes(), 6u);
}

TEST(Element, CoulombCorrectionAndTsaiQuantities)
{
  // f(Z) of Davies, Bethe and Maximon: about 0.33 for lead, (alpha Z)^2 1.2 for light atoms.
  const G4Element* lead = G4NistManager::Instance()->FindOrBuildElement(82);
  EXPECT_NEAR(lead->GetfCoulomb(), 0.33, 0.005);
  // Hydrogen uses Tsai's tabulated radiation logarithms (5.31, 6.144).
  const G4Element* hydrogen = G4NistManager::Instance()->FindOrBuildElement(1);
  const G4double fc = hydrogen->GetfCoulomb();
  // The square of 1/137 times 1.202 is about 6.4e-5, so the tolerance is under two per cent of the
  // value.
  EXPECT_NEAR(fc, 1.202 * sqr(fine_structure_const), 1.e-6);
  // For Z = 1 the factors Z^2 and Z in front of the two logarithms drop out.
  EXPECT_NEAR(hydrogen->GetfRadTsai(), 4. * alpha_rcl2 * (5.31 - fc + 6.144), 1.e-12 * hydrogen->GetfRadTsai());
  EXPECT_NEAR(lead->GetIonisation()->GetZ3(), std::cbrt(82.), 1.e-12);
  EXPECT_NEAR(lead->GetIonisation()->GetMeanExcitationEnergy() / eV, 823., 1.e-9);
}

TEST(Element, TableAndLookup)
{
  // The index of a new element is its position in the table. It is compared with the count taken
  // here because other tests add elements too.
  const size_t before = G4Element::GetNumberOfElements();
  auto* element = new G4Element("TestLookupElement", "Xy", 10., 20. * g / mole);
  EXPECT_EQ(element->GetIndex(), before);
  EXPECT_EQ((*G4Element::GetElementTable())[before], element);
  EXPECT_EQ(G4Element::GetElement("TestLookupElement"), element);
  CapturedOutput output;
  // The second argument turns off the message for a missing name; without it the lookup reports
  // the name on G4cout.
  EXPECT_EQ(G4Element::GetElement("TestNoElement", false), nullptr);
  EXPECT_EQ(output.out, "");
  EXPECT_EQ(G4Element::GetElement("TestNoElement"), nullptr);
  EXPECT_NE(output.out.find("TestNoElement"), std::string::npos);
  std::ostringstream text;
  // A pointer is streamed, but what must appear is the description with its isotopes, not an
  // address.
  text << G4NistManager::Instance()->FindOrBuildElement("O");
  EXPECT_NE(text.str().find("O16"), std::string::npos);
}
