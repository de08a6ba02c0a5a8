/*
 * Runs the same two checks over a table of solids of many shapes and sizes. The table holds
 * factories, and each test calls its factory to get a fresh solid, which it owns and deletes at
 * the end. One check compares the solid's answers with each other, the other compares its mesh
 * with its volume. A new row in the table is picked up by both checks.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "G4PhysicalConstants.hh"
#include "G4SystemOfUnits.hh"
#include "G4Box.hh"
#include "G4Cons.hh"
#include "G4CutTubs.hh"
#include "G4Orb.hh"
#include "G4Para.hh"
#include "G4Sphere.hh"
#include "G4Torus.hh"
#include "G4Trd.hh"
#include "G4Tubs.hh"
#include "SolidChecks.hh"

namespace
{
// One row of the table. The label becomes part of the test name, so it must be unique and hold
// only letters, digits and underscores, as GoogleTest requires.
struct Maker
{
  std::string label;
  // Returns a new solid that the caller must delete. Keeping a function here rather than a solid
  // puts off construction until the test body runs and lets the row be copied.
  std::function<G4VSolid*()> make;
};

std::vector<Maker> Makers()
{
  // Angles are given as start and span, so tubeWedge runs from 30 to 120 degrees. Spans below, at
  // and above half a turn all appear, because a section wider than half a turn is no longer
  // convex.
  return {
    {"tube", [] { return new G4Tubs("t1", 0., 10., 20., 0., twopi); }},
    {"shell", [] { return new G4Tubs("t2", 5., 10., 20., 0., twopi); }},
    {"tubeWedge", [] { return new G4Tubs("t3", 0., 10., 20., 30. * deg, 90. * deg); }},
    {"shellSection", [] { return new G4Tubs("t4", 5., 10., 20., -40. * deg, 250. * deg); }},
    {"tubeHalf", [] { return new G4Tubs("t5", 0., 10., 20., 0., 180. * deg); }},
    {"tubeMajor", [] { return new G4Tubs("t6", 0., 10., 2., 10. * deg, 300. * deg); }},
    {"box", [] { return new G4Box("b", 3., 4., 5.); }},
    // Metre-sized and sub-millimetre solids keep the same absolute tolerance.
    {"largeShell", [] { return new G4Tubs("t7", 1500., 2000., 5000., 10. * deg, 200. * deg); }},
    {"largeTorus", [] { return new G4Torus("r5", 200., 800., 3000., 0., 300. * deg); }},
    {"largeSphere", [] { return new G4Sphere("s9", 900., 1000., 0., 300. * deg, 30. * deg, 90. * deg); }},
    {"smallCone", [] { return new G4Cons("c6", 0.01, 0.05, 0., 0.02, 0.03, 0., 100. * deg); }},
    {"cone", [] { return new G4Cons("c1", 0., 10., 0., 4., 8., 0., twopi); }},
    {"coneShell", [] { return new G4Cons("c2", 2., 10., 6., 8., 8., 0., twopi); }},
    {"coneInnerApex", [] { return new G4Cons("c3", 0., 10., 5., 8., 8., 0., twopi); }},
    {"coneSection", [] { return new G4Cons("c4", 3., 6., 1., 9., 5., 200. * deg, 100. * deg); }},
    {"coneMajor", [] { return new G4Cons("c5", 0., 6., 0., 9., 5., 45. * deg, 270. * deg); }},
    {"orb", [] { return new G4Orb("o", 7.); }},
    {"sphereShell", [] { return new G4Sphere("s1", 4., 9., 0., twopi, 0., pi); }},
    {"sphereWedge", [] { return new G4Sphere("s2", 0., 9., 20. * deg, 100. * deg, 0., pi); }},
    {"sphereCap", [] { return new G4Sphere("s3", 0., 9., 0., twopi, 0., 40. * deg); }},
    {"sphereBand", [] { return new G4Sphere("s4", 3., 9., 0., twopi, 30. * deg, 100. * deg); }},
    {"sphereLower", [] { return new G4Sphere("s5", 3., 9., 0., twopi, 120. * deg, 60. * deg); }},
    {"hemisphere", [] { return new G4Sphere("s6", 0., 9., 0., twopi, 0., 90. * deg); }},
    {"sphereAll", [] { return new G4Sphere("s7", 2., 9., -30. * deg, 250. * deg, 60. * deg, 50. * deg); }},
    {"sphereEquator", [] { return new G4Sphere("s8", 2., 9., 10. * deg, 60. * deg, 90. * deg, 60. * deg); }},
    {"torus", [] { return new G4Torus("r1", 0., 3., 10., 0., twopi); }},
    {"torusShell", [] { return new G4Torus("r2", 1.5, 3., 10., 0., twopi); }},
    {"torusSection", [] { return new G4Torus("r3", 1., 3., 6., 30. * deg, 100. * deg); }},
    {"torusMajor", [] { return new G4Torus("r4", 0., 3., 5., -60. * deg, 240. * deg); }},
    {"trd", [] { return new G4Trd("d1", 5., 2., 3., 6., 4.); }},
    {"para", [] { return new G4Para("p1", 4., 5., 6., 20. * deg, 30. * deg, 40. * deg); }},
    {"paraTiltedBack", [] { return new G4Para("p2", 4., 5., 6., -30. * deg, 150. * deg, 10. * deg); }},
    {"cutTube", [] {
       return new G4CutTubs("u1", 0., 10., 20., 0., twopi, G4ThreeVector(0.3, 0., -1.).unit(),
                            G4ThreeVector(0., -0.4, 1.).unit());
     }},
    {"cutShellSection", [] {
       // The end planes must not cross inside the tube: at radius 10 the low one rises to about z
       // = -4.4 and the high one falls to about 2.9.
       return new G4CutTubs("u2", 4., 10., 8., 20. * deg, 230. * deg,
                            G4ThreeVector(0.2, 0.3, -1.).unit(), G4ThreeVector(0.5, 0.1, 1.).unit());
     }},
  };
}

class Consistency : public ::testing::TestWithParam<Maker>
{};
}  // namespace

TEST_P(Consistency, AnswersAgreeWithInside)
{
  std::unique_ptr<G4VSolid> solid(GetParam().make());
  solidchecks::CheckConsistency(*solid, 20000);
}

TEST_P(Consistency, MeshIsClosedAndEnclosesTheVolume)
{
  std::unique_ptr<G4VSolid> solid(GetParam().make());
  std::unique_ptr<G4Polyhedron> mesh(solid->CreatePolyhedron());
  const solidchecks::MeshFacts facts = solidchecks::InspectMesh(*mesh);
  EXPECT_TRUE(facts.closed);
  const G4double volume = solid->GetCubicVolume();
  // The mesh replaces curved walls by flat facets, so the volumes agree only roughly. Comparing
  // the ratio gives large and small solids the same 3.5 % margin; for the orb of radius 7, about
  // 1437, that is roughly 1387 to 1487.
  EXPECT_NEAR(facts.volume / volume, 1., 0.035) << facts.volume << " vs " << volume;
}

INSTANTIATE_TEST_SUITE_P(Solids, Consistency, ::testing::ValuesIn(Makers()),
                         [](const auto& info) { return info.param.label; });
