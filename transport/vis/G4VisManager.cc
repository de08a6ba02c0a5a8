/*
 * Keeps the current graphics system, scene, scene handler and viewer consistent and turns run and
 * event boundaries into drawing. Initialise comes first; then a scene handler is made from the
 * current system, and a viewer from the current scene handler. Selecting a handler or viewer pulls
 * the other current pointers along, and IsReadyToDraw is the test shared by user drawing, the
 * event steps and EndOfRun. BeginOfRun checks scenes and clears transients, BeginOfEvent clears
 * them again for refreshing scenes, and the end steps add their models and redraw.
 */
#include "G4VisManager.hh"

#include <algorithm>
#include <cctype>

#include "G4Circle.hh"
#include "G4EventManager.hh"
#include "G4Navigator.hh"
#include "G4PhysicalVolumeModel.hh"
#include "G4Polyline.hh"
#include "G4Scene.hh"
#include "G4StateManager.hh"
#include "G4Text.hh"
#include "G4TrajectoryDrawByCharge.hh"
#include "G4TransportationManager.hh"
#include "G4VGraphicsSystem.hh"
#include "G4VSceneHandler.hh"
#include "G4VViewer.hh"
#include "G4VisMessenger.hh"
#include "G4VisModelingMessenger.hh"
#include "G4VisSceneMessenger.hh"
#include "G4VisStateDependent.hh"
#include "G4VisViewerMessenger.hh"
#include "G4ios.hh"

G4VisManager* G4VisManager::fpInstance = nullptr;

namespace
{
// Indexed by Verbosity value, so the order must follow the enumerators, ending with all.
const char* const kVerbosityNames[] = {"quiet",         "startup",    "errors", "warnings",
                                       "confirmations", "parameters", "all"};
}  // namespace

G4VisManager::G4VisManager(const G4String& verbosityString)
  : fVerbosity(GetVerbosityValue(verbosityString))
{
  // The static pointer holds one manager at a time. The destructor resets it, so another can be
  // constructed after the first is deleted.
  if (fpInstance != nullptr) {
    G4Exception("G4VisManager::G4VisManager", "visman0001", FatalException,
                "Attempt to construct more than one vis manager.");
  }
  fpInstance = this;
}

// User code loses the concrete instance first, so nothing is drawn during the teardown. Scene
// handlers go before the scenes they point to and the graphics systems they hold by reference;
// deleting a handler also deletes its viewers.
G4VisManager::~G4VisManager()
{
  SetConcreteInstance(nullptr);
  fpStateDependent.reset();
  // The commands go before what they act on.
  fMessengers.clear();
  for (G4VSceneHandler* handler : fAvailableSceneHandlers) delete handler;
  for (G4Scene* scene : fSceneList) delete scene;
  for (G4VGraphicsSystem* system : fAvailableGraphicsSystems) delete system;
  for (G4VTrajectoryModel* model : fTrajectoryModels) delete model;
  fpInstance = nullptr;
}

void G4VisManager::Initialise()
{
  // A second pass would register the systems again and create a second set of messengers.
  if (fInitialised) {
    if (fVerbosity >= warnings)
      G4cout << "WARNING: G4VisManager::Initialise: already initialised." << G4endl;
    return;
  }
  // A virtual call, made here and not in the constructor, where the derived class's override could
  // not be reached.
  RegisterGraphicsSystems();
  if (fVerbosity >= startup) {
    G4cout << "Graphics systems ready:" << G4endl;
    for (const G4VGraphicsSystem* system : fAvailableGraphicsSystems)
      G4cout << "  " << *system << G4endl;
  }
  fMessengers.push_back(std::make_unique<G4VisMessenger>(this));
  fMessengers.push_back(std::make_unique<G4VisSceneMessenger>(this));
  fMessengers.push_back(std::make_unique<G4VisViewerMessenger>(this));
  fMessengers.push_back(std::make_unique<G4VisModelingMessenger>(this));
  fpStateDependent = std::make_unique<G4VisStateDependent>(this);
  fInitialised = true;
  // Comes last, so user code sees the manager only once everything above is in place.
  SetConcreteInstance(this);
}

