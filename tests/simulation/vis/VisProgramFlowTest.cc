// The run worker's viewer commands against the kernel's own viewer, in the
// order the program sends them, over two runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <vtkActor.h>
#include <vtkNew.h>
#include <vtkRenderer.h>

#include "G4Geantino.hh"
#include "G4Navigator.hh"
#include "G4PhysicalVolumeModel.hh"
#include "G4Scene.hh"
#include "G4SystemOfUnits.hh"
#include "G4TransportationManager.hh"
#include "G4UImanager.hh"
#include "G4UserRunAction.hh"
#include "G4VGraphicsSystem.hh"
#include "G4VSceneHandler.hh"
#include "G4VtkViewer.hh"
#include "KernelFixture.hh"
#include "RunWorker.h"
#include "VisFixture.hh"

namespace
{
// What the program's run action and 3-D view do with the viewer: open it
// at the start of each run and adopt its renderer, then clear and draw it at
// the end.
class ProgramRunAction : public G4UserRunAction
{
public:
  void BeginOfRunAction(const G4Run*) override
  {
    G4UImanager::GetUIpointer()->ApplyCommand("/vis/open VtkQt windowID 77");
    viewer = dynamic_cast<G4VtkViewer*>(G4VisManager::GetInstance()->GetCurrentViewer());
    if (viewer == nullptr) return;
    G4UImanager::GetUIpointer()->ApplyCommand("/vis/viewer/set/picking false");
    G4UImanager::GetUIpointer()->ApplyCommand("/vis/viewer/set/background 0 0 0");
    viewer->GetRenderer()->AddActor(programActor);
  }
  void EndOfRunAction(const G4Run*) override
  {
    if (viewer == nullptr) return;
    viewer->ClearView();
    viewer->DrawView();
    propsAtEnd = viewer->GetRenderer()->GetViewProps()->GetNumberOfItems();
  }
  G4VtkViewer* viewer = nullptr;
  vtkNew<vtkActor> programActor;
  G4int propsAtEnd = 0;
};

// The run worker's commands before each run, with their results.
std::vector<G4int> RunWorkerSetUp()
{
  std::vector<G4int> codes;
  for (const QString& command : RunWorker::viewerSetUpCommands())
    codes.push_back(G4UImanager::GetUIpointer()->ApplyCommand(command.toStdString()));
  return codes;
}

GunAction* Geantino()
{
  auto* gun = new GunAction;
  gun->gun.SetParticleDefinition(G4Geantino::Definition());
  gun->gun.SetParticleEnergy(1 * MeV);
  gun->gun.SetParticlePosition(G4ThreeVector(0, 0, -50 * cm));
  gun->gun.SetParticleMomentumDirection(G4ThreeVector(0, 0, 1));
  return gun;
}

G4VPhysicalVolume* CurrentWorld()
{
  return G4TransportationManager::GetTransportationManager()
    ->GetNavigatorForTracking()
    ->GetWorldVolume();
}
}  // namespace

TEST_F(VisTest, TheProgramsSequenceOverTwoRuns)
{
  UseGeometry(BoxAndTube);
  // The 3-D view's constructor.
  G4VGraphicsSystem* system = vis->FindGraphicsSystem("VtkQt");
  ASSERT_NE(system, nullptr);
  G4VSceneHandler* own = system->CreateSceneHandler("Scene Handler");
  vis->SetCurrentSceneHandler(own);
  ASSERT_EQ(Apply("/vis/scene/create"), 0);
  ASSERT_EQ(Apply("/vis/scene/add/volume world"), 0);
  G4Scene* scene = vis->GetCurrentScene();
  scene->AddWorldIfEmpty(false);
  own->SetScene(scene);
  EXPECT_NE(Apply("/vis/viewer/select viewer-0"), 0);
  EXPECT_NE(Apply("/vis/viewer/set/background 0 0 0"), 0);

  auto* runAction = new ProgramRunAction;
  TestRunManager()->SetUserAction(runAction);

  // First run: no viewer exists until the run action opens one.
  EXPECT_EQ(RunWorkerSetUp(), (std::vector<G4int>{500, 0, 500, 1, 0, 0, 1, 1, 1, 0, 0}));
  // A regenerated geometry: the world the scene shows is rebuilt.
  RunWith(BoxAndTube, Geantino(), new LambdaStepping([](const G4Step*) {}), 2);
  for (const char* command :
       {"/vis/viewer/refresh", "/vis/viewer/flush", "/vis/viewer/flush", "/vis/viewer/refresh"})
    EXPECT_EQ(Apply(command), 0) << command;
  G4VtkViewer* first = runAction->viewer;
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetShortName(), "viewer-0");
  EXPECT_EQ(vis->GetCurrentSceneHandler()->GetName(), "scene-handler-0");
  // The program's actor and the box's and tube's wireframe.
  EXPECT_EQ(runAction->propsAtEnd, 2);
  EXPECT_TRUE(first->GetRenderer()->HasViewProp(runAction->programActor));
  auto* world =
    dynamic_cast<G4PhysicalVolumeModel*>(scene->GetRunDurationModelList().at(0).fpModel);
  ASSERT_NE(world, nullptr);
  EXPECT_EQ(world->GetTopPhysicalVolume(), CurrentWorld());
  // No trajectories model was added: nothing transient was drawn.
  EXPECT_TRUE(scene->GetEndOfEventModelList().empty());
  EXPECT_EQ(vis->GetNKeptEvents(), 0);

  // Second run: the first viewer is there to be set up, then a new one opens.
  EXPECT_EQ(RunWorkerSetUp(), (std::vector<G4int>(11, 0)));
  EXPECT_DOUBLE_EQ(first->GetViewParameters().GetZoomFactor(), 1.2);
  RunWith(BoxAndTube, Geantino(), new LambdaStepping([](const G4Step*) {}), 1);
  ASSERT_NE(runAction->viewer, first);
  EXPECT_EQ(runAction->viewer->GetShortName(), "viewer-1");
  EXPECT_EQ(vis->GetCurrentSceneHandler()->GetName(), "scene-handler-1");
  EXPECT_DOUBLE_EQ(runAction->viewer->GetViewParameters().GetZoomFactor(), 1.2);
  EXPECT_EQ(runAction->propsAtEnd, 2);
  EXPECT_EQ(Apply("/vis/viewer/refresh"), 0);

  TestRunManager()->SetUserAction(static_cast<G4UserRunAction*>(nullptr));
  delete runAction;
  Apply("/tracking/storeTrajectory 0");
}
