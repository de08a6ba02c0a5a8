#include "ZTRShape.h"
#include "ZTRShapePreview.h"

#include "G4SystemOfUnits.hh"
#include "G4VSolid.hh"

#include <vtkCellArray.h>
#include <vtkCleanPolyData.h>
#include <vtkFeatureEdges.h>
#include <vtkIdList.h>
#include <vtkPointData.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

// The preview meshes must be the kernel's solids: every point on the solid's
// surface, closed where the solid is, and counted as the builders promise.
namespace {

// Edges used by one polygon only (holes) or by more than two (a bad seam).
vtkIdType openEdges(vtkPolyData* mesh)
{
  auto edges = vtkSmartPointer<vtkFeatureEdges>::New();
  edges->SetInputData(mesh);
  edges->BoundaryEdgesOn();
  edges->NonManifoldEdgesOn();
  edges->FeatureEdgesOff();
  edges->ManifoldEdgesOff();
  edges->Update();
  return edges->GetOutput()->GetNumberOfCells();
}

// A closed mesh whose seams repeat points needs them merged before its edges
// can be matched; the builders (but for the sphere) keep repeated points.
vtkSmartPointer<vtkPolyData> merged(vtkPolyData* mesh);

void expectOnSurface(vtkPolyData* mesh, const G4VSolid& solid, const char* what)
{
  for (vtkIdType i = 0; i < mesh->GetNumberOfPoints(); ++i) {
    double p[3];
    mesh->GetPoint(i, p);
    EXPECT_EQ(solid.Inside(G4ThreeVector(p[0], p[1], p[2])), kSurface)
      << what << ": point " << i << " (" << p[0] << ", " << p[1] << ", " << p[2] << ")";
  }
}

struct Solid
{
  ZTRShape::Type type;
  double x, hole, topWidth, topHole, ring, y, topY, z, start, end, polar, span, alpha, theta, phi;
  double baseTilt = 0, baseDirection = 0, topTilt = 0, topDirection = 0;
};

G4VSolid* kernelSolid(const Solid& s)
{
  return ZTRShape::buildSolid(s.type, "meshTest", normalFromTilt(s.baseTilt, s.baseDirection, true),
                              normalFromTilt(s.topTilt, s.topDirection, false), s.x, s.hole, s.topWidth, s.topHole,
                              s.ring, s.y, s.topY, s.z, s.start * deg, s.end * deg, s.polar * deg, s.span * deg,
                              s.alpha * deg, s.theta * deg, s.phi * deg);
}

vtkSmartPointer<vtkPolyData> previewMesh(const Solid& s)
{
  switch (s.type) {
  case ZTRShape::Skewed_Box:
    return ZTRShapePreview::buildSkewedBoxMesh(s.x / 2, s.y / 2, s.z / 2, s.alpha, s.theta, s.phi);
  case ZTRShape::Tube:
  case ZTRShape::Angled_Tube:
    return ZTRShapePreview::buildTubeMesh(48, s.hole / 2, s.x / 2, s.z / 2, s.start, s.end, s.baseTilt,
                                          s.baseDirection, s.topTilt, s.topDirection);
  case ZTRShape::Sphere:
    return ZTRShapePreview::buildSphereMesh(32, s.hole, s.x, s.start, s.end, s.polar, s.span);
  case ZTRShape::Cone:
    return ZTRShapePreview::buildConeMesh(48, s.hole, s.x, s.topHole, s.topWidth, s.z, s.start, s.end);
  case ZTRShape::Trapezoid:
    return ZTRShapePreview::buildTrapezoidMesh(s.x / 2, s.topWidth / 2, s.y / 2, s.topY / 2, s.z / 2);
  case ZTRShape::Torus:
    return ZTRShapePreview::buildTorusMesh(48, 24, s.hole, s.x, s.ring, s.start, s.end);
  default:
    return nullptr;
  }
}

vtkSmartPointer<vtkPolyData> merged(vtkPolyData* mesh)
{
  auto clean = vtkSmartPointer<vtkCleanPolyData>::New();
  clean->SetInputData(mesh);
  clean->ToleranceIsAbsoluteOn();
  clean->SetAbsoluteTolerance(1e-9);
  clean->ConvertPolysToLinesOff();
  clean->ConvertLinesToPointsOff();
  clean->Update();
  return clean->GetOutput();
}

} // namespace

