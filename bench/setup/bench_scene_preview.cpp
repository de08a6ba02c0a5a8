// The scene preview with 200 scene objects: building it (every mesh and
// actor) and the re-render that follows an edit of one object's parameters.
// Run under an X server (xvfb-run) so that the preview renders for real.
#include "RunConfiguration.h"
#include "ZTRObjectConfiguration.h"
#include "ZTRSceneGraph.h"
#include "ZTRScenePreviewer.h"
#include "ZTRShapePreview.h"

#include <QApplication>

#include <QVTKOpenGLNativeWidget.h>
#include <vtkPolyData.h>
#include <vtkRenderWindow.h>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int objectCount = 200;

// One mesh per object, cycling through the shapes of the catalogue, built as
// the shape editor builds the mesh its panel publishes.
vtkSmartPointer<vtkPolyData> meshFor(int i, double size)
{
  // type, width, hole, top width, top hole, ring, depth, top Y, height, start, end, polar, span, shear,
  // Z tilt, Z azimuth, base tilt, base direction, top tilt, top direction
  switch (i % 7) {
  case 0:
    return ZTRShapePreview::buildShapeMesh(0, size, 0, 0, 0, 0, size * 0.6, 0, size * 0.4, 0, 360, 0, 180, 0, 0, 0,
                                           0, 0, 0, 0);
  case 1:
    return ZTRShapePreview::buildShapeMesh(1, size, 0, 0, 0, 0, size * 2 / 3, 0, size / 2, 0, 360, 0, 180, 10, 15,
                                           30, 0, 0, 0, 0);
  case 2:
    return ZTRShapePreview::buildShapeMesh(2, size, size / 3, 0, 0, 0, 0, 0, size * 2 / 3, 0, 360, 0, 180, 0, 0, 0,
                                           0, 0, 0, 0);
  case 3:
    return ZTRShapePreview::buildShapeMesh(3, size, 0, 0, 0, 0, 0, 0, size * 2, 0, 270, 0, 180, 0, 0, 0, 20, 0, 15,
                                           90);
  case 4:
    return ZTRShapePreview::buildShapeMesh(4, size, size / 3, 0, 0, 0, 0, 0, 0, 0, 360, 0, 180, 0, 0, 0, 0, 0, 0, 0);
  case 5:
    return ZTRShapePreview::buildShapeMesh(5, size, 0, size / 2, size / 3, 0, 0, 0, size, 0, 360, 0, 180, 0, 0, 0,
                                           0, 0, 0, 0);
  default:
    return ZTRShapePreview::buildShapeMesh(7, size / 4, 0, 0, 0, size * 1.5, 0, 0, 0, 0, 300, 0, 180, 0, 0, 0, 0,
                                           0, 0, 0);
  }
}

// A 20 x 10 grid of objects, every tenth with a local field.
void configureScene()
{
  runConfiguration = RunConfiguration();
  runConfiguration.sceneObjects.clear();
  ZTRSceneGraph& graph = ZTRSceneGraph::instance();
  graph.objectMeshes.clear();
  graph.detectorMesh = meshFor(0, 20);
  for (int i = 0; i < objectCount; ++i) {
    ZTRObjectConfiguration object;
    object.position = G4ThreeVector((i % 20 - 10) * 30.0, (i / 20 - 5) * 30.0, 60.0);
    object.rotation = G4ThreeVector(0, 0, i * 7.0);
    object.enableMagneticField = i % 10 == 0;
    runConfiguration.sceneObjects.append(object);
  }
}

void publishMeshes()
{
  ZTRSceneGraph& graph = ZTRSceneGraph::instance();
  for (int i = 0; i < objectCount; ++i)
    graph.objectMeshes.insert(runConfiguration.sceneObjects[i].uuid, meshFor(i, 12));
}

std::unique_ptr<ZTRScenePreviewer> shownPreviewer()
{
  auto preview = std::make_unique<ZTRScenePreviewer>();
  preview->resize(900, 700);
  preview->show();
  QApplication::processEvents();
  return preview;
}

// Meshes built and published, every actor made, the scene drawn.
void BM_BuildPreviewOf200Objects(benchmark::State& state)
{
  configureScene();
  auto preview = shownPreviewer();
  for (auto _ : state) {
    publishMeshes();
    preview->refreshObjectActors();  // renders
  }
  state.counters["objects"] = objectCount;
}
BENCHMARK(BM_BuildPreviewOf200Objects)->Unit(benchmark::kMillisecond)->UseRealTime();

// One object's width is edited: its shape preview builds the new mesh, the
// editor publishes it, and the scene preview refreshes and renders.
void BM_RerenderAfterParameterChange(benchmark::State& state)
{
  configureScene();
  publishMeshes();
  auto preview = shownPreviewer();
  ZTRShapePreview shape;
  const QString edited = runConfiguration.sceneObjects[57].uuid;
  double width = 20;
  for (auto _ : state) {
    width = width == 20 ? 22 : 20;
    shape.rebuild(2, width, 4, 0, 0, 0, 0, 0, 10, 0, 360, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    ZTRSceneGraph::instance().objectMeshes.insert(edited, shape.mesh);
    preview->refreshObjectActors();  // renders
  }
}
BENCHMARK(BM_RerenderAfterParameterChange)->Unit(benchmark::kMillisecond)->UseRealTime();

// For comparison: one frame of the same scene with nothing changed, the
// floor under both figures above.
void BM_FrameOf200Objects(benchmark::State& state)
{
  configureScene();
  publishMeshes();
  auto preview = shownPreviewer();
  preview->refreshObjectActors();
  for (auto _ : state)
    preview->vtkWidget()->renderWindow()->Render();
}
BENCHMARK(BM_FrameOf200Objects)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
