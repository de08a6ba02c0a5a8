/*
 * The tests set up a scene in two process-wide places, runConfiguration and the ZTRSceneGraph
 * singleton, and then build a real preview widget on top of them. A test changes that shared
 * state, calls the matching update or refresh method, and then reads actors, bounds, camera
 * vectors, signals or framebuffer pixels back. The change has to come before the call, since the
 * expectations describe what the call took over. Clicks start from world points that are projected
 * through the current camera, so a screen position holds just for the view it was computed in.
 * Objects are tied to their meshes and actors by uuid.
 */
#include "EditorsTestSupport.h"
#include "PrimaryButton.h"
#include "RunConfiguration.h"
#include "Screenshots.h"
#include "ThemeManager.h"
#include "ZTRObjectConfiguration.h"
#include "ZTRSceneGraph.h"
#include "ZTRScenePreviewer.h"
#include "ZTRShapePreview.h"

#include <QImage>
#include <QSignalSpy>

#include <QVTKOpenGLNativeWidget.h>
#include <vtkActor.h>
#include <vtkActorCollection.h>
#include <vtkCamera.h>
#include <vtkCubeSource.h>
#include <vtkGlyph3DMapper.h>
#include <vtkMapper.h>
#include <vtkPointData.h>
#include <vtkPolyData.h>
#include <vtkPropCollection.h>
#include <vtkProperty.h>
#include <vtkRenderWindow.h>
#include <vtkRenderer.h>

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

// The scene preview under a real OpenGL context: what it draws, where the
// camera looks, and what a click on an object asks for.
namespace {

// Gives a box centred on the origin, which is why positions in the tests are also the centres of
// the drawn boxes. A length of 20 spans -10 to 10.
vtkSmartPointer<vtkPolyData> boxMesh(double x, double y, double z)
{
  auto cube = vtkSmartPointer<vtkCubeSource>::New();
  cube->SetXLength(x);
  cube->SetYLength(y);
  cube->SetZLength(z);
  // The source must run before its output is taken: GetOutput() does not execute the pipeline and
  // would hand back an empty mesh. The returned smart pointer holds its own reference, so the mesh
  // outlives the source.
  cube->Update();
  return cube->GetOutput();
}

// Copies the three numbers out of the array a VTK getter points to. The camera getters return a
// pointer to the camera's own storage, so a saved position has to be a copy to be comparable after
// the camera has moved.
G4ThreeVector vector3(const double* v)
{
  return G4ThreeVector(v[0], v[1], v[2]);
}

class ScenePreviewerTest : public ::testing::Test
{
protected:
  // The configuration and the meshes are complete before the preview is constructed, so a test
  // starts from a finished scene without a refresh of its own. The values are chosen for contrast:
  // the block has a field and a rotation, the sphere has neither.
  void SetUp() override
  {
    // Assigning a fresh configuration drops whatever an earlier test left in the global, including
    // extra objects and a changed world or grid size.
    runConfiguration = RunConfiguration();
    ZTRSceneGraph& graph = ZTRSceneGraph::instance();
    graph.objectMeshes.clear();
    // With half widths of 10, 10 and 2.5 mm around the origin, the detector stays clear of both
    // objects: the sphere starts at X = 28, and the block ends near X = -28.
    graph.detectorMesh = boxMesh(20, 20, 5);
    runConfiguration.enableMagneticField = true;
    runConfiguration.magneticFieldDirection = G4ThreeVector(1, 0, 0);

    ZTRObjectConfiguration sphere;
    sphere.name = QStringLiteral("Sphere");
    sphere.position = G4ThreeVector(40, 0, 0);
    ZTRObjectConfiguration block;
    block.name = QStringLiteral("Block");
    block.position = G4ThreeVector(-40, 10, 0);
    block.rotation = G4ThreeVector(0, 0, 30);
    block.enableMagneticField = true;
    block.magneticFieldDirection = G4ThreeVector(0, 1, 0);
    runConfiguration.sceneObjects = {sphere, block};
    // The list stores copies of both objects, so the ids read from the locals have to equal those
    // of the copies. The meshes are filed under the same ids, which is how an object finds its
    // geometry.
    sphereId = sphere.uuid;
    blockId = block.uuid;
    // As the sphere's editor publishes it.
    graph.objectMeshes.insert(sphereId, ZTRShapePreview::buildShapeMesh(4, 24, 0, 0, 0, 0, 0, 0, 0, 0, 360, 0, 180,
                                                                        0, 0, 0, 0, 0, 0, 0));
    graph.objectMeshes.insert(blockId, boxMesh(20, 12, 12));

    preview = std::make_unique<ZTRScenePreviewer>();
    preview->resize(700, 560);
    // Picking, projection and framebuffer grabs need a window with a live OpenGL context and its
    // final size, so the widget is shown before a test body runs.
    showAndWait(preview.get());
  }

