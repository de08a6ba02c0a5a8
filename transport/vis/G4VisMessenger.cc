/*
 * Builds a set of /vis/ commands and carries them out on the vis manager. The constructor makes
 * the command objects; an issued command arrives in SetNewValue, which recognises it by pointer
 * and either acts at once or hands the text to Open, DrawVolume or List. Open works down a chain
 * of graphics system, scene handler and viewer, each step relying on the one before being current.
 * DrawVolume and the trajectory switch issue other UI commands and pass on their status when these
 * fail.
 */
#include "G4VisMessenger.hh"

#include <algorithm>
#include <sstream>

#include "G4Scene.hh"
#include "G4UIcmdWithABool.hh"
#include "G4UIcmdWithADouble.hh"
#include "G4UIcmdWithAString.hh"
#include "G4UIcommand.hh"
#include "G4UIcommandStatus.hh"
#include "G4UIdirectory.hh"
#include "G4UImanager.hh"
#include "G4UIparameter.hh"
#include "G4VGraphicsSystem.hh"
#include "G4VSceneHandler.hh"
#include "G4VViewer.hh"
#include "G4VisManager.hh"
#include "G4ios.hh"

namespace
{
// Words and numbers stand side by side because GetVerbosityValue takes both. The candidate check
// comes before SetNewValue, so the first letters it also takes are refused for /vis/list.
const char* const kVerbosityCandidates =
  "quiet startup errors warnings confirmations parameters all 0 1 2 3 4 5 6";
}  // namespace

