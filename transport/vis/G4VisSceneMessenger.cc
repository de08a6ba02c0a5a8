/*
 * Turns the /vis/scene/ UI commands into changes of the scenes held by the vis manager. The
 * constructor builds the command tree; the UI then hands a command and its parameter text to
 * SetNewValue, which passes them to one private method. The methods other than Create work on the
 * current scene and stop if there is none. A volume, axes or a removal changes what is already on
 * view, so success there ends in NotifyHandlers; trajectories and the end of event settings
 * concern events, and no handler is notified for them.
 */
#include "G4VisSceneMessenger.hh"

#include <cmath>
#include <sstream>

#include "G4AxesModel.hh"
#include "G4Navigator.hh"
#include "G4PhysicalVolumeModel.hh"
#include "G4Scene.hh"
#include "G4SystemOfUnits.hh"
#include "G4TrajectoriesModel.hh"
#include "G4TransportationManager.hh"
#include "G4UIcmdWithAString.hh"
#include "G4UIcommand.hh"
#include "G4UIcommandStatus.hh"
#include "G4UIdirectory.hh"
#include "G4UImanager.hh"
#include "G4UIparameter.hh"
#include "G4VPhysicalVolume.hh"
#include "G4VisManager.hh"
#include "G4ios.hh"

namespace
{
// 1, 2 or 5 times a power of ten, not above x.
G4double RoundDown125(G4double x)
{
  // Needs x above zero, since log10 has no finite value at zero; AddAxes calls it only for a
  // positive radius. For x = 350 the power is 100 and the mantissa 3.5, which gives 200; for x =
  // 0.7 the power is 0.1 and the mantissa 7, which gives 0.5.
  const G4double power = std::pow(10., std::floor(std::log10(x)));
  const G4double mantissa = x / power;
  return (mantissa >= 5. ? 5. : mantissa >= 2. ? 2. : 1.) * power;
}
}  // namespace

