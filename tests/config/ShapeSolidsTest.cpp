/*
 * Builds a solid for each shape from a fully filled scene object and reads the Geant4 dimensions
 * back, which pins how configured full widths become half-lengths and radii. object() supplies the
 * input, buildSolid() converts it, and as() casts the result to the expected class before its
 * getters are used. Two further tests cover the azimuthal span of round shapes and
 * buildDetectorSolid(), which takes no argument and works from the shared runConfiguration.
 * Lengths are compared exactly because halving is exact in binary, while angles other than a full
 * turn get a tolerance for the conversion from degrees.
 */
#include "RunConfiguration.h"
#include "ZTRShape.h"

#include "G4Box.hh"
#include "G4Cons.hh"
#include "G4CutTubs.hh"
#include "G4Para.hh"
#include "G4PhysicalConstants.hh"
#include "G4Sphere.hh"
#include "G4SystemOfUnits.hh"
#include "G4Torus.hh"
#include "G4Trd.hh"
#include "G4Tubs.hh"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A scene object whose parameters all differ, so that a swapped argument shows.
ZTRObjectConfiguration object(ZTRShape::Type shape)
{
  // Sizes are full widths: 20 by 30 by 5 must give half-lengths 10, 15 and 2.5, and a hole width
  // of 4 an inner radius of 2. Angles are plain degree numbers, which the solid must hold
  // multiplied by deg.
  ZTRObjectConfiguration o;
  o.name = QStringLiteral("Part");
  o.shape = shape;
  o.size = {20, 30, 5};
  o.shapeBaseHoleWidth = 4;
  o.shapeTopWidth = 12;
  o.shapeTopHoleWidth = 2;
  o.shapeTopY = 14;
  o.shapeStartAngle = 30;
  o.shapeEndAngle = 120;
  o.shapePolarAngle = 10;
  o.shapeSpanAngle = 80;
  o.shapeRingWidth = 40;
  o.shapeParaAlpha = 5;
  o.shapeParaTheta = 15;
  o.shapeParaPhi = 25;
  // The low normal points towards -z and the high one towards +z, out of the two cut ends. They
  // lean along different axes, so exchanging them fails the comparison.
  o.shapeLowNorm = G4ThreeVector(0, 0.1, -1).unit();
  o.shapeHighNorm = G4ThreeVector(0.2, 0, 1).unit();
  return o;
}

template <typename Solid>
const Solid* as(const G4VSolid* solid)
{
  // EXPECT_NE records a failure and carries on; the fatal ASSERT form cannot be used in a function
  // that returns a value. A wrong class therefore yields null, which is why callers test the
  // pointer before reading from it.
  const auto* typed = dynamic_cast<const Solid*>(solid);
  EXPECT_NE(typed, nullptr);
  return typed;
}

} // namespace

TEST(ShapeSolidsTest, EveryShapeGetsItsSolid)
{
  // The configured end minus start, 120 - 30 = 90 degrees: the solids report the width of the
  // segment, not its end angle.
  const double span = 90 * deg;

  const G4VSolid* box = object(ZTRShape::Box).buildSolid();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->GetName(), "Part");
  if (const auto* b = as<G4Box>(box)) {
    EXPECT_EQ(b->GetXHalfLength(), 10);
    EXPECT_EQ(b->GetYHalfLength(), 15);
    EXPECT_EQ(b->GetZHalfLength(), 2.5);
  }

  if (const auto* p = as<G4Para>(object(ZTRShape::Skewed_Box).buildSolid())) {
    EXPECT_EQ(p->GetXHalfLength(), 10);
    EXPECT_EQ(p->GetYHalfLength(), 15);
    EXPECT_EQ(p->GetZHalfLength(), 2.5);
    // G4Para keeps the skew as a tangent, so the expected value is the tangent of the 5 degrees
    // set in object().
    EXPECT_NEAR(p->GetTanAlpha(), std::tan(5 * deg), 1e-12);
  }

  if (const auto* t = as<G4Tubs>(object(ZTRShape::Tube).buildSolid())) {
    EXPECT_EQ(t->GetInnerRadius(), 2);
    EXPECT_EQ(t->GetOuterRadius(), 10);
    EXPECT_EQ(t->GetZHalfLength(), 2.5);
    EXPECT_NEAR(t->GetStartPhiAngle(), 30 * deg, 1e-12);
    EXPECT_NEAR(t->GetDeltaPhiAngle(), span, 1e-12);
  }

  const ZTRObjectConfiguration angled = object(ZTRShape::Angled_Tube);
  if (const auto* c = as<G4CutTubs>(angled.buildSolid())) {
    EXPECT_EQ(c->GetOuterRadius(), 10);
    EXPECT_NEAR(c->GetDeltaPhiAngle(), span, 1e-12);
    // The solid keeps the cut normals as unit vectors.
    EXPECT_NEAR((c->GetLowNorm() - angled.shapeLowNorm.unit()).mag(), 0., 1e-12);
    EXPECT_NEAR((c->GetHighNorm() - angled.shapeHighNorm.unit()).mag(), 0., 1e-12);
  }

  if (const auto* s = as<G4Sphere>(object(ZTRShape::Sphere).buildSolid())) {
    EXPECT_EQ(s->GetInnerRadius(), 2);
    EXPECT_EQ(s->GetOuterRadius(), 10);
    EXPECT_NEAR(s->GetStartPhiAngle(), 30 * deg, 1e-12);
    EXPECT_NEAR(s->GetDeltaPhiAngle(), span, 1e-12);
    // The polar pair is a start and a width: 80 degrees from 10 ends at 90.
    EXPECT_NEAR(s->GetStartThetaAngle(), 10 * deg, 1e-12);
    EXPECT_NEAR(s->GetDeltaThetaAngle(), 80 * deg, 1e-12);
  }

  if (const auto* c = as<G4Cons>(object(ZTRShape::Cone).buildSolid())) {
    // Base values belong to the -z end and top values to the +z end: widths 4 and 20 give radii 2
    // and 10, widths 2 and 12 give 1 and 6.
    EXPECT_EQ(c->GetInnerRadiusMinusZ(), 2);
    EXPECT_EQ(c->GetOuterRadiusMinusZ(), 10);
    EXPECT_EQ(c->GetInnerRadiusPlusZ(), 1);
    EXPECT_EQ(c->GetOuterRadiusPlusZ(), 6);
    EXPECT_EQ(c->GetZHalfLength(), 2.5);
    EXPECT_NEAR(c->GetDeltaPhiAngle(), span, 1e-12);
  }

  if (const auto* t = as<G4Trd>(object(ZTRShape::Trapezoid).buildSolid())) {
    EXPECT_EQ(t->GetXHalfLength1(), 10);
    EXPECT_EQ(t->GetXHalfLength2(), 6);
    EXPECT_EQ(t->GetYHalfLength1(), 15);
    EXPECT_EQ(t->GetYHalfLength2(), 7);
    EXPECT_EQ(t->GetZHalfLength(), 2.5);
  }

  if (const auto* t = as<G4Torus>(object(ZTRShape::Torus).buildSolid())) {
    EXPECT_EQ(t->GetRmin(), 2);
    EXPECT_EQ(t->GetRmax(), 10);
    // The ring width 40 is the diameter of the sweep, hence 20; the size of 20 sets the tube's own
    // outer radius of 10.
    EXPECT_EQ(t->GetRtor(), 20);
    EXPECT_NEAR(t->GetSPhi(), 30 * deg, 1e-12);
    EXPECT_NEAR(t->GetDPhi(), span, 1e-12);
  }

  // LastElement builds the box; a value outside the enumeration builds nothing.
  EXPECT_NE(dynamic_cast<const G4Box*>(object(ZTRShape::LastElement).buildSolid()), nullptr);
  EXPECT_EQ(object(static_cast<ZTRShape::Type>(9)).buildSolid(), nullptr);
}