// Takes ownership even on failure: a system whose name is already in use is deleted here, so the
// caller must not touch it after a false return.
G4bool G4VisManager::RegisterGraphicsSystem(G4VGraphicsSystem* system)
{
  if (system == nullptr) return false;
  if (FindGraphicsSystem(system->GetName()) != nullptr) {
    if (fVerbosity >= warnings)
      G4cout << "WARNING: G4VisManager::RegisterGraphicsSystem: a system \"" << system->GetName()
             << "\" is registered already." << G4endl;
    delete system;
    return false;
  }
  fAvailableGraphicsSystems.push_back(system);
  return true;
}

// Matches the full name or the nickname without regard to case, so "vtkqt" finds "VtkQt". The
// earliest registered match wins.
G4VGraphicsSystem* G4VisManager::FindGraphicsSystem(const G4String& name) const
{
  const std::string wanted = G4StrUtil::to_lower_copy(name);
  for (G4VGraphicsSystem* system : fAvailableGraphicsSystems) {
    if (G4StrUtil::to_lower_copy(system->GetName()) == wanted ||
        G4StrUtil::to_lower_copy(system->GetNickname()) == wanted)
      return system;
  }
  return nullptr;
}

void G4VisManager::RegisterModel(G4VTrajectoryModel* model)
{
  if (model == nullptr) return;
  // Every registered model is kept until the manager is deleted, while the latest one becomes
  // current.
  fTrajectoryModels.push_back(model);
  fpTrajectoryModel = model;
}

const G4VTrajectoryModel* G4VisManager::CurrentTrajDrawModel()
{
  // The default model is made on first use, so callers get a model even if none was registered.
  if (fpTrajectoryModel == nullptr) RegisterModel(new G4TrajectoryDrawByCharge("DefaultModel"));
  return fpTrajectoryModel;
}

G4Scene* G4VisManager::GetScene(const G4String& name) const
{
  for (G4Scene* scene : fSceneList)
    if (scene->GetName() == name) return scene;
  return nullptr;
}

G4Scene* G4VisManager::CreateScene(const G4String& name)
{
  // Names identify scenes, so a duplicate is refused with nullptr and the current scene stays as
  // it was.
  if (GetScene(name) != nullptr) return nullptr;
  auto* scene = new G4Scene(name);
  fSceneList.push_back(scene);
  SetCurrentScene(scene);
  return scene;
}

G4VSceneHandler* G4VisManager::GetSceneHandler(const G4String& name) const
{
  for (G4VSceneHandler* handler : fAvailableSceneHandlers)
    if (handler->GetName() == name) return handler;
  return nullptr;
}

void G4VisManager::RegisterSceneHandler(G4VSceneHandler* sceneHandler)
{
  if (std::find(fAvailableSceneHandlers.begin(), fAvailableSceneHandlers.end(), sceneHandler) ==
      fAvailableSceneHandlers.end())
    fAvailableSceneHandlers.push_back(sceneHandler);
}

G4VSceneHandler* G4VisManager::CreateSceneHandler(const G4String& name)
{
  if (fpGraphicsSystem == nullptr) return nullptr;
  G4VSceneHandler* handler = fpGraphicsSystem->CreateSceneHandler(name);
  if (handler == nullptr) return nullptr;
  RegisterSceneHandler(handler);
  // Attached before the handler becomes current, because SetCurrentSceneHandler takes the current
  // scene from the handler. The new handler normally has no viewers yet, so that call also leaves
  // no current viewer and saves the old one's parameters for CreateViewer.
  if (fpScene != nullptr) handler->SetScene(fpScene);
  SetCurrentSceneHandler(handler);
  return handler;
}