// Builds the directories and commands. Passing "this" to a command makes the UI call this object's
// SetNewValue for it. The order in which parameters are set on a command is the order in which its
// method reads them back from the text, so the two must be changed together.
G4VisSceneMessenger::G4VisSceneMessenger(G4VisManager* visManager) : G4VVisCommand(visManager)
{
  fSceneDirectory = std::make_unique<G4UIdirectory>("/vis/scene/");
  fSceneDirectory->SetGuidance("Operations on scenes.");

  fCreateCmd = std::make_unique<G4UIcmdWithAString>("/vis/scene/create", this);
  fCreateCmd->SetGuidance("Creates an empty scene, which becomes current.");
  fCreateCmd->SetGuidance("Without a name it is called \"scene-<n>\".");
  fCreateCmd->SetParameterName("scene-name", true);
  // The empty default is what tells Create to make up a name.
  fCreateCmd->SetDefaultValue("");

  fAddDirectory = std::make_unique<G4UIdirectory>("/vis/scene/add/");
  fAddDirectory->SetGuidance("Adds models to the current scene.");

  fAddVolumeCmd = std::make_unique<G4UIcommand>("/vis/scene/add/volume", this);
  fAddVolumeCmd->SetGuidance("Adds a physical volume and what it holds to the current scene.");
  fAddVolumeCmd->SetGuidance("\"world\" is the world of the tracking geometry; another name is");
  fAddVolumeCmd->SetGuidance("looked for below it, the first of that copy number (any for -1).");
  auto* name = new G4UIparameter("physical-volume-name", 's', true);
  name->SetDefaultValue("world");
  // The command takes ownership of the parameter and deletes it, which is why a bare new is enough
  // here and below.
  fAddVolumeCmd->SetParameter(name);
  auto* copy = new G4UIparameter("copy-no", 'i', true);
  // -1 stands for no particular copy; AddVolume mentions the copy number in its error only when it
  // is 0 or more.
  copy->SetDefaultValue(-1);
  fAddVolumeCmd->SetParameter(copy);
  auto* depth = new G4UIparameter("depth-of-descent", 'i', true);
  depth->SetGuidance("Levels of daughters drawn; -1 for all.");
  depth->SetDefaultValue(-1);
  fAddVolumeCmd->SetParameter(depth);

  fAddAxesCmd = std::make_unique<G4UIcommand>("/vis/scene/add/axes", this);
  fAddAxesCmd->SetGuidance("Adds x, y and z arrows, labelled, to the current scene.");
  fAddAxesCmd->SetGuidance("A negative length chooses one from the size of the scene.");
  for (const char* axis : {"x0", "y0", "z0"}) {
    auto* p = new G4UIparameter(axis, 'd', true);
    p->SetDefaultValue(0.);
    fAddAxesCmd->SetParameter(p);
  }
  auto* length = new G4UIparameter("length", 'd', true);
  // Not a usable length, so leaving it out makes AddAxes choose one.
  length->SetDefaultValue(-1.);
  fAddAxesCmd->SetParameter(length);
  auto* unit = new G4UIparameter("unit", 's', true);
  // Besides giving the default, this limits the parameter to units of length, so AddAxes can
  // divide by the unit's value.
  unit->SetDefaultUnit("m");
  fAddAxesCmd->SetParameter(unit);
  auto* colour = new G4UIparameter("colour-string", 's', true);
  colour->SetGuidance("\"auto\": red, green and blue; or one colour name for all three.");
  colour->SetDefaultValue("auto");
  fAddAxesCmd->SetParameter(colour);
  auto* showText = new G4UIparameter("showtext", 'b', true);
  showText->SetDefaultValue("true");
  fAddAxesCmd->SetParameter(showText);

  fAddTrajectoriesCmd = std::make_unique<G4UIcmdWithAString>("/vis/scene/add/trajectories", this);
  fAddTrajectoriesCmd->SetGuidance("Draws the trajectories of each event at its end, and makes");
  fAddTrajectoriesCmd->SetGuidance("tracking store them (\"/tracking/storeTrajectory\").");
  fAddTrajectoriesCmd->SetGuidance(
    "The parameter may hold \"smooth\" and/or \"rich\", nothing else.");
  fAddTrajectoriesCmd->SetParameterName("default-trajectory-type", true);
  fAddTrajectoriesCmd->SetDefaultValue("");

  fRemoveModelCmd = std::make_unique<G4UIcmdWithAString>("/vis/scene/removeModel", this);
  fRemoveModelCmd->SetGuidance("Removes the first model of the current scene whose description");
  fRemoveModelCmd->SetGuidance("is the text, or failing that contains it (\"/vis/scene/list\").");
  // The text may not be left out, so a bare command is refused before it reaches RemoveModel.
  fRemoveModelCmd->SetParameterName("search-string", false);

  fEndOfEventActionCmd = std::make_unique<G4UIcommand>("/vis/scene/endOfEventAction", this);
  fEndOfEventActionCmd->SetGuidance("What happens to an event's drawing when the next one ends:");
  fEndOfEventActionCmd->SetGuidance(
    "\"refresh\" replaces it; \"accumulate\" keeps up to maxNumber");
  fEndOfEventActionCmd->SetGuidance("events of the run (negative: no limit).");
  auto* action = new G4UIparameter("action", 's', true);
  // The UI refuses other words, so EndOfEventAction can take whatever is not "refresh" as
  // "accumulate".
  action->SetParameterCandidates("accumulate refresh");
  action->SetDefaultValue("refresh");
  fEndOfEventActionCmd->SetParameter(action);
  auto* maxNumber = new G4UIparameter("maxNumber", 'i', true);
  maxNumber->SetDefaultValue(100);
  fEndOfEventActionCmd->SetParameter(maxNumber);
}

// Defined here, where the command and directory types are complete, because the header only
// forward-declares them.
G4VisSceneMessenger::~G4VisSceneMessenger() = default;

// Gives the present setting in the form the command itself would accept, for example "accumulate
// 100". The result is empty for the commands that add or remove models, and when there is no
// current scene.
G4String G4VisSceneMessenger::GetCurrentValue(G4UIcommand* command)
{
  const G4Scene* scene = fpVisManager->GetCurrentScene();
  if (command == fCreateCmd.get()) return scene != nullptr ? scene->GetName() : G4String();
  if (command == fEndOfEventActionCmd.get() && scene != nullptr)
    return G4String(scene->GetRefreshAtEndOfEvent() ? "refresh " : "accumulate ") +
           ItoS(scene->GetMaxNumberOfKeptEvents());
  return G4String();
}

// Commands are told apart by address, not by path, so a new command needs its own branch here; one
// without a branch is silently ignored.
void G4VisSceneMessenger::SetNewValue(G4UIcommand* command, G4String newValue)
{
  if (command == fCreateCmd.get())
    Create(command, newValue);
  else if (command == fAddVolumeCmd.get())
    AddVolume(command, newValue);
  else if (command == fAddAxesCmd.get())
    AddAxes(command, newValue);
  else if (command == fAddTrajectoriesCmd.get())
    AddTrajectories(command, newValue);
  else if (command == fRemoveModelCmd.get())
    RemoveModel(command, newValue);
  else if (command == fEndOfEventActionCmd.get())
    EndOfEventAction(command, newValue);
}

