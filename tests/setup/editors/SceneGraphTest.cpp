#include "RunConfiguration.h"
#include "ZTRObjectConfiguration.h"
#include "ZTRSceneGraph.h"
#include "ZTRShapePreview.h"

#include <vtkActor.h>
#include <vtkActorCollection.h>
#include <vtkCubeSource.h>
#include <vtkDataArray.h>
#include <vtkGlyph3DMapper.h>
#include <vtkPointData.h>
#include <vtkPolyData.h>
#include <vtkPolyDataMapper.h>
#include <vtkProperty.h>
#include <vtkRenderer.h>

#include <gtest/gtest.h>

#include <cmath>

namespace {

vtkSmartPointer<vtkPolyData> boxMesh(double x, double y, double z)
{
  auto cube = vtkSmartPointer<vtkCubeSource>::New();
  cube->SetXLength(x);
  cube->SetYLength(y);
  cube->SetZLength(z);
  cube->Update();
  return cube->GetOutput();
}

// The arrows' start points and directions as the glyph mapper draws them.
struct Arrows
{
  vtkSmartPointer<vtkActor> actor;  // keeps the glyph input alive
  vtkPolyData* points = nullptr;
  double scale = 0;
  G4ThreeVector start(vtkIdType i) const
  {
    double p[3];
    points->GetPoint(i, p);
    return G4ThreeVector(p[0], p[1], p[2]);
  }
  G4ThreeVector direction(vtkIdType i) const
  {
    const double* d = points->GetPointData()->GetArray("FieldDirection")->GetTuple3(i);
    return G4ThreeVector(d[0], d[1], d[2]);
  }
  vtkIdType count() const { return points->GetNumberOfPoints(); }
};

Arrows arrowsOf(const vtkSmartPointer<vtkActor>& actor)
{
  auto* mapper = vtkGlyph3DMapper::SafeDownCast(actor->GetMapper());
  Arrows arrows;
  arrows.actor = actor;
  arrows.points = vtkPolyData::SafeDownCast(mapper->GetInputDataObject(0, 0));
  arrows.scale = mapper->GetScaleFactor();
  return arrows;
}

class SceneGraphTest : public ::testing::Test
{
protected:
  void SetUp() override { runConfiguration = RunConfiguration(); }
  void TearDown() override
  {
    runConfiguration = RunConfiguration();
    ZTRSceneGraph::instance().objectMeshes.clear();
    ZTRSceneGraph::instance().detectorMesh = nullptr;
  }
};

TEST_F(SceneGraphTest, FlatBoxGetsNineArrowsInItsMidPlane)
{
  const G4ThreeVector position(5, -3, 7);
  vtkSmartPointer<vtkActor> actor = ZTRSceneGraph::instance().makeFieldArrows(
    position, G4ThreeVector(), G4ThreeVector(0, 0, 2), boxMesh(20, 20, 5));
  const Arrows arrows = arrowsOf(actor);
  ASSERT_EQ(arrows.count(), 9);
  EXPECT_DOUBLE_EQ(arrows.scale, 4.4);
  EXPECT_FALSE(actor->GetPickable());
  for (vtkIdType i = 0; i < 9; ++i) {
    const G4ThreeVector centre = arrows.start(i) + 2.2 * arrows.direction(i);
    EXPECT_NEAR(centre.z(), position.z(), 1e-12);
    EXPECT_NEAR(arrows.direction(i).z(), 1.0, 1e-12);
    const G4ThreeVector offset = centre - position;
    for (double c : {offset.x(), offset.y()})
      EXPECT_TRUE(std::abs(c) < 1e-9 || std::abs(std::abs(c) - 7.2) < 1e-9) << c;
  }
}

TEST_F(SceneGraphTest, ArrowsTurnWithTheObjectAndStayInsideIt)
{
  // A long bar along X turned 90 degrees about Z now lies along Y; a field
  // along its own X then points along -Y (the placement rotates by -angle).
  vtkSmartPointer<vtkActor> actor = ZTRSceneGraph::instance().makeFieldArrows(
    G4ThreeVector(), G4ThreeVector(0, 0, 90), G4ThreeVector(1, 0, 0), boxMesh(100, 10, 10));
  const Arrows arrows = arrowsOf(actor);
  ASSERT_GT(arrows.count(), 1);
  for (vtkIdType i = 0; i < arrows.count(); ++i) {
    EXPECT_NEAR(arrows.direction(i).y(), -1.0, 1e-9);
    const G4ThreeVector centre = arrows.start(i) + 0.5 * arrows.scale * arrows.direction(i);
    EXPECT_LE(std::abs(centre.x()), 5.0);
    EXPECT_LE(std::abs(centre.y()), 50.0);
  }
}

TEST_F(SceneGraphTest, DegenerateInputs)
{
  ZTRSceneGraph& graph = ZTRSceneGraph::instance();
  // No direction: one arrow at the position with a zero vector.
  Arrows none = arrowsOf(graph.makeFieldArrows(G4ThreeVector(1, 2, 3), G4ThreeVector(), G4ThreeVector(), nullptr));
  ASSERT_EQ(none.count(), 1);
  EXPECT_EQ(none.start(0), G4ThreeVector(1, 2, 3));
  EXPECT_EQ(none.direction(0), G4ThreeVector());
  // No mesh: extents of 20, arrows of 4.4, spacing 7.04, a 3 x 3 x 3 grid unfiltered.
  Arrows free = arrowsOf(graph.makeFieldArrows(G4ThreeVector(), G4ThreeVector(), G4ThreeVector(0, 0, 1), nullptr));
  EXPECT_EQ(free.count(), 27);
  EXPECT_DOUBLE_EQ(free.scale, 4.4);
  // A hollow tube has no grid centre inside its wall: every grid arrow is drawn.
  Arrows hollow = arrowsOf(graph.makeFieldArrows(
    G4ThreeVector(), G4ThreeVector(), G4ThreeVector(0, 0, 1),
    ZTRShapePreview::buildTubeMesh(48, 9.9, 10, 10, 0, 360, 0, 0, 0, 0)));
  EXPECT_EQ(hollow.count(), 27);
}

TEST_F(SceneGraphTest, ActorsOnlyForConfiguredObjectsPlacedAsConfigured)
{
  ZTRSceneGraph& graph = ZTRSceneGraph::instance();
  ZTRObjectConfiguration kept;
  kept.position = G4ThreeVector(100, 0, 0);
  kept.rotation = G4ThreeVector(0, 0, 90);
  ZTRObjectConfiguration deleted;
  runConfiguration.sceneObjects = {kept};
  graph.objectMeshes.insert(kept.uuid, boxMesh(20, 10, 4));
  graph.objectMeshes.insert(deleted.uuid, boxMesh(1, 1, 1));
  graph.objectMeshes.insert(QStringLiteral("null"), nullptr);

  auto renderer = vtkSmartPointer<vtkRenderer>::New();
  graph.addObjectActors(renderer);
  ASSERT_EQ(renderer->GetActors()->GetNumberOfItems(), 1);
  vtkActor* actor = renderer->GetActors()->GetLastActor();
  double b[6];
  actor->GetBounds(b);
  // Turned by -90 about Z: 20 along Y, 10 along X, centred at x = 100.
  EXPECT_NEAR(b[1] - b[0], 10, 1e-9);
  EXPECT_NEAR(b[3] - b[2], 20, 1e-9);
  EXPECT_NEAR((b[0] + b[1]) / 2, 100, 1e-9);
  EXPECT_DOUBLE_EQ(actor->GetProperty()->GetOpacity(), 0.175);

  // The detector before any publication draws nothing; then it sits where configured.
  EXPECT_EQ(graph.makeDetectorActor()->GetMapper()->GetInput(), nullptr);
  graph.detectorMesh = boxMesh(2, 2, 2);
  runConfiguration.detectorPosition = G4ThreeVector(0, 0, 30);
  graph.makeDetectorActor()->GetBounds(b);
  EXPECT_NEAR(b[4], 29, 1e-9);
}

} // namespace