// The graphics systems must be registered before this runs, since their names are copied into the
// candidates of /vis/open here and are not looked up again.
G4VisMessenger::G4VisMessenger(G4VisManager* visManager) : G4VVisCommand(visManager)
{
  fVisDirectory = std::make_unique<G4UIdirectory>("/vis/");
  fVisDirectory->SetGuidance("Drawing the geometry, tracks and hits.");

  fOpenCmd = std::make_unique<G4UIcommand>("/vis/open", this);
  fOpenCmd->SetGuidance("Creates a scene handler and a viewer of the given graphics system.");
  fOpenCmd->SetGuidance("They become current; the current scene is attached to the handler.");
  fOpenCmd->SetGuidance("Names are \"scene-handler-<n>\" and \"viewer-<n> (<system>)\", counted");
  fOpenCmd->SetGuidance("from 0 by this command.");
  // The last argument says whether the parameter may be left out: the system must be named, while
  // the hint below falls back to "600". The command deletes its parameters, so there is no delete
  // here.
  auto* system = new G4UIparameter("graphics-system-name", 's', false);
  G4String candidates;
  // Candidates are one string split at blanks, hence the blank after each entry. A nickname equal
  // to the name is not entered twice.
  for (const G4VGraphicsSystem* s : visManager->GetAvailableGraphicsSystems()) {
    candidates += s->GetName() + ' ';
    if (s->GetNickname() != s->GetName()) candidates += s->GetNickname() + ' ';
  }
  system->SetParameterCandidates(candidates.c_str());
  fOpenCmd->SetParameter(system);
  auto* hint = new G4UIparameter("window-size-hint", 's', true);
  hint->SetGuidance("What the viewer is asked for its window (\"600\", \"windowID 42\").");
  hint->SetDefaultValue("600");
  fOpenCmd->SetParameter(hint);

  fDrawVolumeCmd = std::make_unique<G4UIcmdWithAString>("/vis/drawVolume", this);
  fDrawVolumeCmd->SetGuidance("Creates a scene with the volume and attaches it to the current");
  fDrawVolumeCmd->SetGuidance("scene handler: \"/vis/scene/create\", \"/vis/scene/add/volume\".");
  fDrawVolumeCmd->SetParameterName("physical-volume-name", true);
  // A bare command therefore reaches DrawVolume with "world" as its text.
  fDrawVolumeCmd->SetDefaultValue("world");

  fListCmd = std::make_unique<G4UIcommand>("/vis/list", this);
  fListCmd->SetGuidance("Lists graphics systems, scenes, scene handlers and viewers.");
  auto* listName = new G4UIparameter("name", 's', true);
  listName->SetGuidance("A scene, scene handler or viewer name, or \"all\".");
  listName->SetDefaultValue("all");
  fListCmd->SetParameter(listName);
  auto* listVerbosity = new G4UIparameter("verbosity", 's', true);
  listVerbosity->SetDefaultValue("warnings");
  listVerbosity->SetParameterCandidates(kVerbosityCandidates);
  fListCmd->SetParameter(listVerbosity);

  fSetDirectory = std::make_unique<G4UIdirectory>("/vis/set/");
  fSetDirectory->SetGuidance("Settings for future \"/vis/\" commands.");

  fLineWidthCmd = std::make_unique<G4UIcmdWithADouble>("/vis/set/lineWidth", this);
  fLineWidthCmd->SetGuidance("Line width for models added from now on (trajectories).");
  fLineWidthCmd->SetParameterName("lineWidth", true);
  fLineWidthCmd->SetDefaultValue(1.);
  // The expression refers to the parameter by the name given above, so the two must be changed
  // together. Zero and negative widths are refused before SetNewValue is called.
  fLineWidthCmd->SetRange("lineWidth > 0");

  fTrajectoryDirectory = std::make_unique<G4UIdirectory>("/vis/trajectory/");
  fTrajectoryDirectory->SetGuidance("Trajectory keeping.");

  fStoreTrajectoryCmd = std::make_unique<G4UIcmdWithABool>("/vis/trajectory/store", this);
  fStoreTrajectoryCmd->SetGuidance("Whether tracking keeps trajectories for drawing");
  fStoreTrajectoryCmd->SetGuidance("(\"/tracking/storeTrajectory\" 1 or 0).");
  fStoreTrajectoryCmd->SetParameterName("store", true);
  fStoreTrajectoryCmd->SetDefaultValue(true);

  fSceneHandlerDirectory = std::make_unique<G4UIdirectory>("/vis/sceneHandler/");
  fSceneHandlerDirectory->SetGuidance("Operations on scene handlers.");

  fSelectSceneHandlerCmd = std::make_unique<G4UIcmdWithAString>("/vis/sceneHandler/select", this);
  fSelectSceneHandlerCmd->SetGuidance("Makes the scene handler current, with its scene and its");
  fSelectSceneHandlerCmd->SetGuidance("first viewer.");
  fSelectSceneHandlerCmd->SetParameterName("scene-handler-name", false);
}

G4VisMessenger::~G4VisMessenger() = default;

// Answers for the line width and the selected scene handler, both read from the manager at the
// time of asking. Other commands get an empty string, as does the selection while no scene handler
// is current.
G4String G4VisMessenger::GetCurrentValue(G4UIcommand* command)
{
  if (command == fLineWidthCmd.get()) return DtoS(fpVisManager->GetCurrentLineWidth());
  if (command == fSelectSceneHandlerCmd.get()) {
    const G4VSceneHandler* handler = fpVisManager->GetCurrentSceneHandler();
    return handler != nullptr ? handler->GetName() : G4String();
  }
  return G4String();
}