  // The preview goes first, while the configuration and meshes it was built from still exist. The
  // shared state is then emptied so that the next fixture does not inherit it.
  void TearDown() override
  {
    preview.reset();
    runConfiguration = RunConfiguration();
    ZTRSceneGraph::instance().objectMeshes.clear();
    ZTRSceneGraph::instance().detectorMesh = nullptr;
  }

  vtkCamera* camera() const { return preview->sceneRenderer()->GetActiveCamera(); }

  // Where a world point shows in the VTK widget, in Qt coordinates.
  QPoint onScreen(const G4ThreeVector& p) const
  {
    vtkRenderer* renderer = preview->sceneRenderer();
    renderer->SetWorldPoint(p.x(), p.y(), p.z(), 1.0);
    renderer->WorldToDisplay();
    // VTK display coordinates count device pixels upward from the bottom left, while Qt counts
    // logical pixels downward from the top left. Both steps are therefore needed: divide by the
    // pixel ratio, then flip Y. With a ratio of 2 and a widget 500 high, display point (600, 400)
    // becomes (300, 500 - 200) = (300, 300).
    const double* d = renderer->GetDisplayPoint();
    const double ratio = preview->vtkWidget()->devicePixelRatioF();
    return QPoint(int(std::lround(d[0] / ratio)), preview->vtkWidget()->height() - int(std::lround(d[1] / ratio)));
  }

  // Presses the first button whose text matches exactly. FAIL() leaves just this helper, so after
  // a missing button the calling test carries on with the camera unturned and reports those
  // mismatches as well.
  void clickButton(const QString& text)
  {
    for (PrimaryButton* button : preview->findChildren<PrimaryButton*>()) {
      if (button->text() == text) {
        QTest::mouseClick(button, Qt::LeftButton);
        return;
      }
    }
    FAIL() << "no button " << text.toStdString();
  }

  // Renders first so that the grabbed image includes actor changes made since the last frame. The
  // count is in framebuffer pixels, which grow with the screen's pixel ratio, so callers compare
  // against loose lower bounds, zero or another count from the same widget.
  int pixelsOf(const QColor& colour) const
  {
    preview->vtkWidget()->renderWindow()->Render();
    const QImage image = preview->vtkWidget()->grabFramebuffer();
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        const QColor c = image.pixelColor(x, y);
        // Each channel may differ by 2 levels, which absorbs rounding between Qt's 8-bit colours
        // and the renderer's floating-point ones: for a wanted 100, values from 98 to 102 count.
        if (std::abs(c.red() - colour.red()) <= 2 && std::abs(c.green() - colour.green()) <= 2
            && std::abs(c.blue() - colour.blue()) <= 2)
          ++count;
      }
    }
    return count;
  }

  std::unique_ptr<ZTRScenePreviewer> preview;
  QString sphereId;
  QString blockId;
};

