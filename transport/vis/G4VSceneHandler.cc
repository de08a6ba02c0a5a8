/*
 * Keeps the list of viewers that share one scene and refills the run-duration store from that
 * scene's active models. SetScene only marks the viewers; the models are described when
 * ProcessScene runs, which a viewer asks for with its own parameters.
 */
#include "G4VSceneHandler.hh"

#include <algorithm>
#include <sstream>

#include "G4Scene.hh"
#include "G4VGraphicsSystem.hh"
#include "G4VModel.hh"
#include "G4VViewer.hh"

G4VSceneHandler::G4VSceneHandler(G4VGraphicsSystem& system, G4int id, const G4String& name)
  : fSystem(system), fSceneHandlerId(id), fName(name)
{
  if (fName.empty()) {
    std::ostringstream os;
    os << "scene-handler-" << id;
    fName = os.str();
  }
}

G4VSceneHandler::~G4VSceneHandler()
{
  // Each viewer takes itself off the list as it goes.
  while (!fViewerList.empty()) delete fViewerList.back();
}

void G4VSceneHandler::SetScene(G4Scene* scene)
{
  fpScene = scene;
  for (G4VViewer* viewer : fViewerList) viewer->SetNeedKernelVisit(true);
}

void G4VSceneHandler::AddViewer(G4VViewer* viewer)
{
  if (viewer == nullptr) return;
  if (std::find(fViewerList.begin(), fViewerList.end(), viewer) == fViewerList.end())
    fViewerList.push_back(viewer);
}

void G4VSceneHandler::RemoveViewer(G4VViewer* viewer)
{
  fViewerList.erase(std::remove(fViewerList.begin(), fViewerList.end(), viewer), fViewerList.end());
}

void G4VSceneHandler::ProcessScene(const G4ViewParameters& vp)
{
  // Cleared before the scene is tested, so a handler without a scene ends up with an empty store
  // instead of the previous scene's primitives.
  ClearRunDurationStore();
  if (fpScene == nullptr) return;
  fDrawingStyle = vp.GetDrawingStyle();
  // Whatever a model throws, later primitives must not land in the
  // run-duration store.
  struct Processing
  {
    G4bool& flag;
    explicit Processing(G4bool& f) : flag(f) { flag = true; }
    ~Processing() { flag = false; }
  } processing(fProcessingScene);
  // Models call back into AddPrimitive on this handler while the processing flag is set.
  for (const G4Scene::Model& m : fpScene->GetRunDurationModelList())
    if (m.fActive) m.fpModel->DescribeYourselfTo(*this);
}

void G4VSceneHandler::ClearStore()
{
  ClearRunDurationStore();
  ClearTransientStore();
}