TEST(ShapeMeshes, EveryPointLiesOnTheKernelSolidAndTheMeshIsClosed)
{
  // x, hole, topWidth, topHole, ring, y, topY, z, start, end, polar, span, alpha, theta, phi
  const struct
  {
    const char* name;
    Solid solid;
    bool closed;
  } cases[] = {
    {"skewed box", {ZTRShape::Skewed_Box, 20, 0, 0, 0, 0, 10, 0, 30, 0, 0, 0, 0, 20, 15, 40}, true},
    {"full tube", {ZTRShape::Tube, 20, 0, 0, 0, 0, 0, 0, 10, 0, 360, 0, 0, 0, 0, 0}, true},
    {"hollow tube section", {ZTRShape::Tube, 20, 8, 0, 0, 0, 0, 0, 10, 30, 250, 0, 0, 0, 0, 0}, true},
    {"cut tube", {ZTRShape::Angled_Tube, 20, 6, 0, 0, 0, 0, 0, 30, 0, 360, 0, 0, 0, 0, 0, 30, 0, 20, 90}, true},
    {"solid sphere", {ZTRShape::Sphere, 20, 0, 0, 0, 0, 0, 0, 0, 0, 360, 0, 180, 0, 0, 0}, true},
    {"hemisphere", {ZTRShape::Sphere, 20, 0, 0, 0, 0, 0, 0, 0, 0, 360, 0, 90, 0, 0, 0}, true},
    {"shell wedge", {ZTRShape::Sphere, 20, 10, 0, 0, 0, 0, 0, 0, 0, 120, 30, 100, 0, 0, 0}, true},
    {"hollow cone section", {ZTRShape::Cone, 30, 10, 16, 4, 0, 0, 0, 20, 0, 270, 0, 0, 0, 0, 0}, true},
    {"trapezoid", {ZTRShape::Trapezoid, 30, 0, 10, 0, 0, 20, 8, 12, 0, 0, 0, 0, 0, 0, 0}, true},
    {"solid torus section", {ZTRShape::Torus, 8, 0, 0, 0, 40, 0, 0, 0, 0, 90, 0, 0, 0, 0, 0}, true},
    {"hollow full torus", {ZTRShape::Torus, 8, 4, 0, 0, 40, 0, 0, 0, 0, 360, 0, 0, 0, 0, 0}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const vtkSmartPointer<vtkPolyData> mesh = previewMesh(c.solid);
    ASSERT_NE(mesh, nullptr);
    std::unique_ptr<G4VSolid> solid(kernelSolid(c.solid));
    ASSERT_NE(solid, nullptr);
    // The centre point of a fanned sphere or torus end lies on the solid's
    // flat face or its axis, which is surface too.
    expectOnSurface(mesh, *solid, c.name);
    EXPECT_EQ(openEdges(merged(mesh)), 0) << c.name;

    // The editor's mesh is this one; the twin a crowded scene draws is the
    // same solid with fewer faces where the solid is curved.
    const Solid& s = c.solid;
    const vtkSmartPointer<vtkPolyData> shown = ZTRShapePreview::buildShapeMesh(
      s.type, s.x, s.hole, s.topWidth, s.topHole, s.ring, s.y, s.topY, s.z, s.start, s.end, s.polar, s.span,
      s.alpha, s.theta, s.phi, s.baseTilt, s.baseDirection, s.topTilt, s.topDirection);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->GetNumberOfPoints(), mesh->GetNumberOfPoints());
    EXPECT_EQ(shown->GetNumberOfPolys(), mesh->GetNumberOfPolys());
    vtkPolyData* twin = ZTRShapePreview::sceneMesh(shown);
    const bool curved = s.type != ZTRShape::Skewed_Box && s.type != ZTRShape::Trapezoid;
    if (curved)
      EXPECT_LT(twin->GetNumberOfPolys(), mesh->GetNumberOfPolys() * 3 / 5);
    else
      EXPECT_EQ(twin, shown.Get());
    expectOnSurface(twin, *solid, c.name);
    EXPECT_EQ(openEdges(merged(twin)), 0) << c.name;
  }
  EXPECT_EQ(ZTRShapePreview::sceneMesh(nullptr), nullptr);
  // A mesh its publisher changes in place is drawn as changed, not as its
  // older twin.
  const auto tube = ZTRShapePreview::buildShapeMesh(2, 20, 0, 0, 0, 0, 0, 0, 10, 0, 360, 0, 180, 0, 0, 0, 0, 0, 0, 0);
  ASSERT_NE(ZTRShapePreview::sceneMesh(tube), tube.Get());
  tube->GetPoints()->SetPoint(0, 0, 0, 100);
  tube->GetPoints()->Modified();
  EXPECT_EQ(ZTRShapePreview::sceneMesh(tube), tube.Get());
  EXPECT_EQ(ZTRShapePreview::buildShapeMesh(8, 10, 0, 0, 0, 0, 10, 0, 10, 0, 360, 0, 180, 0, 0, 0, 0, 0, 0, 0),
            nullptr);
}