TEST_F(ScenePreviewerTest, ShowsWorldEmitterDetectorObjectsAndFieldArrows)
{
  EXPECT_EQ(preview->objectActorCount(), 2);
  ASSERT_NE(preview->objectActor(sphereId), nullptr);
  // The sphere's field is off, so asking for its arrows gives null even though an arrow actor
  // exists for the block.
  EXPECT_EQ(preview->objectArrows(sphereId), nullptr);
  ASSERT_NE(preview->objectArrows(blockId), nullptr);
  ASSERT_NE(preview->detectorArrows(), nullptr);
  // Emitter, detector, and the two objects drawn together by one actor.
  EXPECT_EQ(preview->sceneRenderer()->GetActors()->GetNumberOfItems(), 3);
  EXPECT_EQ(preview->objectActor(sphereId), preview->objectActor(blockId));
  // One prop holds the detector's arrows and the other those of the objects. They sit in the
  // overlay renderer, which is why the three solid actors counted above do not include them.
  EXPECT_EQ(preview->overlayRenderer()->GetViewProps()->GetNumberOfItems(), 2);

  // The default world of 0.3 x 0.3 x 0.4 m is a box of that many mm.
  double b[6];
  // VTK orders bounds as xmin, xmax, ymin, ymax, zmin, zmax. The differences therefore give the X
  // and Z sizes, and b[0] + b[1] is zero when the box is centred on X.
  preview->worldActor()->GetBounds(b);
  EXPECT_NEAR(b[1] - b[0], 300, 1e-4);
  EXPECT_NEAR(b[5] - b[4], 400, 1e-4);
  EXPECT_NEAR(b[0] + b[1], 0, 1e-4);

  // Objects placed as configured: the block turned 30 degrees about Z.
  ASSERT_TRUE(preview->objectBounds(sphereId, b));
  // The sphere is 24 mm wide around X = 40, so it runs from 28 to 52: the mean gives back its
  // position and the difference its diameter.
  EXPECT_NEAR((b[0] + b[1]) / 2, 40, 1e-6);
  EXPECT_NEAR(b[1] - b[0], 24, 1e-6);
  // The block, 20 x 12 turned by 30 degrees about Z, spans 20 cos 30 + 12 sin 30 along X.
  ASSERT_TRUE(preview->objectBounds(blockId, b));
  // In numbers, 20 * 0.866 + 12 * 0.5 = 23.32 mm. An unrotated block would give 20, so this
  // catches a lost rotation, while the Y centre below catches a lost position.
  EXPECT_NEAR(b[1] - b[0], 20 * std::cos(M_PI / 6) + 12 * std::sin(M_PI / 6), 1e-6);
  EXPECT_NEAR((b[2] + b[3]) / 2, 10, 1e-6);

  // The arrows are drawn over everything in the Tertiary colour, the edges
  // in the Secondary colour.
  EXPECT_GT(pixelsOf(ThemeManager::instance()->tertiary()), 50);
  EXPECT_GT(pixelsOf(ThemeManager::instance()->secondary()), 200);
  saveScreenshot(preview.get(), "scene_preview.png");

  // Field off: no arrows.
  runConfiguration.enableMagneticField = false;
  // Entry 1 is the block. The detector's field and the object's have separate switches, and the
  // two calls below pick up one each, so both are needed to empty the overlay.
  runConfiguration.sceneObjects[1].enableMagneticField = false;
  preview->updateDetectorActor();
  preview->refreshObjectActors();
  EXPECT_EQ(preview->overlayRenderer()->GetViewProps()->GetNumberOfItems(), 0);
  EXPECT_EQ(pixelsOf(ThemeManager::instance()->tertiary()), 0);
}