G4VViewer* G4VisManager::CreateViewer(const G4String& name, const G4String& windowSizeHint)
{
  if (fpSceneHandler == nullptr) return nullptr;
  G4VViewer* viewer = fpSceneHandler->GetGraphicsSystem()->CreateViewer(*fpSceneHandler, name);
  if (viewer == nullptr) return nullptr;
  G4ViewParameters vp = viewer->GetViewParameters();
  // A new viewer starts from the current viewer's parameters or, when there is none, from those
  // saved by SetViewer when the last one was left.
  const G4ViewParameters* previous = fpViewer != nullptr
                                       ? &fpViewer->GetViewParameters()
                                       : (fLastViewParameters ? &*fLastViewParameters : nullptr);
  if (previous != nullptr) {
    // The background is the one parameter kept from the new viewer itself; camera, style and the
    // rest are inherited.
    const G4Colour background = vp.GetBackgroundColour();
    vp = *previous;
    vp.SetBackgroundColour(background);
  }
  vp.SetXGeometryString(windowSizeHint);
  // Parameters, including the window size hint, are set before Initialise so that it can use them.
  viewer->SetViewParameters(vp);
  fpSceneHandler->AddViewer(viewer);
  viewer->Initialise();
  SetCurrentViewer(viewer);
  if (vp.IsAutoRefresh()) viewer->RefreshView();
  return viewer;
}

G4VViewer* G4VisManager::GetViewer(const G4String& name) const
{
  // Both name forms work, since "viewer-0 (VtkQt)" is cut at the blank to "viewer-0".
  const G4String shortName = name.substr(0, name.find(' '));
  for (const G4VSceneHandler* handler : fAvailableSceneHandlers)
    for (G4VViewer* viewer : handler->GetViewerList())
      if (viewer->GetShortName() == shortName) return viewer;
  return nullptr;
}

void G4VisManager::SetViewer(G4VViewer* viewer)
{
  // Saves the parameters of the viewer being left, so they outlive it. Setting the same viewer
  // again saves nothing.
  if (fpViewer != nullptr && fpViewer != viewer)
    fLastViewParameters = fpViewer->GetViewParameters();
  fpViewer = viewer;
}

void G4VisManager::SetCurrentGraphicsSystem(G4VGraphicsSystem* system)
{
  fpGraphicsSystem = system;
  // If the current handler already belongs to this system, it and its viewer stay selected.
  if (fpSceneHandler == nullptr || fpSceneHandler->GetGraphicsSystem() == system) return;
  // Move to the latest scene handler of that system, if any.
  const auto it =
    std::find_if(fAvailableSceneHandlers.rbegin(), fAvailableSceneHandlers.rend(),
                 [system](const G4VSceneHandler* h) { return h->GetGraphicsSystem() == system; });
  if (it != fAvailableSceneHandlers.rend()) {
    SetCurrentSceneHandler(*it);
  }
  else {
    // With no handler for the new system, the old handler and viewer must not stay current, or
    // drawing would still go to the other system.
    fpSceneHandler = nullptr;
    SetViewer(nullptr);
  }
}

void G4VisManager::SetCurrentScene(G4Scene* scene)
{
  fpScene = scene;
}

void G4VisManager::SetCurrentSceneHandler(G4VSceneHandler* sceneHandler)
{
  fpSceneHandler = sceneHandler;
  if (sceneHandler == nullptr) {
    SetViewer(nullptr);
    return;
  }
  RegisterSceneHandler(sceneHandler);
  fpGraphicsSystem = sceneHandler->GetGraphicsSystem();
  if (sceneHandler->GetScene() != nullptr) fpScene = sceneHandler->GetScene();
  // A current viewer that already belongs to this handler is kept; otherwise the handler's first
  // viewer takes over, or none if it has no viewers.
  if (fpViewer == nullptr || fpViewer->GetSceneHandler() != sceneHandler) {
    const auto& viewers = sceneHandler->GetViewerList();
    SetViewer(viewers.empty() ? nullptr : viewers.front());
  }
}

void G4VisManager::SetCurrentViewer(G4VViewer* viewer)
{
  if (viewer == nullptr) {
    SetViewer(nullptr);
    return;
  }
  G4VSceneHandler* handler = viewer->GetSceneHandler();
  handler->AddViewer(viewer);
  RegisterSceneHandler(handler);
  // Set directly, not through SetCurrentSceneHandler, which could select the handler's first
  // viewer on the way and overwrite the saved view parameters.
  fpSceneHandler = handler;
  fpGraphicsSystem = handler->GetGraphicsSystem();
  if (handler->GetScene() != nullptr) fpScene = handler->GetScene();
  SetViewer(viewer);
}

