/*
 * Feeds tables of points and directions to a set of named solids and compares the results with
 * exact expressions. Each row names its solid, and a lookup function builds the whole set on first
 * use and then hands out const references to it. The solids are shared by all the tests here, so
 * none of them may be changed. There is one table each for point location, entry distance, exit
 * distance with normal, and surface normal; the last test checks the distances taken without a
 * direction.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>

#include "G4Box.hh"
#include "G4Cons.hh"
#include "G4CutTubs.hh"
#include "G4Orb.hh"
#include "G4Para.hh"
#include "G4PhysicalConstants.hh"
#include "G4Sphere.hh"
#include "G4SystemOfUnits.hh"
#include "G4Torus.hh"
#include "G4Trd.hh"
#include "G4Tubs.hh"
#include "globals.hh"

// Chosen points and rays on every solid, with answers worked out by hand:
// faces, edges, phi and theta sections, cut planes, and rays that only graze.
namespace
{
const G4double s3 = std::sqrt(3.);
const G4double s2 = std::sqrt(2.);
const G4double kInf = kInfinity;

const G4VSolid& Solid(const std::string& name)
{
  // Built on the first call and kept until the program ends, so the returned references stay valid
  // across tests.
  static std::map<std::string, std::unique_ptr<G4VSolid>> solids;
  if (solids.empty()) {
    // The map takes ownership and uses the solid's own name as key. Names must be unique: a second
    // solid with the same name would delete the first.
    auto add = [](G4VSolid* s) { solids[s->GetName()].reset(s); };
    add(new G4Tubs("tubeQ", 5., 10., 20., 0., 90. * deg));
    add(new G4Tubs("tube270", 0., 10., 20., 0., 270. * deg));
    add(new G4Tubs("tube", 0., 10., 20., 0., twopi));
    // The radius falls from 10 at z = -10 to 5 at z = 10, so it is 7.5 - 0.25z. The trd below
    // narrows in the same way in x and y.
    add(new G4Cons("cone", 0., 10., 0., 5., 10., 0., twopi));
    add(new G4Cons("coneQ", 2., 10., 4., 6., 10., 0., 90. * deg));
    add(new G4Sphere("cap", 0., 10., 0., twopi, 0., 60. * deg));
    add(new G4Sphere("band", 3., 10., 0., twopi, 60. * deg, 60. * deg));
    add(new G4Sphere("sphereQ", 0., 10., 0., 90. * deg, 0., pi));
    add(new G4Torus("torusQ", 1., 3., 10., 0., 90. * deg));
    add(new G4Torus("torus", 0., 3., 10., 0., twopi));
    // The low plane passes through (0, 0, -20) and follows z = -20 - y / sqrt(3), so the tube is
    // longer on the side of positive y.
    add(new G4CutTubs("cut", 0., 10., 20., 0., twopi, G4ThreeVector(0., -0.5, -s3 / 2.),
                      G4ThreeVector(0., 0., 1.)));
    add(new G4Trd("trd", 10., 5., 10., 5., 10.));
    add(new G4Para("para", 5., 5., 5., 0., 45. * deg, 0.));
    add(new G4Orb("orb", 10.));
    add(new G4Box("box", 10., 10., 10.));
  }
  // A misspelt name in a table makes at() throw, which fails the test instead of adding an empty
  // entry.
  return *solids.at(name);
}

struct InsideCase
{
  const char* solid;
  G4ThreeVector p;
  EInside expected;
};

// A ray from outside with its entry distance; kInf as the expected value means that the ray
// misses. Directions must have unit length for the results to be distances.
struct EntryCase
{
  const char* solid;
  G4ThreeVector p, v;
  G4double expected;
};

// A ray from inside with its exit distance, the outward normal there and the expected flag. The
// flag is false on inner walls, on theta cones that hollow out the solid, on phi faces of sections
// wider than half a turn, and on the torus tube, even at its outermost points.
struct ExitCase
{
  const char* solid;
  G4ThreeVector p, v;
  G4double expected;
  G4ThreeVector normal;
  G4bool valid;
};

struct NormalCase
{
  const char* solid;
  G4ThreeVector p, normal;
};

const G4ThreeVector X(1, 0, 0), Y(0, 1, 0), Z(0, 0, 1);
// Half the thickness of the surface layer, so offsets of 0.8 * h fall within it and 1.2 * h beyond
// it.
const G4double h = 0.5 * kCarTolerance;
}  // namespace

TEST(Rays, InsideClassifiesWithinHalfTheTolerance)
{
  // Some points sit close to a slanted boundary. In cut, the low plane is at z = -22.89 for y = 5
  // and at -17.11 for y = -5, so -22 and -17 are inside while -23 and -17.2 are not. In para, the
  // section at z = 4 is centred on x = 4 and ends at 9.
  const InsideCase cases[] = {
    {"tubeQ", {7, 7, 0}, kInside},
    {"tubeQ", {0, 0, 0}, kOutside},  // in the hole
    {"tubeQ", {7.5, 0, 0}, kSurface},
    {"tubeQ", {0, 7.5, 0}, kSurface},
    {"tubeQ", {7.5, -0.8 * h, 0}, kSurface},
    {"tubeQ", {7.5, -1.2 * h, 0}, kOutside},
    {"tubeQ", {7.5, 1.2 * h, 0}, kInside},
    {"tubeQ", {6, 6, 20 + 0.8 * h}, kSurface},
    {"tubeQ", {6, 6, 20 + 1.e-6}, kOutside},
    {"tubeQ", {-7, 7, 0}, kOutside},
    {"tubeQ", {5, 0, 0}, kSurface},
    {"tube270", {-5, -5, 0}, kInside},
    {"tube270", {5, -5, 0}, kOutside},
    {"tube270", {0, 0, 0}, kSurface},
    {"tube270", {5, -0.8 * h, 0}, kSurface},
    {"cone", {7.4, 0, 0}, kInside},
    {"cone", {7.5, 0, 0}, kSurface},
    {"cone", {7.6, 0, 0}, kOutside},
    {"cone", {4.9, 0, 10}, kSurface},
    {"cone", {5.1, 0, 10}, kOutside},
    {"cap", {0, 0, 5}, kInside},
    {"cap", {0, 0, 0}, kSurface},
    {"cap", {5, 0, 5}, kInside},
    {"cap", {5, 0, 2}, kOutside},
    {"cap", {2.5 * s3, 0, 2.5}, kSurface},
    {"cap", {0, 0, -1}, kOutside},
    {"band", {5, 0, 0}, kInside},
    {"band", {0, 0, 5}, kOutside},
    {"band", {2, 0, 0}, kOutside},
    {"band", {3, 0, 0}, kSurface},
    {"band", {2.5 * s3, 0, -2.5}, kSurface},
    {"band", {0, 0, 0}, kOutside},
    {"sphereQ", {3, 3, 3}, kInside},
    {"sphereQ", {-3, 3, 3}, kOutside},
    {"sphereQ", {0, 0, 9}, kSurface},
    {"torusQ", {12, 1, 0}, kInside},
    {"torusQ", {10, 1, 0}, kOutside},
    {"torusQ", {11, 0, 0}, kSurface},
    {"torusQ", {0, 12, 2}, kSurface},
    {"torusQ", {-12, 1, 0}, kOutside},
    {"torus", {10, 0, 0}, kInside},
    {"torus", {10, 0, 3}, kSurface},
    {"torus", {7, 0, 0}, kSurface},
    {"torus", {0, 0, 0}, kOutside},
    {"cut", {0, 0, -20}, kSurface},
    {"cut", {0, 5, -22}, kInside},
    {"cut", {0, 5, -23}, kOutside},
    {"cut", {0, -5, -17}, kInside},
    {"cut", {0, -5, -17.2}, kOutside},
    {"trd", {7.5, 0, 0}, kSurface},
    {"trd", {7.4, 0, 0}, kInside},
    {"trd", {9, 0, -6}, kSurface},
    {"trd", {9.1, 0, -6}, kOutside},
    {"para", {9, 0, 4}, kSurface},
    {"para", {0, 0, 0}, kInside},
    {"para", {6, 0, 0}, kOutside},
  };
  for (const InsideCase& c : cases)
    EXPECT_EQ(Solid(c.solid).Inside(c.p), c.expected) << c.solid << " at " << c.p;
}

TEST(Rays, DistanceToInAlongRays)
{
  // The roots come from intersecting the ray with a circle. For tubeQ from (20, 3) along -X, the
  // wall is met where x * x + 9 = 100, hence 20 - sqrt(91). For torusQ at y = 1, the outer radius
  // is 13, hence sqrt(168).
  const EntryCase cases[] = {
    {"tubeQ", {-5, 7, 0}, X, 5.},                       // through the end phi face
    {"tubeQ", {7, -3, 0}, Y, 3.},                       // through the start phi face
    {"tubeQ", {20, 3, 0}, -X, 20. - std::sqrt(91.)},    // outer wall
    {"tubeQ", {1, 1, 0}, G4ThreeVector(1, 1, 0).unit(), 5. - s2},  // out of the hole
    {"tubeQ", {12, 12, 0}, G4ThreeVector(-1, -1, 0).unit(), 12. * s2 - 10.},
    {"tubeQ", {7, 7, 30}, -Z, 10.},
    {"tubeQ", {7, 7, 20}, X, kInf},   // sliding on the top face
    {"tubeQ", {20, 0, 0}, -X, kInf},  // sliding along the start face's plane
    {"tubeQ", {7.5, 0, 0}, Y, 0.},    // on the surface, moving in
    {"tubeQ", {7.5, 0, 0}, -Y, kInf}, // on the surface, moving away
    {"tube270", {5, -5, 0}, -X, 5.},
    {"tube270", {5, -5, 0}, Y, 5.},
    {"tube", {10, -20, 0}, Y, kInf},  // tangent to the wall
    {"tube", {10, 0, 0}, Y, kInf},    // tangent, from the wall itself
    {"tube", {0, 0, 25}, -Z, 5.},
    {"cone", {20, 0, 0}, -X, 12.5},
    {"cone", {0, 0, 20}, -Z, 10.},
    {"cone", {6, 0, 12}, -Z, 6.},     // misses the top, meets the slanted wall
    {"coneQ", {0, 0, 0}, G4ThreeVector(1, 1, 0).unit(), 3.},
    {"coneQ", {-1, 5, 0}, X, 1.},
    {"cap", {10, 0, 0}, -X, kInf},    // touches the apex only
    {"cap", {10, 0, 2}, -X, 10. - 2. * s3},
    {"cap", {0, 0, 20}, -Z, 10.},
    {"cap", {0, 0, -5}, Z, 5.},       // in through the apex
    {"cap", {0, 0, -5}, G4ThreeVector(0.5, 0, s3 / 2.), 5. * s3},
    {"band", {0, 0, 4}, X, 4. * s3},  // through the upper theta cone
    {"band", {0, 0, 0}, X, 3.},       // out of the inner sphere
    {"band", {0, 0, -20}, Z, kInf},   // the axis is outside the band
    {"sphereQ", {-5, 5, 5}, X, 5.},
    {"sphereQ", {-5, -5, 5}, G4ThreeVector(1, 1, 0).unit(), 5. * s2},  // in at the axis
    {"torusQ", {12, -2, 0}, Y, 2.},
    {"torusQ", {20, 1, 0}, -X, 20. - std::sqrt(168.)},
    {"torus", {20, 0, 0}, -X, 7.},
    {"torus", {0, 0, 0}, X, 7.},      // from the middle, onto the inner side
    {"torus", {0, 0, 3}, X, kInf},    // grazes the top of the tube
    {"torus", {0, 0, 1}, X, 10. - std::sqrt(8.)},
    {"cut", {0, 5, -30}, Z, 10. - 5. / s3},
    {"cut", {0, -5, -30}, Z, 10. + 5. / s3},
    {"trd", {20, 0, 0}, -X, 12.5},
    {"trd", {0, 0, -20}, Z, 10.},
    {"para", {20, 0, 2}, -X, 13.},
    {"para", {20, 0, 5}, -X, kInf},  // in the plane of the top face
    {"orb", {20, 0, 0}, -X, 10.},
    {"orb", {10, -20, 0}, Y, kInf},
    {"orb", {1.e6, 3, 4}, -X, 1.e6 - std::sqrt(75.)},  // from far away, still precise
  };
  for (const EntryCase& c : cases) {
    const G4double d = Solid(c.solid).DistanceToIn(c.p, c.v);
    // A miss must return exactly kInfinity, since callers can only recognise it by value; a real
    // distance is allowed rounding error.
    if (c.expected == kInf) {
      EXPECT_EQ(d, kInf) << c.solid << " from " << c.p << " along " << c.v;
    } else {
      EXPECT_NEAR(d, c.expected, 1.e-9) << c.solid << " from " << c.p << " along " << c.v;
    }
  }
}

TEST(Rays, DistanceToOutWithExitNormals)
{
  // The wall moves inwards by 0.25 for each unit of z, so its outward normal leans upwards by the
  // same ratio.
  const G4ThreeVector coneSlope = G4ThreeVector(1, 0, 0.25).unit();
  // Scales the normal of coneQ's inner wall, whose radius grows from 2 to 4 over a length of 20, a
  // slope of 0.1. The normal there points towards the axis, out of the material.
  const G4double c = 1. / std::sqrt(1.01);
  const ExitCase cases[] = {
    {"tubeQ", {7, 7, 0}, X, std::sqrt(51.) - 7., G4ThreeVector(std::sqrt(51.), 7, 0) / 10., true},
    {"tubeQ", {6, 2, 0}, -Y, 2., -Y, true},  // start phi face, a quarter section
    {"tubeQ", {6, 2, 0}, -X, 6. - std::sqrt(21.), -G4ThreeVector(std::sqrt(21.), 2, 0) / 5., false},
    {"tubeQ", {6, 6, 0}, Z, 20., Z, true},
    {"tubeQ", {7.5, 0, 0}, -Y, 0., -Y, true},   // on a face, moving out
    {"tubeQ", {7.5, 0, 0}, X, 2.5, X, true},    // sliding along the phi face
    {"tube270", {5, 5, 0}, -Y, 5., -Y, false},  // the section is more than half a turn
    {"tube270", {-3, -1, 0}, X, 3., X, false},
    {"cone", {0, 0, 0}, X, 7.5, coneSlope, true},
    {"coneQ", {5, 1, 0}, -X, 5. - std::sqrt(8.),
     G4ThreeVector(-std::sqrt(8.) / 3. * c, -c / 3., 0.1 * c), false},
    {"cap", {0, 0, 5}, X, 5. * s3, G4ThreeVector(0.5, 0, -s3 / 2.), true},
    {"cap", {0, 0, 5}, -Z, 5., -Z, true},  // out through the apex
    {"cap", {0, 0, 5}, Z, 5., Z, true},
    {"band", {5, 0, 0}, Z, 5. / s3, G4ThreeVector(-0.5, 0, s3 / 2.), false},
    {"band", {5, 0, 0}, -X, 2., -X, false},  // into the inner sphere
    {"band", {5, 0, -1}, -Z, 5. / s3 - 1., G4ThreeVector(-0.5, 0, -s3 / 2.), false},
    {"sphereQ", {3, 3, 3}, -Y, 3., -Y, true},
    {"torusQ", {12, 1, 0}, -Y, 1., -Y, true},
    {"torusQ", {12, 1, 0}, X, std::sqrt(168.) - 12., G4ThreeVector(std::sqrt(168.), 1, 0) / 13., false},
    {"torusQ", {12, 1, 0}, -X, 12. - std::sqrt(120.), -G4ThreeVector(std::sqrt(120.), 1, 0) / 11., false},
    {"torus", {10, 0, 0}, Z, 3., Z, false},
    {"cut", {0, 5, 0}, -Z, 20. + 5. / s3, G4ThreeVector(0, -0.5, -s3 / 2.), true},
    {"cut", {0, 5, 0}, Z, 20., Z, true},
    {"trd", {0, 0, 0}, X, 7.5, coneSlope, true},
    {"para", {0, 0, 0}, X, 5., G4ThreeVector(1, 0, -1).unit(), true},
    {"orb", {0, 0, 0}, X, 10., X, true},
  };
  for (const ExitCase& e : cases) {
    // Starts as the opposite of the expected flag, so a call that leaves it untouched fails.
    G4bool valid = !e.valid;
    G4ThreeVector n;
    const G4double d = Solid(e.solid).DistanceToOut(e.p, e.v, true, &valid, &n);
    EXPECT_NEAR(d, e.expected, 1.e-9) << e.solid << " from " << e.p << " along " << e.v;
    EXPECT_NEAR((n - e.normal).mag(), 0., 1.e-9) << e.solid << " from " << e.p << ": " << n;
    EXPECT_EQ(valid, e.valid) << e.solid << " from " << e.p << " along " << e.v;
  }
}

TEST(Rays, SurfaceNormalsSumAtEdges)
{
  // Where several faces meet, the expected normal is the sum of their unit normals scaled to
  // length one. At (10, 0, 20) on tubeQ, these are the outer wall +X, the start phi face -Y and
  // the top +Z. On the axis of tube270, they are the start face -Y and the end face +X.
  const NormalCase cases[] = {
    {"tubeQ", {10, 0, 20}, G4ThreeVector(1, -1, 1).unit()},
    {"tubeQ", {5, 0, 0}, G4ThreeVector(-1, -1, 0).unit()},
    {"tubeQ", {0, 7, -20}, G4ThreeVector(-1, 0, -1).unit()},
    {"tube270", {0, 0, 0}, G4ThreeVector(1, -1, 0).unit()},
    {"tube", {0, 0, 30}, Z},  // off the surface: the nearest face's
    {"cap", {0, 0, 0}, -Z},   // the apex
    {"cap", {2.5 * s3, 0, 2.5}, G4ThreeVector(0.5, 0, -s3 / 2.)},
    {"torusQ", {12, 0, 0}, -Y},
    {"torus", {13, 0, 0}, X},
    {"torus", {7, 0, 0}, -X},
    {"cut", {0, 0, -20}, G4ThreeVector(0, -0.5, -s3 / 2.)},
    {"cut", {10, 0, 20}, G4ThreeVector(1, 0, 1).unit()},
    {"orb", {0, 0, 10}, Z},
  };
  for (const NormalCase& c : cases) {
    const G4ThreeVector n = Solid(c.solid).SurfaceNormal(c.p);
    EXPECT_NEAR((n - c.normal).mag(), 0., 1.e-12) << c.solid << " at " << c.p << ": " << n;
  }
}

TEST(Rays, SafetiesUnderestimate)
{
  // Exact where the nearest feature is a face, never more than the truth.
  EXPECT_DOUBLE_EQ(Solid("tubeQ").DistanceToIn(G4ThreeVector(7, 7, 25)), 5.);
  // The start phi face is 1 away, while the inner wall is about 2.07 and the outer one about 2.93
  // away; the smallest counts.
  EXPECT_DOUBLE_EQ(Solid("tubeQ").DistanceToOut(G4ThreeVector(7, 1, 0)), 1.);
  // A point on the wrong side gives 0, never a negative number; the next line checks the same for
  // DistanceToIn from inside.
  EXPECT_EQ(Solid("tubeQ").DistanceToOut(G4ThreeVector(-7, 1, 0)), 0.);
  EXPECT_EQ(Solid("tubeQ").DistanceToIn(G4ThreeVector(7, 1, 0)), 0.);
  EXPECT_DOUBLE_EQ(Solid("orb").DistanceToIn(G4ThreeVector(0, 30, 0)), 20.);
  // The point is 1 from the centre line of the tube, whose radius is 3.
  EXPECT_DOUBLE_EQ(Solid("torus").DistanceToOut(G4ThreeVector(11, 0, 0)), 2.);
  // The theta cone rises 30 degrees above the xy plane, so the perpendicular from (10, 0, 0) to it
  // has length 5.
  EXPECT_NEAR(Solid("cap").DistanceToIn(G4ThreeVector(10, 0, 0)), 10. * std::sin(30. * deg), 1e-12);
  // 12.5 is the distance along -X, and the slanted wall is a little nearer than that, so only an
  // upper bound is checked.
  EXPECT_LE(Solid("cone").DistanceToIn(G4ThreeVector(20, 0, 0)), 12.5);
}
