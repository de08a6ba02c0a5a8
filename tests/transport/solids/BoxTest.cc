/*
 * Checks a box solid against answers worked out by hand: where a point lies, how far it is to the
 * box with and without a direction, which normals hold at faces, edges and corners, and which
 * sizes are refused. Each test builds its own box, so the setter calls in the last test affect
 * nothing else.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "G4Box.hh"
#include "G4Exception.hh"
#include "globals.hh"

namespace
{
const G4ThreeVector kX(1, 0, 0), kY(0, 1, 0), kZ(0, 0, 1);
}

TEST(Box, InsideUsesHalfTheSurfaceTolerance)
{
  G4Box box("B", 10., 20., 30.);
  EXPECT_EQ(box.Inside(G4ThreeVector(0, 0, 0)), kInside);
  EXPECT_EQ(box.Inside(G4ThreeVector(10., 5., 5.)), kSurface);
  // The surface is a layer one kCarTolerance thick centred on the face, so 0.4 to either side
  // still counts as on it and 0.6 does not.
  EXPECT_EQ(box.Inside(G4ThreeVector(10. + 0.4 * kCarTolerance, 0, 0)), kSurface);
  EXPECT_EQ(box.Inside(G4ThreeVector(10. - 0.4 * kCarTolerance, 0, 0)), kSurface);
  EXPECT_EQ(box.Inside(G4ThreeVector(10. + 0.6 * kCarTolerance, 0, 0)), kOutside);
  EXPECT_EQ(box.Inside(G4ThreeVector(10. - 0.6 * kCarTolerance, 0, 0)), kInside);
  EXPECT_EQ(box.Inside(G4ThreeVector(0, 0, -31.)), kOutside);
}

TEST(Box, DistancesAlongRays)
{
  G4Box box("B", 10., 20., 30.);
  EXPECT_DOUBLE_EQ(box.DistanceToIn(G4ThreeVector(-15, 0, 0), kX), 5.);
  EXPECT_DOUBLE_EQ(box.DistanceToIn(G4ThreeVector(-15, 0, 0), -kX), kInfinity);
  // On the surface moving in, and grazing along a face.
  EXPECT_EQ(box.DistanceToIn(G4ThreeVector(10, 0, 0), -kX), 0.);
  EXPECT_EQ(box.DistanceToIn(G4ThreeVector(10, 0, 0), kY), kInfinity);
  EXPECT_EQ(box.DistanceToIn(G4ThreeVector(10, -25, 0), kY), kInfinity);
  // Only touching an edge is a miss.
  const G4ThreeVector diag = G4ThreeVector(1, -1, 0).unit();
  // The ray keeps x + y = 30, the largest sum the box reaches, so it meets the box only at the
  // edge (10, 20).
  EXPECT_EQ(box.DistanceToIn(G4ThreeVector(10, 20, 0) - 20. * diag, diag), kInfinity);

  G4bool valid = false;
  G4ThreeVector n;
  EXPECT_DOUBLE_EQ(box.DistanceToOut(G4ThreeVector(0, 0, 0), kZ, true, &valid, &n), 30.);
  EXPECT_TRUE(valid);
  EXPECT_EQ(n, kZ);
  EXPECT_EQ(box.DistanceToOut(G4ThreeVector(0, 20, 0), kY, true, &valid, &n), 0.);
  EXPECT_EQ(n, kY);
  // Sliding along a face reaches the next one.
  EXPECT_DOUBLE_EQ(box.DistanceToOut(G4ThreeVector(10, 0, 0), kY, true, &valid, &n), 20.);
  EXPECT_EQ(n, kY);

  // Without a direction the result is the largest gap along one axis, max(3, 4) = 4, which stays
  // below the true distance of 5 to the edge.
  EXPECT_DOUBLE_EQ(box.DistanceToIn(G4ThreeVector(13, 24, 0)), 4.);
  EXPECT_DOUBLE_EQ(box.DistanceToOut(G4ThreeVector(8, 0, 0)), 2.);
  EXPECT_EQ(box.DistanceToOut(G4ThreeVector(18, 0, 0)), 0.);
}

TEST(Box, NormalsSumAtEdges)
{
  G4Box box("B", 10., 20., 30.);
  EXPECT_EQ(box.SurfaceNormal(G4ThreeVector(0, -20, 3)), -kY);
  const G4ThreeVector edge = box.SurfaceNormal(G4ThreeVector(10, 20, 3));
  EXPECT_NEAR((edge - G4ThreeVector(1, 1, 0).unit()).mag(), 0., 1e-15);
  const G4ThreeVector corner = box.SurfaceNormal(G4ThreeVector(-10, 20, 30));
  EXPECT_NEAR((corner - G4ThreeVector(-1, 1, 1).unit()).mag(), 0., 1e-15);
}

TEST(Box, SizesAndErrors)
{
  G4Box box("B", 1., 2., 3.);
  EXPECT_DOUBLE_EQ(box.GetCubicVolume(), 48.);
  EXPECT_DOUBLE_EQ(box.GetSurfaceArea(), 88.);
  EXPECT_EQ(box.GetEntityType(), "G4Box");
  box.SetZHalfLength(1.);
  // The volume was already asked for above, so a remembered 48 would show up here; the new one is
  // 8 * 1 * 2 * 1.
  EXPECT_DOUBLE_EQ(box.GetCubicVolume(), 16.);
  EXPECT_THROW(box.SetXHalfLength(0.), G4FatalException);
  EXPECT_THROW(G4Box("Z", 1., 0., 1.), G4FatalException);
  EXPECT_THROW(G4Box("N", 1., 1., std::nan("")), G4FatalException);
}