// Call after changing a scene. Each viewer showing it is marked, and those with auto-refresh
// redraw at once; the others catch up at their next draw.
void G4VisManager::NotifyHandlers(G4Scene* scene)
{
  if (scene == nullptr) return;
  for (G4VSceneHandler* handler : fAvailableSceneHandlers) {
    if (handler->GetScene() != scene) continue;
    for (G4VViewer* viewer : handler->GetViewerList()) {
      viewer->SetNeedKernelVisit(true);
      if (viewer->GetViewParameters().IsAutoRefresh()) viewer->RefreshView();
    }
  }
}

void G4VisManager::SetVerboseLevel(const G4String& verbosityString)
{
  fVerbosity = GetVerbosityValue(verbosityString);
}

// Accepts a number or the beginning of a name in any case: "3" and "Warn" both give warnings. The
// names start with different letters, so one letter is enough.
G4VisManager::Verbosity G4VisManager::GetVerbosityValue(const G4String& verbosityString)
{
  const std::string text = G4StrUtil::to_lower_copy(verbosityString);
  if (!text.empty() &&
      std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c) != 0; })) {
    // Only the first three digits are converted, which keeps a very long number from overflowing
    // std::stol. "12" becomes 6, and "1000000" is read as 100 and also becomes 6.
    const long value = std::min(std::stol(text.substr(0, 3)), 6L);
    return static_cast<Verbosity>(value);
  }
  if (!text.empty()) {
    for (G4int i = 0; i <= all; ++i)
      if (std::string(kVerbosityNames[i]).compare(0, text.size(), text) == 0)
        return static_cast<Verbosity>(i);
  }
  G4cout << "WARNING: G4VisManager::GetVerbosityValue: verbosity \"" << verbosityString
         << "\" not understood; \"warnings\" is used." << G4endl;
  return warnings;
}

G4String G4VisManager::VerbosityString(Verbosity verbosity)
{
  return kVerbosityNames[std::clamp(static_cast<G4int>(verbosity), 0, static_cast<G4int>(all))];
}

G4bool G4VisManager::IsReadyToDraw() const
{
  // The handler's scene is tested, not fpScene, because a current scene may not be attached to the
  // handler yet.
  return fInitialised && fpViewer != nullptr && fpSceneHandler != nullptr &&
         fpViewer->GetSceneHandler() == fpSceneHandler && fpSceneHandler->GetScene() != nullptr;
}

template <typename Primitive>
void G4VisManager::DrawTransient(const Primitive& primitive, const G4Transform3D& transform)
{
  if (!IsReadyToDraw()) return;
  // Outside ProcessScene, so the primitive joins the transient store and survives later kernel
  // visits.
  fpSceneHandler->AddPrimitive(primitive, transform);
  // During an event the end of the event shows everything at once.
  if (G4StateManager::GetStateManager()->GetCurrentState() != G4State_EventProc)
    fpViewer->DrawView();
}

void G4VisManager::Draw(const G4Circle& circle, const G4Transform3D& transform)
{
  DrawTransient(circle, transform);
}

void G4VisManager::Draw(const G4Polyline& line, const G4Transform3D& transform)
{
  DrawTransient(line, transform);
}

void G4VisManager::Draw(const G4Text& text, const G4Transform3D& transform)
{
  DrawTransient(text, transform);
}

// Brings the physical-volume models of all scenes into line with the present geometry; other kinds
// of model are left alone.
void G4VisManager::ValidateScenes()
{
  G4VPhysicalVolume* world = G4TransportationManager::GetTransportationManager()
                               ->GetNavigatorForTracking()
                               ->GetWorldVolume();
  for (G4Scene* scene : fSceneList) {
    G4bool changed = false;
    auto& models = scene->GetRunDurationModelList();
    // The index advances only when an entry stays, since a removal shifts the next model into the
    // same place.
    for (std::size_t i = 0; i < models.size();) {
      auto* pvModel = dynamic_cast<G4PhysicalVolumeModel*>(models[i].fpModel);
      if (pvModel == nullptr) {
        ++i;
        continue;
      }
      // Tested before Validate, so a world model follows a new world volume, keeping its depth and
      // transformation, instead of being dropped as outdated.
      if (pvModel->IsWorld() && world != nullptr && pvModel->GetTopPhysicalVolume() != world) {
        scene->ReplaceRunDurationModel(
          i, new G4PhysicalVolumeModel(world, pvModel->GetRequestedDepth(),
                                       pvModel->GetTransformation()));
        changed = true;
        ++i;
        continue;
      }
      if (!pvModel->Validate(false)) {
        if (fVerbosity >= warnings)
          G4cout << "WARNING: G4VisManager: model \"" << pvModel->GetGlobalDescription()
                 << "\" refers to a volume that no longer exists; it leaves scene \""
                 << scene->GetName() << "\"." << G4endl;
        G4String removed;
        scene->RemoveModel(pvModel->GetGlobalDescription(), removed);
        changed = true;
        continue;
      }
      ++i;
    }
    // The extent is recalculated once after the scan, however many models changed.
    if (changed) scene->CalculateExtent();
  }
}

