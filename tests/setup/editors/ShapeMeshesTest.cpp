#include "ZTRShape.h"
#include "ZTRShapePreview.h"

#include "G4SystemOfUnits.hh"
#include "G4VSolid.hh"

#include <vtkCellArray.h>
#include <vtkCleanPolyData.h>
#include <vtkFeatureEdges.h>
#include <vtkIdList.h>
#include <vtkMassProperties.h>
#include <vtkPointData.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkPolyDataConnectivityFilter.h>
#include <vtkPolyDataNormals.h>
#include <vtkTriangleFilter.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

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

// The volume of one closed surface, its faces first turned one way.
double surfaceVolume(vtkAlgorithmOutput* surface)
{
  auto normals = vtkSmartPointer<vtkPolyDataNormals>::New();
  normals->SetInputConnection(surface);
  normals->ConsistencyOn();
  normals->AutoOrientNormalsOn();
  normals->SplittingOff();
  auto triangles = vtkSmartPointer<vtkTriangleFilter>::New();
  triangles->SetInputConnection(normals->GetOutputPort());
  auto mass = vtkSmartPointer<vtkMassProperties>::New();
  mass->SetInputConnection(triangles->GetOutputPort());
  mass->Update();
  return mass->GetVolume();
}

// The volume a closed mesh encloses. The inner shell of a full hollow turn
// is a surface of its own, inside the outer one: its volume is taken away.
double meshVolume(vtkPolyData* closed)
{
  auto all = vtkSmartPointer<vtkPolyDataConnectivityFilter>::New();
  all->SetInputData(closed);
  all->SetExtractionModeToAllRegions();
  all->Update();
  std::vector<double> volumes;
  for (int region = 0; region < all->GetNumberOfExtractedRegions(); ++region) {
    auto one = vtkSmartPointer<vtkPolyDataConnectivityFilter>::New();
    one->SetInputData(closed);
    one->SetExtractionModeToSpecifiedRegions();
    one->AddSpecifiedRegion(region);
    auto clean = vtkSmartPointer<vtkCleanPolyData>::New();
    clean->SetInputConnection(one->GetOutputPort());
    volumes.push_back(surfaceVolume(clean->GetOutputPort()));
  }
  std::sort(volumes.begin(), volumes.end(), std::greater<double>());
  double volume = volumes.empty() ? 0.0 : volumes.front();
  for (std::size_t i = 1; i < volumes.size(); ++i)
    volume -= volumes[i];
  return volume;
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
  // From 90 back to 0: the solid wraps into the 270 degrees from 90 on, and
  // so does the mesh.
  const auto wrapped = ZTRShapePreview::buildTubeMesh(48, 4, 10, 5, 90, 0, 0, 0, 0, 0);
  wrapped->GetPoint(4 * 24 + 1, p);
  EXPECT_NEAR(std::atan2(p[1], p[0]) / deg, -135.0, 1e-9);
}

TEST(ShapeMeshes, WrappedSpansDrawTheAzimuthTheSolidTurns)
{
  // An end at or below the start: the solid turns the wrapped span (300 to
  // 60 is 120 degrees through 0; equal angles are a full ring). The mesh
  // must cover the solid's own extent and volume, not the other side.
  // x, hole, topWidth, topHole, ring, y, topY, z, start, end, polar, span, alpha, theta, phi
  const struct
  {
    const char* name;
    Solid solid;
  } cases[] = {
    {"tube 300 to 60", {ZTRShape::Tube, 20, 8, 0, 0, 0, 0, 0, 10, 300, 60, 0, 0, 0, 0, 0}},
    {"tube 90 to 90", {ZTRShape::Tube, 20, 0, 0, 0, 0, 0, 0, 10, 90, 90, 0, 0, 0, 0, 0}},
    {"cut tube 300 to 60", {ZTRShape::Angled_Tube, 20, 6, 0, 0, 0, 0, 0, 30, 300, 60, 0, 0, 0, 0, 0, 20, 0, 10, 90}},
    {"cone 300 to 60", {ZTRShape::Cone, 30, 10, 16, 4, 0, 0, 0, 20, 300, 60, 0, 0, 0, 0, 0}},
    {"cone 45 to 45", {ZTRShape::Cone, 30, 0, 16, 0, 0, 0, 0, 20, 45, 45, 0, 0, 0, 0, 0}},
    {"sphere 300 to 60", {ZTRShape::Sphere, 20, 0, 0, 0, 0, 0, 0, 0, 300, 60, 0, 180, 0, 0, 0}},
    {"shell 200 to 200", {ZTRShape::Sphere, 20, 10, 0, 0, 0, 0, 0, 0, 200, 200, 0, 180, 0, 0, 0}},
    {"torus 300 to 60", {ZTRShape::Torus, 8, 0, 0, 0, 40, 0, 0, 0, 300, 60, 0, 0, 0, 0, 0}},
    {"hollow torus 10 to 10", {ZTRShape::Torus, 8, 4, 0, 0, 40, 0, 0, 0, 10, 10, 0, 0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<G4VSolid> solid(kernelSolid(c.solid));
    ASSERT_NE(solid, nullptr);
    const vtkSmartPointer<vtkPolyData> mesh = previewMesh(c.solid);
    ASSERT_NE(mesh, nullptr);
    ASSERT_GT(mesh->GetNumberOfPolys(), 0);
    expectOnSurface(mesh, *solid, c.name);
    const vtkSmartPointer<vtkPolyData> closed = merged(mesh);
    EXPECT_EQ(openEdges(closed), 0);

    G4ThreeVector low, high;
    solid->BoundingLimits(low, high);
    double bounds[6];
    mesh->GetBounds(bounds);
    const double reach = (high - low).mag();
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_NEAR(bounds[2 * axis], low[axis], 0.01 * reach) << "axis " << axis;
      EXPECT_NEAR(bounds[2 * axis + 1], high[axis], 0.01 * reach) << "axis " << axis;
    }
    // Flat facets lie inside the curved faces: a little less than the solid.
    const double volume = meshVolume(closed);
    const double solidVolume = solid->GetCubicVolume();
    EXPECT_LT(volume, solidVolume * 1.001);
    EXPECT_GT(volume, solidVolume * 0.97);
  }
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
