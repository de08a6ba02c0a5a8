/*
 * Sends /vis commands as text and compares the return code, then the state they leave in the vis
 * manager, the viewers and the VTK camera and renderer. Code 0 is success and 100 an unknown
 * command; in the 300 and 400 ranges the last digits give the zero-based index of the offending
 * parameter. Refused commands are followed by checks that the earlier state still stands, so the
 * order of commands within a test matters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <vtkCamera.h>
#include <vtkPolyData.h>
#include <vtkRenderer.h>

#include "G4Scene.hh"
#include "G4SystemOfUnits.hh"
#include "G4UImanager.hh"
#include "G4VGraphicsSystem.hh"
#include "G4VModel.hh"
#include "G4VSceneHandler.hh"
#include "G4VVisManager.hh"
#include "G4ViewParameters.hh"
#include "G4VisExecutive.hh"
#include "G4VtkViewer.hh"
#include "VisFixture.hh"

// A plain TEST without the VisTest fixture, since it must begin with no vis manager alive and
// control when one comes and goes.
TEST(VisCommands, ExistOnlyWhileAnInitialisedVisManagerDoes)
{
  G4UImanager* ui = G4UImanager::GetUIpointer();
  EXPECT_EQ(ui->ApplyCommand("/vis/list"), 100);
  {
    G4VisExecutive vis("quiet");
    // Construction alone adds no commands; they appear with Initialise.
    EXPECT_EQ(ui->ApplyCommand("/vis/list"), 100);
    EXPECT_EQ(G4VVisManager::GetConcreteInstance(), nullptr);
    vis.Initialise();
    EXPECT_EQ(ui->ApplyCommand("/vis/list"), 0);
    EXPECT_NE(ui->FindCommand("/vis/modeling/trajectories/create/drawByCharge"), nullptr);
    // Nothing to draw into yet.
    EXPECT_EQ(G4VVisManager::GetConcreteInstance(), nullptr);
    // Only one vis manager may live at a time, so this constructor has to throw while the first is
    // still in scope.
    EXPECT_THROW(G4VisExecutive second, std::exception);
  }
  // Leaving the scope destroyed the manager, and its commands must go with it.
  EXPECT_EQ(ui->ApplyCommand("/vis/list"), 100);
  EXPECT_EQ(ui->FindCommand("/vis/viewer/zoom"), nullptr);
}

TEST_F(VisTest, OpenNamesAndSelectsHandlersAndViewers)
{
  UseGeometry(BoxAndTube);
  // As the program starts: a handler made directly, then a scene with the world.
  G4VGraphicsSystem* system = nullptr;
  for (G4VGraphicsSystem* s : vis->GetAvailableGraphicsSystems())
    if (s->GetName() == "VtkQt") system = s;
  ASSERT_NE(system, nullptr);
  G4VSceneHandler* own = system->CreateSceneHandler("Scene Handler");
  vis->SetCurrentSceneHandler(own);
  EXPECT_EQ(Apply("/vis/scene/create"), 0);
  EXPECT_EQ(Apply("/vis/scene/add/volume world"), 0);
  G4Scene* scene = vis->GetCurrentScene();
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(scene->GetName(), "scene-0");
  // Returns false because the world was added by the command above, so nothing is left to add.
  EXPECT_FALSE(scene->AddWorldIfEmpty(false));
  own->SetScene(scene);
  // A scene and a handler are not enough: the concrete instance stays null until a viewer is open.
  EXPECT_EQ(G4VVisManager::GetConcreteInstance(), nullptr);

  ASSERT_EQ(Apply("/vis/open VtkQt windowID 4242"), 0);
  G4VtkViewer* first = CurrentVtkViewer();
  ASSERT_NE(first, nullptr);
  // Open makes a handler of its own instead of reusing the current one, and the handler made
  // directly above uses up no number, so counting starts at 0.
  EXPECT_EQ(vis->GetCurrentSceneHandler()->GetName(), "scene-handler-0");
  EXPECT_EQ(first->GetName(), "viewer-0 (VtkQt)");
  EXPECT_EQ(first->GetShortName(), "viewer-0");
  EXPECT_EQ(first->GetViewParameters().GetXGeometryString(), "windowID 4242");
  EXPECT_NE(first->GetRenderer(), nullptr);
  EXPECT_EQ(vis->GetCurrentSceneHandler()->GetScene(), scene);
  EXPECT_EQ(G4VVisManager::GetConcreteInstance(), vis.get());

  ASSERT_EQ(Apply("/vis/open VtkQt"), 0);
  EXPECT_EQ(vis->GetCurrentSceneHandler()->GetName(), "scene-handler-1");
  EXPECT_EQ(vis->GetCurrentViewer()->GetShortName(), "viewer-1");
  // The handler made directly plus one from each of the two open commands.
  EXPECT_EQ(vis->GetAvailableSceneHandlers().size(), 3u);

  EXPECT_EQ(Apply("/vis/viewer/select viewer-0"), 0);
  EXPECT_EQ(vis->GetCurrentViewer(), first);
  EXPECT_EQ(vis->GetCurrentSceneHandler()->GetName(), "scene-handler-0");
  // Selecting a handler also brings back its viewer, just as selecting a viewer above brought back
  // its handler.
  EXPECT_EQ(Apply("/vis/sceneHandler/select scene-handler-1"), 0);
  EXPECT_EQ(vis->GetCurrentViewer()->GetShortName(), "viewer-1");
  EXPECT_EQ(Apply("/vis/viewer/list"), 0);
  EXPECT_EQ(Apply("/vis/viewer/list viewer-0 parameters"), 0);
  EXPECT_EQ(Apply("/vis/list"), 0);

  // Names that exist nowhere: the command fails and the current viewer stays.
  const struct
  {
    const char* command;
    G4int code;
  } failures[] = {
    {"/vis/viewer/select viewer-7", 500},
    {"/vis/viewer/refresh viewer-9", 500},
    {"/vis/viewer/flush viewer-9", 500},
    {"/vis/viewer/list viewer-9", 500},
    {"/vis/sceneHandler/select nowhere", 500},
    {"/vis/open NoSuchSystem", 500},
    {"/vis/viewer/select", 400},
  };
  // All rows run against the same state, so the current viewer is checked after each one and the
  // message names the command that moved it.
  for (const auto& f : failures) {
    EXPECT_EQ(Apply(f.command), f.code) << f.command;
    EXPECT_EQ(vis->GetCurrentViewer()->GetShortName(), "viewer-1") << f.command;
    EXPECT_EQ(vis->GetCurrentSceneHandler()->GetName(), "scene-handler-1") << f.command;
  }
}

TEST_F(VisTest, ViewerCommandsWithoutViewerFailAndChangeNothing)
{
  UseGeometry(BoxAndTube);
  // The run worker's set-up, sent before the first run has opened a viewer.
  const char* commands[] = {
    "/vis/sceneHandler/select scene-handler-0",
    "/vis/viewer/select viewer-0",
    "/vis/viewer/zoom 1.2",
    "/vis/viewer/set/style wireframe",
    "/vis/viewer/set/background 0 0 0",
    "/vis/viewer/set/viewpointThetaPhi 60 45",
    "/vis/viewer/set/targetPoint 0 0 0 mm",
    "/vis/viewer/set/picking false",
    "/vis/viewer/refresh",
    "/vis/viewer/flush",
    "/vis/scene/endOfEventAction accumulate -1",
    "/vis/scene/add/axes",
  };
  // Only failure is asked for, not a particular code, because the commands may fail for different
  // reasons.
  for (const char* command : commands) EXPECT_NE(Apply(command), 0) << command;
  EXPECT_EQ(Apply("/vis/set/lineWidth 1"), 0);
  EXPECT_EQ(vis->GetCurrentViewer(), nullptr);
  EXPECT_EQ(vis->GetCurrentScene(), nullptr);
  EXPECT_EQ(vis->GetAvailableSceneHandlers().size(), 0u);
}

TEST_F(VisTest, CameraFollowsZoomViewpointAndTarget)
{
  UseGeometry(BoxAndTube);
  ASSERT_EQ(Apply("/vis/drawVolume"), 0);
  ASSERT_EQ(Apply("/vis/open VtkQt"), 0);
  G4VtkViewer* viewer = CurrentVtkViewer();
  ASSERT_NE(viewer, nullptr);
  // Fetched once and read after each command, so the viewer has to update this camera in place
  // rather than replace it.
  vtkCamera* camera = viewer->GetRenderer()->GetActiveCamera();
  const G4double radius = std::sqrt(3.) * m;  // the world's half-diagonal
  EXPECT_TRUE(camera->GetParallelProjection());
  // In parallel projection the scale is half the view's height in world units, so the whole world
  // fits at zoom 1 and zooming divides the scale.
  EXPECT_NEAR(camera->GetParallelScale(), radius, 1e-6);

  EXPECT_EQ(Apply("/vis/viewer/zoom 2"), 0);
  // Zooms multiply: 2 * 1.5 = 3, which takes the scale from about 1732 mm to 577 mm.
  EXPECT_EQ(Apply("/vis/viewer/zoom 1.5"), 0);
  EXPECT_DOUBLE_EQ(viewer->GetViewParameters().GetZoomFactor(), 3.);
  EXPECT_NEAR(camera->GetParallelScale(), radius / 3., 1e-6);
  EXPECT_EQ(Apply("/vis/viewer/zoom 0"), 300);
  EXPECT_EQ(Apply("/vis/viewer/zoom -2"), 300);
  EXPECT_NEAR(camera->GetParallelScale(), radius / 3., 1e-6);

  // Unit vector from the focal point towards the camera, so the camera's distance plays no part in
  // the comparisons.
  auto lineOfSight = [camera] {
    double p[3], f[3];
    camera->GetPosition(p);
    camera->GetFocalPoint(f);
    const G4ThreeVector d(p[0] - f[0], p[1] - f[1], p[2] - f[2]);
    return d.unit();
  };
  ASSERT_EQ(Apply("/vis/viewer/set/viewpointThetaPhi 60 45"), 0);
  // Theta is measured from z and phi from x, so 60 and 45 degrees give about (0.612, 0.612, 0.5).
  const G4ThreeVector expected(std::sin(60 * deg) * std::cos(45 * deg),
                               std::sin(60 * deg) * std::sin(45 * deg), std::cos(60 * deg));
  EXPECT_NEAR((lineOfSight() - expected).mag(), 0., 1e-9);
  ASSERT_EQ(Apply("/vis/viewer/set/viewpointThetaPhi 0.5 0 rad"), 0);
  EXPECT_NEAR((lineOfSight() - G4ThreeVector(std::sin(0.5), 0, std::cos(0.5))).mag(), 0., 1e-9);
  // Straight down the up vector: still a usable camera.
  ASSERT_EQ(Apply("/vis/viewer/set/viewpointThetaPhi 90 90"), 0);
  EXPECT_NEAR((lineOfSight() - G4ThreeVector(0, 1, 0)).mag(), 0., 1e-9);
  double up[3];
  // The view now runs along y, so the up vector must have turned away from y; if the two were
  // parallel the camera's roll would be undefined.
  camera->GetViewUp(up);
  EXPECT_NEAR(std::abs(up[1]), 0., 1e-9);

  ASSERT_EQ(Apply("/vis/viewer/set/targetPoint 10 20 30 cm"), 0);
  double focal[3];
  camera->GetFocalPoint(focal);
  // The command took centimetres, while the camera works in millimetres: 10 cm is 100.
  EXPECT_NEAR(focal[0], 100., 1e-9);
  EXPECT_NEAR(focal[1], 200., 1e-9);
  EXPECT_NEAR(focal[2], 300., 1e-9);
  // Two of three coordinates: the missing one has index 2.
  EXPECT_EQ(Apply("/vis/viewer/set/targetPoint 1 2"), 400 + 2);

  // A camera moved by the application stays through redraws that change no
  // camera parameter.
  camera->SetFocalPoint(5., 5., 5.);
  EXPECT_EQ(Apply("/vis/viewer/set/background 0 0 0"), 0);
  EXPECT_EQ(Apply("/vis/viewer/refresh"), 0);
  camera->GetFocalPoint(focal);
  EXPECT_DOUBLE_EQ(focal[0], 5.);

  // A second viewer starts from the first one's camera and style.
  ASSERT_EQ(Apply("/vis/viewer/set/style surface"), 0);
  ASSERT_EQ(Apply("/vis/viewer/set/background red"), 0);
  ASSERT_EQ(Apply("/vis/open VtkQt"), 0);
  const G4ViewParameters& copied = vis->GetCurrentViewer()->GetViewParameters();
  EXPECT_DOUBLE_EQ(copied.GetZoomFactor(), 3.);
  EXPECT_EQ(copied.GetDrawingStyle(), G4ViewParameters::hsr);
  // Still black although the first viewer was just set to red: the background is not carried over.
  EXPECT_EQ(copied.GetBackgroundColour(), G4Colour::Black());
  // The target is the 10 cm set by command, not the 5 mm put straight into the VTK camera, so the
  // view parameters are what gets copied.
  EXPECT_NEAR(copied.GetCurrentTargetPoint().x(), 100., 1e-9);
}

TEST_F(VisTest, BackgroundTakesNumbersOrAColourName)
{
  UseGeometry(BoxAndTube);
  ASSERT_EQ(Apply("/vis/drawVolume"), 0);
  ASSERT_EQ(Apply("/vis/open VtkQt windowID 1"), 0);
  vtkRenderer* renderer = CurrentVtkViewer()->GetRenderer();
  const struct
  {
    const char* arguments;
    G4int code;
    G4double rgb[3];
  } cases[] = {
    {"0 0 0", 0, {0, 0, 0}},
    {"0.2 0.4 0.6", 0, {0.2, 0.4, 0.6}},
    {"red", 0, {1, 0, 0}},
    {"", 0, {0, 0, 0}},
    {"white", 0, {1, 1, 1}},
    {"1.5", 300, {1, 1, 1}},
    {"0 2 0", 301, {1, 1, 1}},
    {"mauve", 400, {1, 1, 1}},
    {"0.5 0.5 0.5 0.5", 0, {0.5, 0.5, 0.5}},
  };
  // The rows run in order on one renderer, and a refused row expects the colour left by the row
  // before it. That is why the three refusals after white all expect white, and a new row has to
  // fit its neighbours.
  for (const auto& c : cases) {
    EXPECT_EQ(Apply(G4String("/vis/viewer/set/background ") + c.arguments), c.code) << c.arguments;
    double rgb[3];
    renderer->GetBackground(rgb);
    for (G4int i = 0; i < 3; ++i) EXPECT_NEAR(rgb[i], c.rgb[i], 1e-12) << c.arguments;
  }
  // The fourth number of the last row is the opacity; this check relies on that row staying last.
  EXPECT_NEAR(renderer->GetBackgroundAlpha(), 0.5, 1e-12);
}