// By the time the text arrives here the UI command has checked ranges and candidates and filled in
// omitted parameters.
void G4VisMessenger::SetNewValue(G4UIcommand* command, G4String newValue)
{
  if (command == fOpenCmd.get()) {
    Open(command, newValue);
  }
  else if (command == fDrawVolumeCmd.get()) {
    DrawVolume(command, newValue);
  }
  else if (command == fListCmd.get()) {
    List(newValue);
  }
  else if (command == fLineWidthCmd.get()) {
    fpVisManager->SetCurrentLineWidth(G4UIcmdWithADouble::GetNewDoubleValue(newValue));
  }
  else if (command == fStoreTrajectoryCmd.get()) {
    const G4bool store = G4UIcmdWithABool::GetNewBoolValue(newValue);
    // The switch belongs to tracking, so it is set through tracking's own command. A refusal there
    // becomes the status of this command too.
    const G4int status = G4UImanager::GetUIpointer()->ApplyCommand(
      store ? "/tracking/storeTrajectory 1" : "/tracking/storeTrajectory 0");
    if (status != fCommandSucceeded)
      Fail(command, status, "\"/tracking/storeTrajectory\" was refused.");
  }
  else if (command == fSelectSceneHandlerCmd.get()) {
    // An unknown name leaves the current scene handler, scene and viewer as they were.
    G4VSceneHandler* handler = fpVisManager->GetSceneHandler(newValue);
    if (handler == nullptr) {
      Fail(command, fParameterOutOfCandidates,
           "scene handler \"" + newValue + "\" not found (\"/vis/list\" shows them).");
      return;
    }
    fpVisManager->SetCurrentSceneHandler(handler);
    if (fpVisManager->GetVerbosity() >= G4VisManager::confirmations)
      G4cout << "Scene handler \"" << handler->GetName() << "\" selected." << G4endl;
  }
}

// Each step stops the command on failure but undoes nothing: when no viewer can be made, the
// chosen graphics system and the new scene handler stay.
void G4VisMessenger::Open(G4UIcommand* command, const G4String& newValue)
{
  std::istringstream in(newValue);
  G4String systemName;
  in >> systemName;
  G4String hint;
  // The hint is the rest of the line, blanks included, so that "windowID 42" arrives whole and not
  // as "windowID" alone. Blanks before it are skipped.
  std::getline(in >> std::ws, hint);
  G4VGraphicsSystem* system = fpVisManager->FindGraphicsSystem(systemName);
  if (system == nullptr) {
    Fail(command, fParameterOutOfCandidates, "graphics system \"" + systemName + "\" not found.");
    return;
  }
  // Must come before CreateSceneHandler, which makes a handler of whichever system is current.
  fpVisManager->SetCurrentGraphicsSystem(system);

  G4String handlerName;
  // Each try uses up a number. If "scene-handler-0" was already made by other means, the loop
  // moves on to "scene-handler-1" and the next /vis/open starts at 2.
  do {
    handlerName = "scene-handler-" + std::to_string(fSceneHandlerCount++);
  } while (fpVisManager->GetSceneHandler(handlerName) != nullptr);
  G4VSceneHandler* handler = fpVisManager->CreateSceneHandler(handlerName);
  if (handler == nullptr) {
    Fail(command, 1, "graphics system \"" + system->GetName() + "\" made no scene handler.");
    return;
  }
  // A missing scene is no failure: the viewer is still made, and DrawVolume can attach a scene to
  // the handler later.
  if (handler->GetScene() == nullptr && fpVisManager->GetVerbosity() >= G4VisManager::warnings)
    G4cout << "WARNING: /vis/open: there is no current scene to show yet"
              " (\"/vis/drawVolume\" makes one)."
           << G4endl;

  G4String viewerShortName;
  // The name is tested without the system suffix, as GetViewer also matches short names. This
  // counter is separate from that of the scene handlers, so the two numbers of one /vis/open can
  // differ.
  do {
    viewerShortName = "viewer-" + std::to_string(fViewerCount++);
  } while (fpVisManager->GetViewer(viewerShortName) != nullptr);
  G4VViewer* viewer =
    fpVisManager->CreateViewer(viewerShortName + " (" + system->GetNickname() + ")", hint);
  if (viewer == nullptr) {
    Fail(command, 1, "graphics system \"" + system->GetName() + "\" made no viewer.");
    return;
  }
  if (fpVisManager->GetVerbosity() >= G4VisManager::confirmations)
    G4cout << "Viewer \"" << viewer->GetName() << "\" of scene handler \"" << handler->GetName()
           << "\" created and made current." << G4endl;
}

