/*
 * Checks the shape names and their order, the rule that turns a start and end angle into a span,
 * and the conversion between a cut plane's normal and its tilt and heading in degrees. The
 * conversion is tested in each direction and then as a round trip. The flag passed along with a
 * tilt selects the low end, whose untilted normal is -z instead of +z.
 */
#include "ZTRShape.h"

#include "G4PhysicalConstants.hh"
#include "G4SystemOfUnits.hh"

#include <gtest/gtest.h>

TEST(ZTRShapeTest, NamesAndPickerList)
{
  const std::vector<ZTRShape::Type> types = ZTRShape::allTypes();
  const char* const names[] = {"Box", "Skewed Box", "Tube", "Angled Tube", "Sphere", "Cone", "Trapezoid", "Torus"};
  ASSERT_EQ(types.size(), 8u);
  // The list must follow the enumeration's values from 0 without gaps, because names are matched
  // by index.
  for (size_t i = 0; i < types.size(); ++i) {
    EXPECT_EQ(types[i], static_cast<ZTRShape::Type>(i));
    EXPECT_EQ(ZTRShape::typeName(types[i]), names[i]);
  }
  EXPECT_EQ(ZTRShape::typeName(ZTRShape::LastElement), "Unknown");
  EXPECT_EQ(ZTRShape::typeName(static_cast<ZTRShape::Type>(12)), "Unknown");
}

TEST(ZTRShapeTest, AzimuthalSpanRule)
{
  struct Case
  {
    double start;
    double end;
    double span;  // degrees
  };
  const Case cases[] = {
    {0, 360, 360},   // exactly a full turn
    {90, 90, 360},   // equal angles: full circle
    {300, 60, 120},  // wraps past 0
    {0, 720, 360},   // never more than a turn
    {10, 100, 90},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(ZTRShape::azimuthalSpan(c.start * deg, c.end * deg), c.span * deg, 1e-12) << c.start << " " << c.end;
  // Compared exactly: a full turn has to be twopi itself, not a value a rounding error away.
  EXPECT_EQ(ZTRShape::azimuthalSpan(0.0, 360.0 * deg), twopi);
}

TEST(ZTRShapeTest, TiltFromNormal)
{
  EXPECT_EQ(tiltFromNormal(G4ThreeVector(0, 0, -1), true), 0.0);
  EXPECT_EQ(tiltFromNormal(G4ThreeVector(0, 0, 1), false), 0.0);
  EXPECT_EQ(tiltFromNormal(G4ThreeVector(0, 0, 1.0000000001), false), 0.0);  // clamped before acos
  EXPECT_NEAR(tiltFromNormal(G4ThreeVector(1, 0, 0), false), 90.0, 1e-12);
  EXPECT_EQ(tiltDirectionFromNormal(G4ThreeVector(0, 0, 1)), 0.0);
  // Headings run from 0 to 360, so -y reads as 270 and not as -90.
  EXPECT_NEAR(tiltDirectionFromNormal(G4ThreeVector(0, -1, 0)), 270.0, 1e-12);
}

TEST(ZTRShapeTest, NormalFromTiltClampsAndRoundTrips)
{
  // The negative tilt is raised to 0, which leaves the heading of 30 without effect.
  const G4ThreeVector flat = normalFromTilt(-5.0, 30.0, true);
  EXPECT_EQ(flat, G4ThreeVector(0, 0, -1));
  // Tilts stop at 89.999 degrees, short of a plane parallel to the axis.
  EXPECT_EQ(normalFromTilt(95.0, 40.0, false), normalFromTilt(89.999, 40.0, false));

  for (double tilt : {0.5, 10.0, 45.0, 89.999}) {
    for (double heading : {0.0, 30.0, 179.0, 270.0, 359.5}) {
      for (bool low : {true, false}) {
        const G4ThreeVector normal = normalFromTilt(tilt, heading, low);
        EXPECT_NEAR(tiltFromNormal(normal, low), tilt, 1e-9);
        EXPECT_NEAR(tiltDirectionFromNormal(normal), heading, 1e-9);
      }
    }
  }
  // Without a tilt the normal has no x or y part, so the heading is lost and reads as 0.
  EXPECT_EQ(tiltDirectionFromNormal(normalFromTilt(0.0, 123.0, false)), 0.0);
}