TEST_F(ScenePreviewerTest, ClickingAnObjectFocusesItAndAsksForItsPanel)
{
  // The spies add up over the whole test. The second object click is therefore expected as count 2
  // and read at index 1, and the detector and emitter counts of 1 also show that the earlier
  // clicks did not reach them.
  QSignalSpy objects(preview.get(), &ZTRScenePreviewer::focusObjectControl);
  QSignalSpy detector(preview.get(), &ZTRScenePreviewer::focusDetectorControl);
  QSignalSpy emitter(preview.get(), &ZTRScenePreviewer::focusEmitterControl);

  // Empty space first: nothing.
  QTest::mouseClick(preview->vtkWidget(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
  EXPECT_EQ(objects.count() + detector.count() + emitter.count(), 0);

  // A click on an object moves the camera's focal point to it, which changes where everything else
  // appears. That is why each later click projects its target anew instead of using positions
  // worked out at the start.
  const G4ThreeVector blockCentre(-40, 10, 0);
  QTest::mouseClick(preview->vtkWidget(), Qt::LeftButton, Qt::NoModifier, onScreen(blockCentre));
  ASSERT_EQ(objects.count(), 1);
  EXPECT_EQ(objects.at(0).at(0).toString(), blockId);
  EXPECT_LT((vector3(camera()->GetFocalPoint()) - blockCentre).mag(), 1e-6);

  QTest::mouseClick(preview->vtkWidget(), Qt::LeftButton, Qt::NoModifier, onScreen(G4ThreeVector(40, 0, 0)));
  ASSERT_EQ(objects.count(), 2);
  EXPECT_EQ(objects.at(1).at(0).toString(), sphereId);

  // The point (6, 6, 0) is within the detector's 10 mm half widths but off the Z axis, where the
  // emitter is hit with the click at (0, 0, -50).
  QTest::mouseClick(preview->vtkWidget(), Qt::LeftButton, Qt::NoModifier, onScreen(G4ThreeVector(6, 6, 0)));
  EXPECT_EQ(detector.count(), 1);
  QTest::mouseClick(preview->vtkWidget(), Qt::LeftButton, Qt::NoModifier, onScreen(G4ThreeVector(0, 0, -50)));
  EXPECT_EQ(emitter.count(), 1);
}

TEST_F(ScenePreviewerTest, ManyObjectsShareActorsYetEachIsPickedAndEditedAlone)
{
  // Forty more objects in a grid above the others, boxes and spheres.
  ZTRSceneGraph& graph = ZTRSceneGraph::instance();
  // Both vectors are indexed by i, while the same object sits at i + 2 in sceneObjects, behind the
  // sphere and the block. Every later 2 + n index in this test relies on that offset.
  std::vector<QString> ids;
  std::vector<G4ThreeVector> places;
  for (int i = 0; i < 40; ++i) {
    ZTRObjectConfiguration object;
    // Eight columns 20 mm apart, centred on X = 0, in rows going up from Y = 60. Object 17 has
    // column 1 and row 2, so it lies at (-2.5 * 20, 60 + 40) = (-50, 100). The solids are at most
    // 10 mm wide, which leaves gaps between neighbours, so a click at a centre can hit just one of
    // them.
    object.position = G4ThreeVector((i % 8 - 3.5) * 20.0, 60.0 + (i / 8) * 20.0, 0);
    runConfiguration.sceneObjects.append(object);
    ids.push_back(object.uuid);
    places.push_back(object.position);
    graph.objectMeshes.insert(object.uuid, i % 2 == 0 ? boxMesh(8, 8, 8)
                                                      : ZTRShapePreview::buildShapeMesh(
                                                          4, 10, 0, 0, 0, 0, 0, 0, 0, 0, 360, 0, 180, 0, 0, 0, 0,
                                                          0, 0, 0));
  }
  preview->refreshObjectActors();
  EXPECT_EQ(preview->objectActorCount(), 42);
  // Integer division makes the limit 2 + 5 = 7: the emitter, the detector and at most five actors
  // for all 42 objects. One actor per object would give 44.
  EXPECT_LE(preview->sceneRenderer()->GetActors()->GetNumberOfItems(), 2 + 42 / 8);
  preview->aimCamera();
  saveScreenshot(preview.get(), "scene_preview_many_objects.png");

  // Fields in three more objects: all objects' arrows are drawn by one actor,
  // the same arrows, each as long, as every field's own actor holds.
  const G4ThreeVector fields[] = {{1, 0, 0}, {0, 0, 1}, {0, 1, 1}};
  for (int k = 0; k < 3; ++k) {
    // Picks list entries 2, 10 and 18, which are ids[0], ids[8] and ids[16]. The reference
    // matters, since a copy would leave the configuration unchanged.
    ZTRObjectConfiguration& object = runConfiguration.sceneObjects[2 + k * 8];
    object.enableMagneticField = true;
    object.magneticFieldDirection = fields[k];
  }
  preview->refreshObjectActors();
  EXPECT_EQ(preview->overlayRenderer()->GetViewProps()->GetNumberOfItems(), 2);  // the detector's and the objects'
  ASSERT_NE(preview->objectArrows(ids[8]), nullptr);
  EXPECT_EQ(preview->objectArrows(ids[8]), preview->objectArrows(blockId));
  EXPECT_EQ(preview->objectArrows(ids[1]), nullptr);
  // A multiset compares the arrows whatever order the shared actor stores them in, and still
  // notices a missing or doubled one. Rounding to whole thousandths makes exact comparison
  // possible: 6.25 mm becomes 6250.
  std::multiset<std::pair<int, int>> expected;  // arrow length and x, in 1/1000 mm
  for (const ZTRObjectConfiguration& object : runConfiguration.sceneObjects) {
    if (!object.enableMagneticField)
      continue;
    // Builds the reference for one field. Such an actor has a single scale factor for all its
    // points, whereas the shared actor must mix lengths and so carries them per point in the
    // "ArrowLength" array read below.
    vtkSmartPointer<vtkActor> own = graph.makeFieldArrows(object.position, object.rotation,
                                                          object.magneticFieldDirection, graph.objectMeshes[object.uuid]);
    auto* mapper = vtkGlyph3DMapper::SafeDownCast(own->GetMapper());
    auto* points = vtkPolyData::SafeDownCast(mapper->GetInputDataObject(0, 0));
    for (vtkIdType i = 0; i < points->GetNumberOfPoints(); ++i)
      expected.emplace(int(std::lround(mapper->GetScaleFactor() * 1000)), int(std::lround(points->GetPoint(i)[0] * 1000)));
  }
  auto* drawn = vtkPolyData::SafeDownCast(preview->objectArrows(blockId)->GetMapper()->GetInputDataObject(0, 0));
  ASSERT_NE(drawn, nullptr);
  vtkDataArray* lengths = drawn->GetPointData()->GetArray("ArrowLength");
  ASSERT_NE(lengths, nullptr);
  std::multiset<std::pair<int, int>> shownArrows;
  for (vtkIdType i = 0; i < drawn->GetNumberOfPoints(); ++i)
    shownArrows.emplace(int(std::lround(lengths->GetTuple1(i) * 1000)), int(std::lround(drawn->GetPoint(i)[0] * 1000)));
  // Four objects have a field, the block and the three just changed. More than four arrows means
  // that at least one field has several, and that the comparison is not between two empty sets.
  EXPECT_GT(shownArrows.size(), 4u);
  EXPECT_EQ(shownArrows, expected);

  QSignalSpy objects(preview.get(), &ZTRScenePreviewer::focusObjectControl);
  // Re-aims before each click, because the previous hit moved the focus and the target could have
  // left the view. A click that raises no signal is recognised by the unchanged count and gives an
  // empty string, so misses can be tested the same way as hits.
  const auto clickedAt = [&](const G4ThreeVector& p) {
    preview->aimCamera();
    const int before = objects.count();
    QTest::mouseClick(preview->vtkWidget(), Qt::LeftButton, Qt::NoModifier, onScreen(p));
    return objects.count() == before ? QString() : objects.last().at(0).toString();
  };
  for (int i : {0, 1, 17, 38, 39})
    EXPECT_EQ(clickedAt(places[i]), ids[i]) << i;

  // Object 17 gets a new mesh and a new place: only the actor that draws it
  // is given new geometry, and it is found where it now is.
  std::vector<std::pair<vtkActor*, vtkMTimeType>> inputs;
  vtkActorCollection* actors = preview->sceneRenderer()->GetActors();
  // The collection keeps its own cursor, and without this reset GetNextActor() would go on from
  // wherever the last traversal stopped. Taking all actors includes the emitter and the detector,
  // so they too are checked for needless rebuilding.
  actors->InitTraversal();
  while (vtkActor* actor = actors->GetNextActor())
    inputs.emplace_back(actor, actor->GetMapper()->GetInputDataObject(0, 0)->GetMTime());
  vtkActor* edited = preview->objectActor(ids[17]);
  runConfiguration.sceneObjects[2 + 17].position = G4ThreeVector(0, -40, 0);
  graph.objectMeshes.insert(ids[17], boxMesh(10, 10, 10));
  preview->refreshObjectActors();
  // Modification times rise with each change, so the group holding object 17 must show a later one
  // and all others exactly the time recorded before the refresh.
  for (const auto& [actor, time] : inputs) {
    if (actor == edited)
      EXPECT_GT(actor->GetMapper()->GetInputDataObject(0, 0)->GetMTime(), time);
    else
      EXPECT_EQ(actor->GetMapper()->GetInputDataObject(0, 0)->GetMTime(), time);
  }
  double b[6];
  ASSERT_TRUE(preview->objectBounds(ids[17], b));
  EXPECT_NEAR(b[1] - b[0], 10, 1e-9);
  EXPECT_EQ(clickedAt(places[17]), QString());
  EXPECT_EQ(clickedAt(G4ThreeVector(0, -40, 0)), ids[17]);

  // Deleting objects of a group shifts its cells; its other objects are
  // still told apart.
  runConfiguration.sceneObjects.removeAt(2 + 3);
  // The higher index is removed first. Taking out index 2 first would slide object 3 from index 5
  // to index 4, and removeAt(5) would then delete object 4.
  runConfiguration.sceneObjects.removeAt(2 + 0);
  preview->refreshObjectActors();
  EXPECT_EQ(preview->objectActorCount(), 40);
  EXPECT_EQ(clickedAt(places[0]), QString());
  EXPECT_EQ(clickedAt(places[3]), QString());
  for (int i : {1, 2, 4, 39})
    EXPECT_EQ(clickedAt(places[i]), ids[i]) << i;
}

TEST_F(ScenePreviewerTest, CrowdedScenesDrawTheCoarserTwins)
{
  // Adds up the polygons actually handed to the mappers. The emitter and detector are left out
  // because they have no entry in sceneObjects, and the total is compared with a sum over that
  // list.
  const auto drawnFaces = [this] {
    vtkIdType faces = 0;
    vtkActorCollection* actors = preview->sceneRenderer()->GetActors();
    actors->InitTraversal();
    while (vtkActor* actor = actors->GetNextActor()) {
      if (actor != preview->emitterActor() && actor != preview->detectorActor())
        faces += vtkPolyData::SafeDownCast(actor->GetMapper()->GetInputDataObject(0, 0))->GetNumberOfPolys();
    }
    return faces;
  };
  // The expected total, taken from the configuration: each object's stored mesh, or with twins set
  // the mesh that sceneMesh() returns for it.
  const auto sum = [](bool twins) {
    vtkIdType faces = 0;
    for (const ZTRObjectConfiguration& object : runConfiguration.sceneObjects) {
      vtkPolyData* mesh = ZTRSceneGraph::instance().objectMeshes.value(object.uuid);
      faces += (twins ? ZTRShapePreview::sceneMesh(mesh) : mesh)->GetNumberOfPolys();
    }
    return faces;
  };
  // A few objects are drawn with the meshes their editors show.
  EXPECT_EQ(drawnFaces(), sum(false));

  // Sixty spheres of 512 faces each: every curved solid is drawn by its twin.
  for (int i = 0; i < 60; ++i) {
    ZTRObjectConfiguration object;
    object.position = G4ThreeVector((i % 10) * 15.0, 60.0 + (i / 10) * 15.0, 0);
    runConfiguration.sceneObjects.append(object);
    ZTRSceneGraph::instance().objectMeshes.insert(
      object.uuid,
      ZTRShapePreview::buildShapeMesh(4, 10, 0, 0, 0, 0, 0, 0, 0, 0, 360, 0, 180, 0, 0, 0, 0, 0, 0, 0));
  }
  preview->refreshObjectActors();
  // Shows first that the twins are far smaller than the full meshes. If both sums were alike, the
  // equality below would hold whichever set was drawn.
  EXPECT_LT(sum(true), sum(false) / 3);
  EXPECT_EQ(drawnFaces(), sum(true));
  preview->aimCamera();
  saveScreenshot(preview.get(), "scene_preview_crowded.png");

  // Fewer objects again: full meshes again.
  runConfiguration.sceneObjects.erase(runConfiguration.sceneObjects.begin() + 2,
                                      runConfiguration.sceneObjects.begin() + 50);
  // The erase took 48 of the 62 objects, leaving the first two and 12 spheres. The refresh must
  // therefore choose the mesh detail from the present scene and not keep the coarse choice.
  preview->refreshObjectActors();
  EXPECT_EQ(drawnFaces(), sum(false));
}

TEST_F(ScenePreviewerTest, AxisButtonsTurnTheCamera)
{
  // The first view looks along +Z with +Y up.
  const G4ThreeVector look = vector3(camera()->GetFocalPoint()) - vector3(camera()->GetPosition());
  EXPECT_NEAR(look.unit().z(), 1.0, 1e-9);
  EXPECT_NEAR(vector3(camera()->GetViewUp()).y(), 1.0, 1e-9);

  // Rebuilt actors and a larger world leave the camera where it is.
  const G4ThreeVector before = vector3(camera()->GetPosition());
  runConfiguration.worldSize = G4ThreeVector(5, 5, 5);
  preview->updateWorldActor();
  preview->updateDetectorActor();
  preview->refreshObjectActors();
  // Exact equality is intended: these updates must not write to the camera at all. The aimCamera()
  // check that follows allows 1e-6, because there the position is computed afresh.
  EXPECT_EQ(vector3(camera()->GetPosition()), before);
  // The world box is no part of a fit: aiming again gives the same view.
  preview->aimCamera();
  EXPECT_LT((vector3(camera()->GetPosition()) - before).mag(), 1e-6);

  // Each row names a button, the direction the camera then looks and the up vector it gets. The
  // two Y views take their up vector from the Z axis, since an up vector parallel to the line of
  // sight leaves the roll undefined.
  const struct
  {
    const char* button;
    G4ThreeVector direction, up;
  } cases[] = {
    {"-Y", {0, -1, 0}, {0, 0, -1}}, {"+Y", {0, 1, 0}, {0, 0, 1}}, {"+X", {1, 0, 0}, {0, 1, 0}},
    {"-X", {-1, 0, 0}, {0, 1, 0}},  {"-Z", {0, 0, -1}, {0, 1, 0}}, {"+Z", {0, 0, 1}, {0, 1, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    clickButton(QString::fromLatin1(c.button));
    const G4ThreeVector direction =
      (vector3(camera()->GetFocalPoint()) - vector3(camera()->GetPosition())).unit();
    EXPECT_LT((direction - c.direction).mag(), 1e-9);
    EXPECT_LT((vector3(camera()->GetViewUp()) - c.up).mag(), 1e-9);
  }
  // Focusing while looking along Y keeps a usable view-up.
  clickButton(QStringLiteral("-Y"));
  preview->pickAt(0, 0);
  QTest::mouseClick(preview->vtkWidget(), Qt::LeftButton, Qt::NoModifier, onScreen(G4ThreeVector(40, 0, 0)));
  const G4ThreeVector up = vector3(camera()->GetViewUp());
  EXPECT_NEAR(up.mag(), 1.0, 1e-9);
}

TEST_F(ScenePreviewerTest, GridOutlineShowsAndTheViewRefitsOnlyWhenTheSceneExtentChanges)
{
  const auto inView = [this](const G4ThreeVector& p) {
    return preview->vtkWidget()->rect().contains(onScreen(p));
  };
  const auto corners = [](double half) {
    std::vector<G4ThreeVector> points;
    // The three low bits of i choose the signs of X, Y and Z, so 0 to 7 covers all corners. For i
    // = 5, binary 101, the corner is (half, -half, half).
    for (int i = 0; i < 8; ++i)
      points.emplace_back(i & 1 ? half : -half, i & 2 ? half : -half, i & 4 ? half : -half);
    return points;
  };
  // The outline actor exists from the start but joins the renderer once a grid is configured, so
  // null checks and visibility checks mean different things here.
  ASSERT_NE(preview->gridOutline(), nullptr);
  EXPECT_FALSE(preview->sceneRenderer()->HasViewProp(preview->gridOutline()));

  // A view of the user's own survives edits that move nothing.
  camera()->Azimuth(30);
  // Azimuth moves the camera around its focal point, while Zoom narrows the view angle without
  // moving it. The saved position is therefore one a refit would visibly replace.
  camera()->Zoom(4);
  const G4ThreeVector userPosition = vector3(camera()->GetPosition());
  preview->updateDetectorActor();
  preview->refreshObjectActors();
  preview->updateEmitterActor();
  preview->updateGridOutline();
  const int theme = ThemeManager::instance()->currentTheme();
  // Switches to another theme and back, which sends two real changes through the preview and
  // leaves the global theme as it was for later tests.
  ThemeManager::instance()->setTheme(theme == 1 ? 0 : 1);
  ThemeManager::instance()->setTheme(theme);
  EXPECT_EQ(vector3(camera()->GetPosition()), userPosition);

  // A 200 mm grid: drawn around its origin, and the view fits it, looking
  // the way the user turned it.
  const G4ThreeVector look = (vector3(camera()->GetFocalPoint()) - userPosition).unit();
  runConfiguration.gridSize = G4ThreeVector(20, 20, 20);
  runConfiguration.voxelSize = G4ThreeVector(10, 10, 10);
  preview->updateGridOutline();
  EXPECT_TRUE(preview->sceneRenderer()->HasViewProp(preview->gridOutline()));
  const double* bounds = preview->gridOutline()->GetBounds();
  // Twenty voxels of 10 mm make 200 mm, or 100 to either side of the origin. Even indices of the
  // bounds are minima and odd ones maxima.
  for (int i = 0; i < 6; ++i)
    EXPECT_NEAR(bounds[i], i % 2 == 0 ? -100 : 100, 1e-9);
  EXPECT_LT(((vector3(camera()->GetFocalPoint()) - vector3(camera()->GetPosition())).unit() - look).mag(), 1e-9);
  for (const G4ThreeVector& corner : corners(100))
    EXPECT_TRUE(inView(corner)) << corner;
  preview->vtkWidget()->renderWindow()->Render();
  EXPECT_TRUE(saveScreenshot(preview.get(), QStringLiteral("scene-preview-dose-grid.png")));

  // A detector grown beyond the view, as after a size change or a load.
  ZTRSceneGraph::instance().detectorMesh = boxMesh(600, 600, 600);
  // The detector's half width of 300 mm exceeds the grid's 100, so the scene extent grows and this
  // update, unlike the earlier one, has to refit the view.
  preview->updateDetectorActor();
  for (const G4ThreeVector& corner : corners(300))
    EXPECT_TRUE(inView(corner)) << corner;
}

TEST_F(ScenePreviewerTest, WorldBoxFillsTheViewFromInsideAndOutside)
{
  // The world box is drawn in the surface colour over the background, whether
  // the camera is outside a small world or inside a large one.
  const QColor world = ThemeManager::instance()->primary();
  const QColor background = preview->backgroundColor();
  const auto cornerColour = [this] {
    preview->vtkWidget()->renderWindow()->Render();
    return preview->vtkWidget()->grabFramebuffer().pixelColor(3, 3);
  };
  const auto near = [](const QColor& a, const QColor& b) {
    return std::abs(a.red() - b.red()) <= 2 && std::abs(a.green() - b.green()) <= 2
           && std::abs(a.blue() - b.blue()) <= 2;
  };
  // The checks below tell the box from the background by colour alone, so a theme in which both
  // look the same would make them meaningless.
  ASSERT_FALSE(near(world, background));

  runConfiguration.worldSize = G4ThreeVector(5, 5, 5);  // the camera is inside
  preview->updateWorldActor();
  EXPECT_TRUE(near(cornerColour(), world)) << cornerColour().name().toStdString();

  runConfiguration.worldSize = G4ThreeVector(0.4, 0.4, 0.4);  // outside, filling the view
  preview->updateWorldActor();
  EXPECT_TRUE(near(cornerColour(), world)) << cornerColour().name().toStdString();
  // Kept as the upper limit for the 20 mm box, which must show fewer pixels of this colour than
  // the 400 mm one.
  const int worldPixels = pixelsOf(world);

  runConfiguration.worldSize = G4ThreeVector(0.02, 0.02, 0.02);  // a small box in the middle
  preview->updateWorldActor();
  EXPECT_TRUE(near(cornerColour(), background)) << cornerColour().name().toStdString();
  EXPECT_GT(pixelsOf(world), 0);
  EXPECT_LT(pixelsOf(world), worldPixels);
}

TEST_F(ScenePreviewerTest, EmitterNozzleFollowsTheBeam)
{
  const auto nozzleBounds = [this] {
    double b[6];
    preview->emitterActor()->GetBounds(b);
    return std::array<double, 6>{{b[0], b[1], b[2], b[3], b[4], b[5]}};
  };
  runConfiguration.emitterPosition = G4ThreeVector();
  // The zero direction is expected to behave like +Z, and {0, -3, 0} shows that the length of the
  // vector does not matter. With the emitter at the origin, bounds can be read directly as
  // distances along the axis.
  const struct
  {
    G4ThreeVector direction;
    int axis;  // 0 x, 1 y, 2 z
    bool positive;
  } cases[] = {{{0, 0, 1}, 2, true}, {{0, 0, 0}, 2, true}, {{0, 0, -1}, 2, false}, {{1, 0, 0}, 0, true},
               {{0, -3, 0}, 1, false}};
  for (const auto& c : cases) {
    runConfiguration.beamDirection = c.direction;
    preview->updateEmitterActor();
    const std::array<double, 6> b = nozzleBounds();
    // The body reaches 3 mm along its axis, the nozzle 5 mm.
    EXPECT_NEAR(c.positive ? b[2 * c.axis + 1] : -b[2 * c.axis], 5.0, 1e-6) << c.direction;
    // For +Z this reads -b[4] = 3 behind the emitter, with b[5] = 5 in front. For -Y the roles
    // swap: -b[2] is the nozzle's 5 and b[3] the body's 3.
    EXPECT_NEAR(c.positive ? -b[2 * c.axis] : b[2 * c.axis + 1], 3.0, 1e-6) << c.direction;
  }
}

TEST_F(ScenePreviewerTest, DeletedObjectsLoseTheirActorsAndThemeChangesRestyle)
{
  runConfiguration.sceneObjects.removeLast();
  preview->refreshObjectActors();
  EXPECT_EQ(preview->objectActorCount(), 1);
  EXPECT_EQ(preview->objectActor(blockId), nullptr);
  double b[6];
  EXPECT_FALSE(preview->objectBounds(blockId, b));
  EXPECT_EQ(preview->overlayRenderer()->GetViewProps()->GetNumberOfItems(), 1);  // the detector's arrows
  // Refreshing follows the object list, not the mesh map: the block's actor goes although its mesh
  // is still stored.
  EXPECT_TRUE(ZTRSceneGraph::instance().objectMeshes.contains(blockId));

  ThemeManager* theme = ThemeManager::instance();
  const int previous = theme->currentTheme();
  theme->setTheme(previous == 0 ? 1 : 0);
  const QColor primary = theme->primary();
  // The background lies halfway between mid grey and the primary colour, in integer arithmetic: a
  // red of 41 gives (128 + 41) / 2 = 84.
  const QColor expected((128 + primary.red()) / 2, (128 + primary.green()) / 2, (128 + primary.blue()) / 2);
  EXPECT_EQ(preview->backgroundColor().rgb(), expected.rgb());
  double c[3];
  preview->backgroundRenderer()->GetBackground(c);
  EXPECT_NEAR(c[0], expected.redF(), 1e-9);
  preview->objectActor(sphereId)->GetProperty()->GetColor(c);
  EXPECT_NEAR(c[0], primary.redF(), 1e-9);
  // The theme is shared by the whole process. The checks since the switch are EXPECTs, which do
  // not leave the test when they fail, so this line still puts the theme back.
  theme->setTheme(previous);
}

} // namespace