void G4VisMessenger::DrawVolume(G4UIcommand* command, const G4String& newValue)
{
  G4UImanager* ui = G4UImanager::GetUIpointer();
  G4int status = ui->ApplyCommand("/vis/scene/create");
  // Runs only after a successful create, because the volume goes into the scene just made.
  // Otherwise status still holds the first failure for the report below.
  if (status == fCommandSucceeded) status = ui->ApplyCommand("/vis/scene/add/volume " + newValue);
  if (status != fCommandSucceeded) {
    Fail(command, status, "the scene could not be made.");
    return;
  }
  // Without a scene handler the command still succeeds: the new scene stays current, and a handler
  // made later by /vis/open shows it.
  G4VSceneHandler* handler = fpVisManager->GetCurrentSceneHandler();
  if (handler == nullptr) {
    if (fpVisManager->GetVerbosity() >= G4VisManager::warnings)
      G4cout << "WARNING: /vis/drawVolume: no current scene handler to show the scene"
                " (\"/vis/open\" makes one)."
             << G4endl;
    return;
  }
  // Attach first, then notify: NotifyHandlers reaches the viewers showing the scene, and those of
  // this handler do so only once it has the scene.
  handler->SetScene(fpVisManager->GetCurrentScene());
  fpVisManager->NotifyHandlers(fpVisManager->GetCurrentScene());
}

void G4VisMessenger::List(const G4String& newValue) const
{
  std::istringstream in(newValue);
  // These values survive when the text runs out: "viewer-0" alone sets the name and leaves the
  // verbosity at "warnings".
  G4String name = "all";
  G4String verbosityText = "warnings";
  in >> name >> verbosityText;
  // Affects scenes only: from "parameters" (5) upwards a scene is printed in full, below that just
  // by name.
  const G4VisManager::Verbosity verbosity = G4VisManager::GetVerbosityValue(verbosityText);
  const G4bool all = name == "all";

  // Graphics systems appear only in the full list, as a given name is matched against scenes,
  // scene handlers and viewers.
  if (all) {
    G4cout << "Registered graphics systems:" << G4endl;
    for (const G4VGraphicsSystem* system : fpVisManager->GetAvailableGraphicsSystems())
      G4cout << "  " << *system << G4endl;
  }
  for (const G4Scene* scene : fpVisManager->GetSceneList()) {
    if (!all && scene->GetName() != name) continue;
    const G4bool current = scene == fpVisManager->GetCurrentScene();
    if (verbosity >= G4VisManager::parameters)
      G4cout << *scene << G4endl;
    else
      G4cout << "Scene \"" << scene->GetName() << "\"" << G4endl;
    if (current) G4cout << "  (current scene)" << G4endl;
  }
  for (const G4VSceneHandler* handler : fpVisManager->GetAvailableSceneHandlers()) {
    const auto& viewers = handler->GetViewerList();
    const G4bool wanted = all || handler->GetName() == name ||
                          std::any_of(viewers.begin(), viewers.end(), [&name](const G4VViewer* v) {
                            // The short name is compared because the name was read up to the first
                            // blank, and the full names given by /vis/open contain one.
                            return v->GetShortName() == name;
                          });
    if (!wanted) continue;
    G4cout << "Scene handler \"" << handler->GetName() << "\" ("
           << handler->GetGraphicsSystem()->GetName() << "), scene \""
           << (handler->GetScene() != nullptr ? handler->GetScene()->GetName() : G4String("none"))
           << "\"" << (handler == fpVisManager->GetCurrentSceneHandler() ? " (current)" : "")
           << G4endl;
    // A handler that matched is listed with all its viewers, even if just one of them was asked
    // for. A name that matches nothing prints nothing.
    for (const G4VViewer* viewer : viewers)
      G4cout << "  Viewer \"" << viewer->GetName() << "\""
             << (viewer == fpVisManager->GetCurrentViewer() ? " (current)" : "") << G4endl;
  }
}