// Makes a scene under the given name or a generated one. A name in use makes CreateScene return
// null, and the command fails without touching the existing scene.
void G4VisSceneMessenger::Create(G4UIcommand* command, const G4String& newValue)
{
  G4String name = newValue;
  if (name.empty()) {
    // The counter moves on with each try, so a number is not used twice, and names already taken
    // by hand are skipped. If the user has made "scene-0" and the counter is 0, the first try
    // finds it and the second gives "scene-1".
    do {
      name = "scene-" + std::to_string(fSceneCount++);
    } while (fpVisManager->GetScene(name) != nullptr);
  }
  if (fpVisManager->CreateScene(name) == nullptr) {
    Fail(command, 1, "scene \"" + name + "\" exists already; no scene was made.");
    return;
  }
  if (fpVisManager->GetVerbosity() >= G4VisManager::confirmations)
    G4cout << "Scene \"" << name << "\" created and made current." << G4endl;
}

// Finds the volume in the tracking geometry, wraps it in a model together with its depth and
// transform, and adds that to the scene for the duration of the run. The scene, the world and the
// volume are checked in that order, and nothing is created until all three are there.
void G4VisSceneMessenger::AddVolume(G4UIcommand* command, const G4String& newValue)
{
  std::istringstream in(newValue);
  // These repeat the defaults set in the constructor, which the UI fills in for parameters left
  // out; keep the two in step.
  G4String name = "world";
  G4int copyNo = -1;
  G4int depth = -1;
  in >> name >> copyNo >> depth;
  G4Scene* scene = CurrentScene(command);
  if (scene == nullptr) return;
  // The tracking navigator has no world volume until the geometry has been built, so this may be
  // null early in a session.
  G4VPhysicalVolume* world = G4TransportationManager::GetTransportationManager()
                               ->GetNavigatorForTracking()
                               ->GetWorldVolume();
  if (world == nullptr) {
    Fail(command, 1, "there is no world volume yet (\"/run/initialize\" builds the geometry).");
    return;
  }
  // Starts as the identity, which is right for the world, as it has no mother. For another volume
  // it goes through FindVolume and on to the model, to place the volume in world coordinates.
  G4Transform3D motherTransform;
  // "world" is a keyword here and is not compared with the name of the volume, so it works
  // whatever the world volume is called.
  G4VPhysicalVolume* volume =
    name == "world" ? world
                    : G4PhysicalVolumeModel::FindVolume(world, name, copyNo, motherTransform);
  if (volume == nullptr) {
    std::ostringstream message;
    message << "volume \"" << name << "\"";
    if (copyNo >= 0) message << " of copy number " << copyNo;
    message << " is not in the geometry.";
    Fail(command, fParameterOutOfCandidates, message.str());
    return;
  }
  const G4bool warn = fpVisManager->GetVerbosity() >= G4VisManager::warnings;
  // When the scene does not take the model, there is neither a confirmation nor a redraw.
  if (scene->AddRunDurationModel(new G4PhysicalVolumeModel(volume, depth, motherTransform), warn)) {
    if (fpVisManager->GetVerbosity() >= G4VisManager::confirmations)
      G4cout << "Volume \"" << volume->GetName() << "\" added to scene \"" << scene->GetName()
             << "\"." << G4endl;
    fpVisManager->NotifyHandlers(scene);
  }
}

// Reads position, length and unit, settles the length if none was given, and adds an axes model.
// Lengths stay in the user's unit until the model is made, so that the rounding and the
// description use the numbers the user thinks in.
void G4VisSceneMessenger::AddAxes(G4UIcommand* command, const G4String& newValue)
{
  std::istringstream in(newValue);
  G4double x0 = 0., y0 = 0., z0 = 0., length = -1.;
  G4String unitName = "m", colour = "auto", showText = "true";
  in >> x0 >> y0 >> z0 >> length >> unitName >> colour >> showText;
  G4Scene* scene = CurrentScene(command);
  if (scene == nullptr) return;
  G4Colour check;
  if (colour != "auto" && !G4Colour::GetColour(colour, check)) {
    // The offset is the position of the colour among the parameters, counted from zero (x0, y0,
    // z0, length, unit, colour), which is how a command status tells the UI which one was wrong.
    Fail(command, fParameterOutOfCandidates + 5, "colour \"" + colour + "\" is not known.");
    return;
  }
  const G4double unit = G4UIcommand::ValueOf(unitName.c_str());
  // Written as a negation so that zero and not-a-number are replaced too, not just negative
  // lengths.
  if (!(length > 0.)) {
    // A fraction of the scene, in a round number of the unit asked for.
    const G4double radius = scene->GetExtent().GetExtentRadius();
    // Half the radius, expressed in the unit and rounded down. A radius of 7 m with unit cm gives
    // 0.5 * 7000 / 10 = 350, hence 200 cm. A scene without extent gets one metre, which is 100
    // when the unit is cm.
    length = radius > 0. ? RoundDown125(0.5 * radius / unit) : 1. * meter / unit;
  }
  std::ostringstream description;
  description << '(' << x0 << ", " << y0 << ", " << z0 << ") " << unitName << ", length " << length
              << ' ' << unitName;
  // From here on the values are in internal units, hence the factor on each coordinate and on the
  // length.
  auto* model = new G4AxesModel(x0 * unit, y0 * unit, z0 * unit, length * unit, -1., colour,
                                description.str(), G4UIcommand::ConvertToBool(showText.c_str()));
  const G4bool warn = fpVisManager->GetVerbosity() >= G4VisManager::warnings;
  if (scene->AddRunDurationModel(model, warn)) {
    if (fpVisManager->GetVerbosity() >= G4VisManager::confirmations)
      G4cout << "Axes " << description.str() << " added to scene \"" << scene->GetName() << "\"."
             << G4endl;
    fpVisManager->NotifyHandlers(scene);
  }
}

