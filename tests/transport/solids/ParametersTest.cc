/*
 * Covers what the solids do with their arguments: which ones they refuse, how they normalise
 * angles and cut normals, what the getters give back, and how setters, bounding limits and
 * descriptions follow the stored values. Refusals are expected as G4FatalException, and a refused
 * change must leave the solid as it was. Most tests build their solids locally, but all solids
 * share the global store, so the store is compared with its earlier size and not with a fixed
 * count.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "G4Box.hh"
#include "G4Cons.hh"
#include "G4CutTubs.hh"
#include "G4Exception.hh"
#include "G4Orb.hh"
#include "G4Para.hh"
#include "G4PhysicalConstants.hh"
#include "G4SolidStore.hh"
#include "G4Sphere.hh"
#include "G4SystemOfUnits.hh"
#include "G4Torus.hh"
#include "G4Trd.hh"
#include "G4Tubs.hh"

namespace
{
// A constructor call that must fail, with a text that names the case in the failure message. If
// the call does not throw, the temporary solid is destroyed at once.
struct BadCase
{
  const char* what;
  std::function<void()> make;
};

const G4ThreeVector kDown(0, 0, -1), kUp(0, 0, 1);
const G4double kNaN = std::nan("");
}  // namespace

TEST(Parameters, InvalidOnesRaiseFatalErrors)
{
  // Several rows sit exactly on a limit, because the limits themselves are refused: an inner
  // radius equal to the outer one, a torus tube radius equal to the swept radius, a polar start at
  // pi.
  const BadCase cases[] = {
    {"box zero", [] { G4Box("x", 1., 0., 1.); }},
    {"box negative", [] { G4Box("x", -1., 1., 1.); }},
    {"tubs negative inner", [] { G4Tubs("x", -1., 10., 5., 0., twopi); }},
    {"tubs inner not below outer", [] { G4Tubs("x", 10., 10., 5., 0., twopi); }},
    {"tubs zero length", [] { G4Tubs("x", 0., 10., 0., 0., twopi); }},
    {"tubs zero span", [] { G4Tubs("x", 0., 10., 5., 0., 0.); }},
    {"tubs negative span", [] { G4Tubs("x", 0., 10., 5., 0., -1.); }},
    {"tubs NaN", [] { G4Tubs("x", 0., kNaN, 5., 0., twopi); }},
    {"cons inner above outer at -z", [] { G4Cons("x", 5., 4., 0., 4., 5., 0., twopi); }},
    {"cons inner above outer at +z", [] { G4Cons("x", 0., 10., 6., 5., 5., 0., twopi); }},
    {"cons zero outer", [] { G4Cons("x", 0., 0., 0., 4., 5., 0., twopi); }},
    {"cons zero length", [] { G4Cons("x", 0., 10., 0., 4., 0., 0., twopi); }},
    {"sphere inner above outer", [] { G4Sphere("x", 5., 4., 0., twopi, 0., pi); }},
    {"sphere theta below 0", [] { G4Sphere("x", 0., 4., 0., twopi, -0.1, 1.); }},
    {"sphere theta above pi", [] { G4Sphere("x", 0., 4., 0., twopi, 4., 1.); }},
    {"sphere zero theta span", [] { G4Sphere("x", 0., 4., 0., twopi, 0., 0.); }},
    {"sphere theta starting at pi", [] { G4Sphere("x", 0., 4., 0., twopi, pi, 1.); }},
    {"sphere zero phi span", [] { G4Sphere("x", 0., 4., 0., 0., 0., pi); }},
    {"orb zero", [] { G4Orb("x", 0.); }},
    {"orb negative", [] { G4Orb("x", -2.); }},
    {"torus tube reaching the axis", [] { G4Torus("x", 0., 3., 3., 0., twopi); }},
    {"torus tube wider than swept radius", [] { G4Torus("x", 0., 5., 3., 0., twopi); }},
    {"torus inner not below outer", [] { G4Torus("x", 3., 3., 10., 0., twopi); }},
    {"torus zero tube", [] { G4Torus("x", 0., 0., 10., 0., twopi); }},
    {"torus zero span", [] { G4Torus("x", 0., 1., 10., 0., 0.); }},
    {"trd zero", [] { G4Trd("x", 1., 0., 1., 1., 1.); }},
    {"trd negative", [] { G4Trd("x", 1., 1., 1., 1., -1.); }},
    {"para zero", [] { G4Para("x", 1., 1., 0., 0., 0., 0.); }},
    {"para right-angle shear", [] { G4Para("x", 1., 1., 1., 90. * deg, 0., 0.); }},
    {"para right-angle tilt", [] { G4Para("x", 1., 1., 1., 0., 90. * deg, 0.); }},
    {"cuttubs low normal up", [] { G4CutTubs("x", 0., 10., 20., 0., twopi, kUp, kUp); }},
    {"cuttubs high normal down", [] { G4CutTubs("x", 0., 10., 20., 0., twopi, kDown, kDown); }},
    {"cuttubs planes crossing",
     [] {
       // The low plane is z = -20 + 9x and the high one z = 20 - 9x. They meet at x = 20/9, about
       // 2.2, well inside the radius of 10.
       G4CutTubs("x", 0., 10., 20., 0., twopi, G4ThreeVector(0.9, 0., -0.1),
                 G4ThreeVector(0.9, 0., 0.1));
     }},
    {"cuttubs inner not below outer", [] { G4CutTubs("x", 5., 5., 20., 0., twopi, kDown, kUp); }},
    {"cuttubs zero span", [] { G4CutTubs("x", 0., 5., 20., 0., 0., kDown, kUp); }},
  };
  // Taken before the loop because other solids may already be registered when this test starts.
  const std::size_t before = G4SolidStore::GetInstance()->size();
  for (const BadCase& c : cases) {
    // Caught by hand instead of with EXPECT_THROW so that the severity can be checked too, and so
    // that the loop goes on to the next case after a failure.
    try {
      c.make();
      ADD_FAILURE() << c.what << ": no error";
    } catch (const G4FatalException& e) {
      EXPECT_EQ(e.Severity(), FatalErrorInArgument) << c.what;
    }
  }
  // A solid that failed to build is not left in the store.
  EXPECT_EQ(G4SolidStore::GetInstance()->size(), before);
}

TEST(Parameters, CutPlanesMayMeetOutsideTheSection)
{
  // The same steep planes meet only where x > 0; a section on the x < 0 side
  // never reaches that line.
  G4CutTubs half("x", 0., 10., 20., 90. * deg, 180. * deg, G4ThreeVector(0.9, 0., -0.1),
                 G4ThreeVector(0.9, 0., 0.1));
  // From 90 to 270 degrees x is never positive, so the gap between the planes is 40 at x = 0 and
  // grows to 220 at x = -10.
  EXPECT_GT(half.GetCubicVolume(), 0.);
  // The normal passed in has length sqrt(0.82), about 0.91, so this holds only if the constructor
  // scales it.
  EXPECT_NEAR(half.GetLowNorm().mag(), 1., 1e-15);
}

TEST(Parameters, AnglesFollowTheUsualConventions)
{
  // A negative start is moved up by a full turn, as long as the section then still ends within 360
  // degrees: here 270 + 90 = 360.
  G4Tubs negativeStart("t", 0., 1., 1., -90. * deg, 90. * deg);
  EXPECT_NEAR(negativeStart.GetStartPhiAngle(), 270. * deg, 1e-12);
  // 350 + 20 passes 360 degrees, so the start is moved back by a full turn to -10 and the span is
  // kept.
  G4Tubs wrapping("t", 0., 1., 1., 350. * deg, 20. * deg);
  EXPECT_NEAR(wrapping.GetStartPhiAngle(), -10. * deg, 1e-12);
  EXPECT_NEAR(wrapping.GetDeltaPhiAngle(), 20. * deg, 1e-12);
  // A span of a full turn or more becomes exactly twopi and the start is dropped to 0, hence the
  // exact comparisons. The volume is then pi * 1 * 1 * 2.
  G4Tubs overFull("t", 0., 1., 1., 33. * deg, 400. * deg);
  EXPECT_EQ(overFull.GetStartPhiAngle(), 0.);
  EXPECT_EQ(overFull.GetDeltaPhiAngle(), twopi);
  EXPECT_NEAR(overFull.GetCubicVolume(), twopi, 1e-12);

  // A polar span past the south pole stops there.
  G4Sphere sphere("s", 0., 1., 0., twopi, 100. * deg, 100. * deg);
  // 100 + 100 would end at 200 degrees; cut off at 180, it leaves a span of 80.
  EXPECT_NEAR(sphere.GetDeltaThetaAngle(), 80. * deg, 1e-12);
  EXPECT_NEAR(sphere.GetCosEndTheta(), -1., 1e-12);

  G4Para para("p", 1., 2., 3., 20. * deg, 30. * deg, 40. * deg);
  EXPECT_NEAR(para.GetAlpha(), 20. * deg, 1e-12);
  EXPECT_NEAR(para.GetTheta(), 30. * deg, 1e-12);
  EXPECT_NEAR(para.GetPhi(), 40. * deg, 1e-12);
  EXPECT_NEAR(para.GetTanAlpha(), std::tan(20. * deg), 1e-12);
  const G4ThreeVector axis = para.GetSymAxis();
  EXPECT_NEAR(axis.theta(), 30. * deg, 1e-12);
  EXPECT_NEAR(axis.phi(), 40. * deg, 1e-12);

  // Cut normals need only a direction; a null one means the plain end.
  G4CutTubs cut("u", 0., 1., 1., 0., twopi, G4ThreeVector(0, 0, -3), G4ThreeVector());
  EXPECT_EQ(cut.GetLowNorm(), kDown);
  EXPECT_EQ(cut.GetHighNorm(), kUp);
}

TEST(Parameters, GettersReturnTheConstructorArguments)
{
  // The arguments differ from each other so that a getter returning the wrong member is noticed.
  // The angles already lie in the normal range, so they come back unchanged and can be compared
  // exactly.
  G4Cons cons("c", 1., 2., 3., 4., 5., 0.5, 1.5);
  EXPECT_EQ(cons.GetInnerRadiusMinusZ(), 1.);
  EXPECT_EQ(cons.GetOuterRadiusMinusZ(), 2.);
  EXPECT_EQ(cons.GetInnerRadiusPlusZ(), 3.);
  EXPECT_EQ(cons.GetOuterRadiusPlusZ(), 4.);
  EXPECT_EQ(cons.GetZHalfLength(), 5.);
  EXPECT_EQ(cons.GetStartPhiAngle(), 0.5);
  EXPECT_EQ(cons.GetDeltaPhiAngle(), 1.5);
  G4Torus torus("r", 1., 2., 5., 0.5, 1.);
  EXPECT_EQ(torus.GetRmin(), 1.);
  EXPECT_EQ(torus.GetRmax(), 2.);
  EXPECT_EQ(torus.GetRtor(), 5.);
  EXPECT_EQ(torus.GetSPhi(), 0.5);
  EXPECT_EQ(torus.GetDPhi(), 1.);
  G4Trd trd("d", 1., 2., 3., 4., 5.);
  EXPECT_EQ(trd.GetXHalfLength1(), 1.);
  EXPECT_EQ(trd.GetXHalfLength2(), 2.);
  EXPECT_EQ(trd.GetYHalfLength1(), 3.);
  EXPECT_EQ(trd.GetYHalfLength2(), 4.);
  EXPECT_EQ(trd.GetZHalfLength(), 5.);
  G4Sphere sphere("s", 1., 2., 0.5, 1., 0.25, 0.5);
  EXPECT_EQ(sphere.GetInnerRadius(), 1.);
  EXPECT_EQ(sphere.GetOuterRadius(), 2.);
  EXPECT_EQ(sphere.GetStartThetaAngle(), 0.25);
  EXPECT_EQ(sphere.GetDeltaThetaAngle(), 0.5);
  EXPECT_EQ(G4Orb("o", 3.).GetRadius(), 3.);
}

TEST(Parameters, SettersResizeOrRefuseWithoutHarm)
{
  G4Tubs tube("t", 0., 10., 5., 0., twopi);
  const G4double volume = tube.GetCubicVolume();
  tube.SetZHalfLength(10.);
  // The volume was read before the change, so this also fails if the old value is kept. The point
  // at z = 8 below lay outside the old half length of 5.
  EXPECT_NEAR(tube.GetCubicVolume(), 2. * volume, 1e-9);
  EXPECT_EQ(tube.Inside(G4ThreeVector(0, 0, 8)), kInside);
  EXPECT_THROW(tube.SetInnerRadius(10.), G4FatalException);
  // The refused radius equals the outer one. The old value must still be in place, and the origin
  // must not have fallen into a hole.
  EXPECT_EQ(tube.GetInnerRadius(), 0.);
  EXPECT_EQ(tube.Inside(G4ThreeVector(0, 0, 0)), kInside);

  G4CutTubs cut("u", 0., 10., 20., 0., twopi, G4ThreeVector(0.5, 0., -1.).unit(), kUp);
  // The low plane is z = -dz + 0.5x, where dz is the half length. With dz = 1 it would reach z = 4
  // at x = 10, above the top at 1; with 20 it reaches only -15.
  EXPECT_THROW(cut.SetZHalfLength(1.), G4FatalException);  // the planes would cross
  EXPECT_EQ(cut.GetZHalfLength(), 20.);

  G4Para para("p", 1., 1., 1., 0., 0., 0.);
  para.SetThetaAndPhi(45. * deg, 0.);
  // At 45 degrees the section's centre moves in x by as much as z. At z = 0.9 it covers x from
  // -0.1 to 1.9, which holds 1.5; at z = -0.9 it covers -1.9 to 0.1.
  EXPECT_EQ(para.Inside(G4ThreeVector(1.5, 0, 0.9)), kInside);
  EXPECT_EQ(para.Inside(G4ThreeVector(1.5, 0, -0.9)), kOutside);
  G4Torus torus("r", 0., 1., 5., 0., twopi);
  torus.SetAllParameters(0., 2., 5., 0., pi);
  EXPECT_NEAR(torus.GetCubicVolume(), pi * 5. * pi * 4., 1e-9);
}

TEST(Parameters, BoundingLimitsHugTheSections)
{
  struct Case
  {
    std::unique_ptr<G4VSolid> solid;
    G4ThreeVector lo, hi;
  };
  const G4double s3 = std::sqrt(3.);
  // The limits must follow the section and not the full shape. For the tube from 45 to 135
  // degrees, the lowest y is on the inner wall, 5 / sqrt(2), and the highest is 10 at 90 degrees.
  // For the sphere from 120 to 180 degrees, the top is the rim of the inner radius, 2 * cos(120
  // deg) = -1.
  Case cases[] = {
    {std::make_unique<G4Tubs>("t", 5., 10., 20., 0., 90. * deg), {0, 0, -20}, {10, 10, 20}},
    {std::make_unique<G4Tubs>("t", 0., 10., 20., 0., 270. * deg), {-10, -10, -20}, {10, 10, 20}},
    {std::make_unique<G4Tubs>("t", 5., 10., 1., 45. * deg, 90. * deg),
     {-10. / std::sqrt(2.), 5. / std::sqrt(2.), -1}, {10. / std::sqrt(2.), 10, 1}},
    {std::make_unique<G4Sphere>("s", 0., 10., 0., twopi, 0., 60. * deg),
     {-5. * s3, -5. * s3, 0}, {5. * s3, 5. * s3, 10}},
    {std::make_unique<G4Sphere>("s", 2., 10., 0., twopi, 120. * deg, 60. * deg),
     {-5. * s3, -5. * s3, -10}, {5. * s3, 5. * s3, -1}},
    {std::make_unique<G4Torus>("r", 1., 3., 10., 0., 90. * deg), {0, 0, -3}, {13, 13, 3}},
    {std::make_unique<G4CutTubs>("u", 0., 10., 20., 0., twopi, G4ThreeVector(0, -0.5, -s3 / 2.),
                                 kUp),
     {-10, -10, -20 - 10. / s3}, {10, 10, 20}},
    {std::make_unique<G4Para>("p", 1., 1., 1., 0., 45. * deg, 0.), {-2, -1, -1}, {2, 1, 1}},
  };
  for (Case& c : cases) {
    G4ThreeVector lo, hi;
    c.solid->BoundingLimits(lo, hi);
    EXPECT_NEAR((lo - c.lo).mag(), 0., 1e-9) << c.solid->GetEntityType() << " lo " << lo;
    EXPECT_NEAR((hi - c.hi).mag(), 0., 1e-9) << c.solid->GetEntityType() << " hi " << hi;
    const G4VisExtent extent = c.solid->GetExtent();
    // Compared exactly, since the extent has to carry the same numbers as the limits and not a
    // separate calculation.
    EXPECT_EQ(extent.GetXmin(), lo.x());
    EXPECT_EQ(extent.GetZmax(), hi.z());
  }
}

TEST(Parameters, EntityTypesAndDescriptions)
{
  G4Tubs tube("Pipe", 0., 1., 1., 0., twopi);
  EXPECT_EQ(tube.GetEntityType(), "G4Tubs");
  EXPECT_EQ(G4Cons("c", 0., 1., 0., 1., 1., 0., twopi).GetEntityType(), "G4Cons");
  EXPECT_EQ(G4CutTubs("u", 0., 1., 1., 0., twopi, kDown, kUp).GetEntityType(), "G4CutTubs");
  EXPECT_EQ(G4Sphere("s", 0., 1., 0., twopi, 0., pi).GetEntityType(), "G4Sphere");
  EXPECT_EQ(G4Orb("o", 1.).GetEntityType(), "G4Orb");
  EXPECT_EQ(G4Torus("r", 0., 1., 2., 0., twopi).GetEntityType(), "G4Torus");
  EXPECT_EQ(G4Trd("d", 1., 1., 1., 1., 1.).GetEntityType(), "G4Trd");
  EXPECT_EQ(G4Para("p", 1., 1., 1., 0., 0., 0.).GetEntityType(), "G4Para");
  std::ostringstream text;
  // Only the presence of the name and the type is checked, so the layout of the description may
  // change freely.
  text << tube;
  EXPECT_NE(text.str().find("Pipe"), std::string::npos);
  EXPECT_NE(text.str().find("G4Tubs"), std::string::npos);
}