TEST(ShapeMeshes, TubeCountsAndEndFaces)
{
  // 49 samples of four points; outer, inner, bottom and top per segment.
  const auto full = ZTRShapePreview::buildTubeMesh(48, 4, 10, 5, 0, 360, 0, 0, 0, 0);
  EXPECT_EQ(full->GetNumberOfPoints(), 196);
  EXPECT_EQ(full->GetNumberOfPolys(), 4 * 48);
  // 359.95 degrees is not below the open limit; 359.9 is.
  EXPECT_EQ(ZTRShapePreview::buildTubeMesh(48, 4, 10, 5, 0, 359.95, 0, 0, 0, 0)->GetNumberOfPolys(), 4 * 48);
  EXPECT_EQ(ZTRShapePreview::buildTubeMesh(48, 4, 10, 5, 0, 359.9, 0, 0, 0, 0)->GetNumberOfPolys(), 4 * 48 + 2);
  // Without a hole: no inner wall, the end caps are fans to the axis.
  const auto solid = ZTRShapePreview::buildTubeMesh(48, 0, 10, 5, 0, 360, 0, 0, 0, 0);
  EXPECT_EQ(solid->GetNumberOfPolys(), 3 * 48);
  double p[3];
  solid->GetPoint(0, p);
  EXPECT_DOUBLE_EQ(std::hypot(p[0], p[1]), 0.0);
  // From 90 back to 0: the sweep is the 90 degrees between, not 270.
  const auto backwards = ZTRShapePreview::buildTubeMesh(48, 4, 10, 5, 90, 0, 0, 0, 0, 0);
  for (vtkIdType i = 0; i < backwards->GetNumberOfPoints(); ++i) {
    backwards->GetPoint(i, p);
    EXPECT_GE(p[0], -1e-9);
    EXPECT_GE(p[1], -1e-9);
  }
  backwards->GetPoint(4 * 24 + 1, p);
  EXPECT_NEAR(std::atan2(p[1], p[0]) / deg, 45.0, 1e-9);
}

TEST(ShapeMeshes, CutTubeBottomRisesWithX)
{
  const double dz = 15;
  const auto mesh = ZTRShapePreview::buildTubeMesh(48, 0, 10, dz, 0, 360, 30, 0, 0, 0);
  double p[3];
  mesh->GetPoint(1, p);  // outer bottom at phi = 0: x = 10
  EXPECT_NEAR(p[0], 10, 1e-12);
  EXPECT_NEAR(p[2], std::tan(30 * deg) * 10 - dz, 1e-9);
  mesh->GetPoint(4 * 24 + 1, p);  // phi = 180: x = -10
  EXPECT_NEAR(p[2], -std::tan(30 * deg) * 10 - dz, 1e-9);
  mesh->GetPoint(3, p);  // the top stays flat
  EXPECT_NEAR(p[2], dz, 1e-12);
}

TEST(ShapeMeshes, SphereCentrePointOnlyWhenOpen)
{
  const auto full = ZTRShapePreview::buildSphereMesh(32, 0, 20, 0, 360, 0, 180);
  const auto half = ZTRShapePreview::buildSphereMesh(32, 0, 20, 0, 360, 0, 90);
  const auto hasCentre = [](vtkPolyData* mesh) {
    for (vtkIdType i = 0; i < mesh->GetNumberOfPoints(); ++i) {
      double p[3];
      mesh->GetPoint(i, p);
      if (std::abs(p[0]) + std::abs(p[1]) + std::abs(p[2]) < 1e-9)
        return true;
    }
    return false;
  };
  EXPECT_FALSE(hasCentre(full));
  EXPECT_TRUE(hasCentre(half));
  // Cleaning merged the poles and the seam: fewer than 17 x 33 points.
  EXPECT_LT(full->GetNumberOfPoints(), 17 * 33);
  EXPECT_NE(full->GetPointData()->GetNormals(), nullptr);
  // The segment-count rule: 8 at most gives 8 x 8.
  const auto coarse = ZTRShapePreview::buildSphereMesh(4, 0, 20, 0, 360, 0, 180);
  EXPECT_EQ(coarse->GetNumberOfPolys(), 64);
}

TEST(ShapeMeshes, TorusSectionClosesBothEndsOnTheSweptCircle)
{
  const auto mesh = ZTRShapePreview::buildTorusMesh(48, 24, 0, 8, 40, 0, 90);
  // Two centre points after the shell: on the swept circle at 0 and 90 degrees.
  const vtkIdType shell = 49 * 25;
  ASSERT_EQ(mesh->GetNumberOfPoints(), shell + 2);
  double c0[3], c1[3];
  mesh->GetPoint(shell, c0);
  mesh->GetPoint(shell + 1, c1);
  EXPECT_NEAR(c0[0], 20, 1e-12);
  EXPECT_NEAR(c0[1], 0, 1e-12);
  EXPECT_NEAR(c1[0], 0, 1e-9);
  EXPECT_NEAR(c1[1], 20, 1e-12);
  EXPECT_EQ(mesh->GetNumberOfPolys(), 48 * 24 + 2 * 24);
  // The largest torus of the preview stays within its budget of points.
  EXPECT_LE(ZTRShapePreview::buildTorusMesh(48, 24, 4, 8, 40, 0, 90)->GetNumberOfPoints(), 2450);
}

TEST(ShapeMeshes, UnskewedBoxEqualsTheBox)
{
  const auto skewed = ZTRShapePreview::buildSkewedBoxMesh(5, 10, 15, 0, 0, 0);
  ASSERT_EQ(skewed->GetNumberOfPoints(), 8);
  for (vtkIdType i = 0; i < 8; ++i) {
    double p[3];
    skewed->GetPoint(i, p);
    EXPECT_DOUBLE_EQ(std::abs(p[0]), 5);
    EXPECT_DOUBLE_EQ(std::abs(p[1]), 10);
    EXPECT_DOUBLE_EQ(std::abs(p[2]), 15);
  }
  EXPECT_EQ(openEdges(skewed), 0);
}