void G4VisManager::BeginOfRun()
{
  fNKeptEvents = 0;
  fKeepingSuspended = false;
  // Done before the viewers are marked, so their next kernel visit describes the updated model
  // lists.
  ValidateScenes();
  for (G4VSceneHandler* handler : fAvailableSceneHandlers) {
    handler->ClearTransientStore();
    for (G4VViewer* viewer : handler->GetViewerList()) viewer->SetNeedKernelVisit(true);
  }
}

void G4VisManager::BeginOfEvent()
{
  if (!IsReadyToDraw()) return;
  // An accumulating scene skips this, so the primitives of earlier events stay in view.
  if (fpSceneHandler->GetScene()->GetRefreshAtEndOfEvent()) fpSceneHandler->ClearTransientStore();
}

void G4VisManager::EndOfEvent()
{
  if (!IsReadyToDraw()) return;
  G4Scene* scene = fpSceneHandler->GetScene();
  G4EventManager* events = G4EventManager::GetEventManager();
  const G4Event* event = events != nullptr ? events->GetConstCurrentEvent() : nullptr;
  auto& models = scene->GetEndOfEventModelList();
  const G4bool anyActive =
    std::any_of(models.begin(), models.end(), [](const G4Scene::Model& m) { return m.fActive; });
  if (event != nullptr && anyActive) {
    const G4bool accumulate = !scene->GetRefreshAtEndOfEvent();
    const G4int maxKept = scene->GetMaxNumberOfKeptEvents();
    // A negative limit means no limit. With a limit of 2, the first two events are drawn and raise
    // the count to 2; the third finds 2 >= 2 and is left out. Refreshing scenes are not limited.
    if (accumulate && maxKept >= 0 && fNKeptEvents >= maxKept) {
      if (!fKeepingSuspended && fVerbosity >= warnings)
        G4cout << "WARNING: G4VisManager::EndOfEvent: " << maxKept
               << " events have been kept; later events of this run are not drawn"
               << " (\"/vis/scene/endOfEventAction accumulate <N>\" keeps more)." << G4endl;
      // Makes the warning appear once per run; BeginOfRun resets it.
      fKeepingSuspended = true;
    }
    else {
      for (G4Scene::Model& m : models) {
        if (!m.fActive) continue;
        m.fpModel->SetEvent(event);
        m.fpModel->DescribeYourselfTo(*fpSceneHandler);
        // The pointer is taken back at once, so a model does not hold on to an event after it has
        // been drawn.
        m.fpModel->SetEvent(nullptr);
      }
      ++fNKeptEvents;
    }
  }
  // Runs even when no model was described, because DrawTransient leaves primitives drawn during
  // the event for this call to show.
  fpViewer->DrawView();
}

void G4VisManager::EndOfRun()
{
  if (!IsReadyToDraw()) return;
  // No event is set here, so these models must not depend on GetEvent.
  for (G4Scene::Model& m : fpSceneHandler->GetScene()->GetEndOfRunModelList())
    if (m.fActive) m.fpModel->DescribeYourselfTo(*fpSceneHandler);
  fpViewer->DrawView();
  // The count also rises for refreshing scenes, whose events replace each other, so the message is
  // limited to accumulating ones.
  if (fNKeptEvents > 0 && !fpSceneHandler->GetScene()->GetRefreshAtEndOfEvent() &&
      fVerbosity >= warnings)
    G4cout << fNKeptEvents << (fNKeptEvents == 1 ? " event has" : " events have")
           << " been kept for refreshing." << G4endl;
}