// Does two things that belong together: it asks tracking to store trajectories and adds the model
// that draws them. The type and the scene are checked first, so a bad call leaves the tracking
// setting alone.
void G4VisSceneMessenger::AddTrajectories(G4UIcommand* command, const G4String& newValue)
{
  const G4bool smooth = newValue.find("smooth") != G4String::npos;
  const G4bool rich = newValue.find("rich") != G4String::npos;
  if (!newValue.empty() && !smooth && !rich) {
    Fail(
      command, fParameterOutOfCandidates,
      "\"" + newValue + "\" is not a trajectory type (\"smooth\", \"rich\"); nothing was added.");
    return;
  }
  G4Scene* scene = CurrentScene(command);
  if (scene == nullptr) return;
  // The level that /tracking/storeTrajectory expects: 1 for plain trajectories, 2 for smooth, 3
  // for rich, and 4 when both words are present, as in "smooth rich".
  const G4int type = smooth && rich ? 4 : rich ? 3 : smooth ? 2 : 1;
  const G4int status =
    G4UImanager::GetUIpointer()->ApplyCommand("/tracking/storeTrajectory " + std::to_string(type));
  // A refusal is only a warning and the model is still added, because storing can be switched on
  // later by hand.
  if (status != fCommandSucceeded && fpVisManager->GetVerbosity() >= G4VisManager::warnings)
    G4cout << "WARNING: /vis/scene/add/trajectories: \"/tracking/storeTrajectory\" was refused"
              " (status "
           << status << "); trajectories are drawn only while tracking stores them." << G4endl;
  const G4bool warn = fpVisManager->GetVerbosity() >= G4VisManager::warnings;
  // An end of event model, unlike volumes and axes, because there are no trajectories to draw
  // until an event has been tracked.
  if (scene->AddEndOfEventModel(new G4TrajectoriesModel(fpVisManager->GetCurrentLineWidth()),
                                warn) &&
      fpVisManager->GetVerbosity() >= G4VisManager::confirmations)
    G4cout << "Trajectories will be drawn at the end of each event in scene \"" << scene->GetName()
           << "\"." << G4endl;
}

void G4VisSceneMessenger::RemoveModel(G4UIcommand* command, const G4String& newValue)
{
  G4Scene* scene = CurrentScene(command);
  if (scene == nullptr) return;
  G4String removed;
  // The scene does the matching and fills in "removed", so the confirmation can show the full
  // description even if the user typed just a part of it.
  if (!scene->RemoveModel(newValue, removed)) {
    Fail(command, fParameterOutOfCandidates,
         "no model of scene \"" + scene->GetName() + "\" matches \"" + newValue + "\".");
    return;
  }
  if (fpVisManager->GetVerbosity() >= G4VisManager::confirmations)
    G4cout << "Model \"" << removed << "\" removed from scene \"" << scene->GetName() << "\"."
           << G4endl;
  fpVisManager->NotifyHandlers(scene);
}

// Stores both settings in the current scene.
void G4VisSceneMessenger::EndOfEventAction(G4UIcommand* command, const G4String& newValue)
{
  std::istringstream in(newValue);
  G4String action = "refresh";
  G4int maxNumber = 100;
  in >> action >> maxNumber;
  G4Scene* scene = CurrentScene(command);
  if (scene == nullptr) return;
  scene->SetRefreshAtEndOfEvent(action == "refresh");
  // Stored for "refresh" as well, so GetCurrentValue reports the number for either action.
  scene->SetMaxNumberOfKeptEvents(maxNumber);
  if (fpVisManager->GetVerbosity() >= G4VisManager::confirmations)
    G4cout << "End of event action of scene \"" << scene->GetName() << "\": " << action
           << (action == "accumulate" ? ", at most " + std::to_string(maxNumber) + " events" : "")
           << "." << G4endl;
}