TEST(ShapeSolidsTest, SpanRuleAppliesToEveryRoundShape)
{
  for (ZTRShape::Type shape : {ZTRShape::Tube, ZTRShape::Angled_Tube, ZTRShape::Cone, ZTRShape::Torus}) {
    ZTRObjectConfiguration o = object(shape);
    // Equal angles must mean a full circle. Plain subtraction would give a segment of zero width.
    o.shapeStartAngle = 90;
    o.shapeEndAngle = 90;
    const G4VSolid* solid = o.buildSolid();
    ASSERT_NE(solid, nullptr);
    // One of the four casts matches in each pass; they are needed because the solids share no
    // base-class getter for the span, and the torus even names it differently.
    if (const auto* tubs = dynamic_cast<const G4Tubs*>(solid)) {
      EXPECT_EQ(tubs->GetDeltaPhiAngle(), twopi);
    }
    if (const auto* cut = dynamic_cast<const G4CutTubs*>(solid)) {
      EXPECT_EQ(cut->GetDeltaPhiAngle(), twopi);
    }
    if (const auto* cons = dynamic_cast<const G4Cons*>(solid)) {
      EXPECT_EQ(cons->GetDeltaPhiAngle(), twopi);
    }
    if (const auto* torus = dynamic_cast<const G4Torus*>(solid)) {
      EXPECT_EQ(torus->GetDPhi(), twopi);
    }
  }
  // 60 - 300 = -240, and adding a full turn gives the expected 120 degrees.
  ZTRObjectConfiguration wrapped = object(ZTRShape::Tube);
  wrapped.shapeStartAngle = 300;
  wrapped.shapeEndAngle = 60;
  const auto* tubs = dynamic_cast<const G4Tubs*>(wrapped.buildSolid());
  ASSERT_NE(tubs, nullptr);
  EXPECT_NEAR(tubs->GetDeltaPhiAngle(), 120 * deg, 1e-12);
}

TEST(ShapeSolidsTest, DetectorSolidFromTheRunConfiguration)
{
  // The test edits runConfiguration in place, and it outlives the test, so the last line puts this
  // copy back.
  const RunConfiguration saved = runConfiguration;
  runConfiguration.detectorShape = ZTRShape::Tube;
  // A tube takes its diameter from the first size and its length from the third. The 99 would show
  // up in the radius if the second were used.
  runConfiguration.detectorSize = {20, 99, 5};
  runConfiguration.detectorShapeBaseHoleWidth = 0;
  const auto* tubs = dynamic_cast<const G4Tubs*>(buildDetectorSolid());
  ASSERT_NE(tubs, nullptr);
  EXPECT_EQ(tubs->GetName(), "Detector");
  EXPECT_EQ(tubs->GetInnerRadius(), 0);
  EXPECT_EQ(tubs->GetOuterRadius(), 10);
  EXPECT_EQ(tubs->GetZHalfLength(), 2.5);
  EXPECT_EQ(tubs->GetDeltaPhiAngle(), twopi);

  runConfiguration.detectorShape = ZTRShape::Torus;
  const auto* torus = dynamic_cast<const G4Torus*>(buildDetectorSolid());
  ASSERT_NE(torus, nullptr);
  EXPECT_EQ(torus->GetRtor(), 20);
  runConfiguration = saved;
}
