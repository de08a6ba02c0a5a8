/*
 * Turns the /vis/viewer/ UI commands into actions on viewers. SetNewValue first deals with the
 * commands that name a viewer or have a method of their own, and these return early. What remains
 * are view settings: each changes a copy of the current viewer's parameters, and a single call of
 * SetViewParameters at the end hands the copy back. SetBackground follows the same pattern by
 * itself, because it must check its text first.
 */
#include "G4VisViewerMessenger.hh"

#include <cmath>
#include <sstream>

#include "G4Scene.hh"
#include "G4UIcmdWith3VectorAndUnit.hh"
#include "G4UIcmdWithABool.hh"
#include "G4UIcmdWithADouble.hh"
#include "G4UIcmdWithAString.hh"
#include "G4UIcommand.hh"
#include "G4UIcommandStatus.hh"
#include "G4UIdirectory.hh"
#include "G4UIparameter.hh"
#include "G4VGraphicsSystem.hh"
#include "G4VSceneHandler.hh"
#include "G4VViewer.hh"
#include "G4ViewParameters.hh"
#include "G4VisManager.hh"
#include "G4ios.hh"

// Builds the command tree. Ranges and candidates given here are checked by the UI before
// SetNewValue is called, so the code there relies on them.
G4VisViewerMessenger::G4VisViewerMessenger(G4VisManager* visManager) : G4VVisCommand(visManager)
{
  fViewerDirectory = std::make_unique<G4UIdirectory>("/vis/viewer/");
  fViewerDirectory->SetGuidance("Operations on viewers.");

  fListCmd = std::make_unique<G4UIcommand>("/vis/viewer/list", this);
  fListCmd->SetGuidance("Lists the viewers, or the one named, with their scene handlers.");
  auto* listName = new G4UIparameter("viewer-name", 's', true);
  listName->SetDefaultValue("all");
  fListCmd->SetParameter(listName);
  auto* listVerbosity = new G4UIparameter("verbosity", 's', true);
  listVerbosity->SetGuidance("\"parameters\" or more also prints the view parameters.");
  listVerbosity->SetDefaultValue("warnings");
  // A level may be given as a word or as its number, counted from 0 in the order of the words, so
  // "parameters" and "5" mean the same.
  listVerbosity->SetParameterCandidates(
    "quiet startup errors warnings confirmations parameters all 0 1 2 3 4 5 6");
  fListCmd->SetParameter(listVerbosity);

  fSelectCmd = std::make_unique<G4UIcmdWithAString>("/vis/viewer/select", this);
  fSelectCmd->SetGuidance("Makes the viewer current, with its scene handler and scene.");
  fSelectCmd->SetGuidance("The short name (up to the first blank) is enough.");
  fSelectCmd->SetParameterName("viewer-name", false);

  fZoomCmd = std::make_unique<G4UIcmdWithADouble>("/vis/viewer/zoom", this);
  fZoomCmd->SetGuidance("Multiplies the current viewer's zoom factor.");
  fZoomCmd->SetParameterName("multiplier", true);
  fZoomCmd->SetDefaultValue(1.);
  // A factor of zero could not be undone by a later zoom, since the factors are multiplied
  // together.
  fZoomCmd->SetRange("multiplier > 0");

  fRefreshCmd = std::make_unique<G4UIcmdWithAString>("/vis/viewer/refresh", this);
  fRefreshCmd->SetGuidance("Redraws the viewer (default: the current one).");
  fRefreshCmd->SetParameterName("viewer-name", true);
  fRefreshCmd->SetDefaultValue("");

  fFlushCmd = std::make_unique<G4UIcmdWithAString>("/vis/viewer/flush", this);
  fFlushCmd->SetGuidance("Redraws the viewer (default: the current one) and shows the result.");
  fFlushCmd->SetParameterName("viewer-name", true);
  fFlushCmd->SetDefaultValue("");

  fSetDirectory = std::make_unique<G4UIdirectory>("/vis/viewer/set/");
  fSetDirectory->SetGuidance("Sets view parameters of the current viewer.");

  fStyleCmd = std::make_unique<G4UIcmdWithAString>("/vis/viewer/set/style", this);
  fStyleCmd->SetGuidance("Draws volumes as edges (wireframe), faces (surface) or points (cloud).");
  fStyleCmd->SetParameterName("style", false);
  // The long and short forms share a first letter, which is all that SetNewValue looks at. A new
  // style needs a letter of its own.
  fStyleCmd->SetCandidates("w wireframe s surface c cloud");

  fBackgroundCmd = std::make_unique<G4UIcommand>("/vis/viewer/set/background", this);
  fBackgroundCmd->SetGuidance("Background colour: a colour name (then opacity), or red, green,");
  fBackgroundCmd->SetGuidance("blue and opacity between 0 and 1.");
  // A string, since it may be a colour name; it can therefore have no numeric range here, and
  // SetBackground checks it instead.
  auto* red = new G4UIparameter("red_or_string", 's', true);
  red->SetDefaultValue("0");
  fBackgroundCmd->SetParameter(red);
  for (const char* component : {"green", "blue", "opacity"}) {
    auto* p = new G4UIparameter(component, 'd', true);
    p->SetDefaultValue(G4String(component) == "opacity" ? 1. : 0.);
    // Gives a text such as "green >= 0 && green <= 1"; the name in the range has to be that of the
    // parameter.
    p->SetParameterRange((G4String(component) + " >= 0 && " + component + " <= 1").c_str());
    fBackgroundCmd->SetParameter(p);
  }

  fViewpointThetaPhiCmd = std::make_unique<G4UIcommand>("/vis/viewer/set/viewpointThetaPhi", this);
  fViewpointThetaPhiCmd->SetGuidance("Direction from target to camera, by polar angle theta from");
  fViewpointThetaPhiCmd->SetGuidance("the z axis and azimuth phi from the x axis.");
  auto* theta = new G4UIparameter("theta", 'd', true);
  theta->SetDefaultValue(60.);
  fViewpointThetaPhiCmd->SetParameter(theta);
  auto* phi = new G4UIparameter("phi", 'd', true);
  phi->SetDefaultValue(45.);
  fViewpointThetaPhiCmd->SetParameter(phi);
  auto* angleUnit = new G4UIparameter("unit", 's', true);
  // Also limits the unit to units of angle.
  angleUnit->SetDefaultUnit("deg");
  fViewpointThetaPhiCmd->SetParameter(angleUnit);

  fTargetPointCmd =
    std::make_unique<G4UIcmdWith3VectorAndUnit>("/vis/viewer/set/targetPoint", this);
  fTargetPointCmd->SetGuidance("The point the camera looks at, in world coordinates.");
  // The final false makes the coordinates compulsory, so a bare command cannot move the target to
  // the origin by accident.
  fTargetPointCmd->SetParameterName("x", "y", "z", false);
  fTargetPointCmd->SetDefaultUnit("m");

  fPickingCmd = std::make_unique<G4UIcmdWithABool>("/vis/viewer/set/picking", this);
  fPickingCmd->SetGuidance("Whether what the viewer draws may be picked.");
  fPickingCmd->SetParameterName("picking", true);
  fPickingCmd->SetDefaultValue(true);
}

G4VisViewerMessenger::~G4VisViewerMessenger() = default;

// The result is empty without a current viewer, and for the commands whose setting is not
// reported, such as background or targetPoint.
G4String G4VisViewerMessenger::GetCurrentValue(G4UIcommand* command)
{
  const G4VViewer* viewer = fpVisManager->GetCurrentViewer();
  if (viewer == nullptr) return G4String();
  if (command == fSelectCmd.get() || command == fRefreshCmd.get() || command == fFlushCmd.get())
    return viewer->GetShortName();
  const G4ViewParameters& vp = viewer->GetViewParameters();
  if (command == fZoomCmd.get()) return DtoS(vp.GetZoomFactor());
  if (command == fStyleCmd.get()) return G4ViewParameters::DrawingStyleName(vp.GetDrawingStyle());
  if (command == fPickingCmd.get()) return BtoS(vp.IsPicking());
  return G4String();
}

void G4VisViewerMessenger::SetNewValue(G4UIcommand* command, G4String newValue)
{
  if (command == fListCmd.get()) {
    List(command, newValue);
    return;
  }
  if (command == fSelectCmd.get()) {
    G4VViewer* viewer = ViewerNamed(command, newValue);
    if (viewer == nullptr) return;
    // Selecting the current viewer again earns a warning but is still carried out.
    if (viewer == fpVisManager->GetCurrentViewer() &&
        fpVisManager->GetVerbosity() >= G4VisManager::warnings)
      G4cout << "WARNING: viewer \"" << viewer->GetName() << "\" is already selected." << G4endl;
    fpVisManager->SetCurrentViewer(viewer);
    return;
  }
  if (command == fRefreshCmd.get() || command == fFlushCmd.get()) {
    G4VViewer* viewer = ViewerNamed(command, newValue);
    if (viewer == nullptr) return;
    viewer->RefreshView();
    // Flush is refresh plus this step, so the two commands share a branch.
    if (command == fFlushCmd.get()) viewer->ShowView();
    return;
  }
  if (command == fBackgroundCmd.get()) {
    SetBackground(command, newValue);
    return;
  }

  G4VViewer* viewer = CurrentViewer(command);
  if (viewer == nullptr) return;
  // A copy, so the viewer is not affected until SetViewParameters at the end of the method.
  G4ViewParameters vp = viewer->GetViewParameters();
  if (command == fZoomCmd.get()) {
    vp.MultiplyZoomFactor(G4UIcmdWithADouble::GetNewDoubleValue(newValue));
  }
  else if (command == fStyleCmd.get()) {
    // Only the first letter counts, so "s" and "surface" are the same; empty text and "w" both end
    // in wireframe.
    switch (newValue.empty() ? 'w' : newValue.front()) {
      case 's':
        vp.SetDrawingStyle(G4ViewParameters::hsr);
        break;
      case 'c':
        vp.SetDrawingStyle(G4ViewParameters::cloud);
        break;
      default:
        vp.SetDrawingStyle(G4ViewParameters::wireframe);
        break;
    }
  }
  else if (command == fViewpointThetaPhiCmd.get()) {
    std::istringstream in(newValue);
    G4double theta = 60., phi = 45.;
    G4String unitName = "deg";
    in >> theta >> phi >> unitName;
    const G4double unit = G4UIcommand::ValueOf(unitName.c_str());
    theta *= unit;
    phi *= unit;
    // Spherical to Cartesian coordinates, giving a vector of length 1. The defaults of 60 and 45
    // degrees give about (0.61, 0.61, 0.5); theta = 0 gives the z axis whatever phi is.
    const G4Vector3D direction(std::sin(theta) * std::cos(phi), std::sin(theta) * std::sin(phi),
                               std::cos(theta));
    // The cross product vanishes when the two directions are parallel or opposite. For an up
    // vector of length 1 its squared length is the squared sine of the angle between them, so the
    // limit is about a millionth of a radian. The direction is set all the same.
    if (direction.cross(vp.GetUpVector()).mag2() < 1.e-12 &&
        fpVisManager->GetVerbosity() >= G4VisManager::warnings)
      G4cout << "WARNING: the viewpoint is along the up vector; the view's up direction is"
                " chosen by the viewer."
             << G4endl;
    vp.SetViewpointDirection(direction);
  }
  else if (command == fTargetPointCmd.get()) {
    const G4ThreeVector target = G4UIcmdWith3VectorAndUnit::GetNew3VectorValue(newValue);
    // The view parameters hold the target as an offset from the scene's standard target point. If
    // that point is at z = 1 m and the user asks for z = 3 m, the stored offset is 2 m. Without a
    // scene the origin serves as the standard point.
    const G4Scene* scene = viewer->GetSceneHandler()->GetScene();
    const G4Point3D standard = scene != nullptr ? scene->GetStandardTargetPoint() : G4Point3D();
    vp.SetCurrentTargetPoint(G4Point3D(target.x(), target.y(), target.z()) - standard);
  }
  else if (command == fPickingCmd.get()) {
    vp.SetPicking(G4UIcmdWithABool::GetNewBoolValue(newValue));
  }
  SetViewParameters(viewer, vp);
}

// Tries the first word as a colour name and, failing that, as the red component. The colour is
// settled before the viewer is looked up, so a bad colour is reported even when there is no
// current viewer.
void G4VisViewerMessenger::SetBackground(G4UIcommand* command, const G4String& newValue)
{
  std::istringstream in(newValue);
  G4String first;
  G4double green = 0., blue = 0., opacity = 1.;
  in >> first >> green >> blue >> opacity;
  G4Colour colour;
  if (G4Colour::GetColour(first, colour)) {
    colour.SetAlpha(opacity);
  }
  else {
    // A temporary parameter lets the UI's own checks decide whether the word is a number in range,
    // and its status is passed on so that the failure looks like one found by the UI.
    G4UIparameter red("red", 'd', false);
    red.SetParameterRange("red >= 0 && red <= 1");
    const G4int status = red.CheckNewValue(first.c_str());
    if (status != fCommandSucceeded) {
      Fail(command, status,
           "\"" + first + "\" is neither a colour name nor a red value in [0, 1].");
      return;
    }
    // The word has passed the check above, so it can be converted.
    colour = G4Colour(G4UIcommand::ConvertToDouble(first.c_str()), green, blue, opacity);
  }
  G4VViewer* viewer = CurrentViewer(command);
  if (viewer == nullptr) return;
  G4ViewParameters vp = viewer->GetViewParameters();
  vp.SetBackgroundColour(colour);
  SetViewParameters(viewer, vp);
}

// Walks through the scene handlers and their viewers, printing those that match. An unknown name
// is refused first, so a name that was mistyped is not reported as an empty list.
void G4VisViewerMessenger::List(G4UIcommand* command, const G4String& newValue)
{
  std::istringstream in(newValue);
  G4String name = "all";
  G4String verbosityText = "warnings";
  in >> name >> verbosityText;
  const G4bool all = name == "all";
  if (!all && fpVisManager->GetViewer(name) == nullptr) {
    Fail(command, fParameterOutOfCandidates, "viewer \"" + name + "\" not found.");
    return;
  }
  const G4VisManager::Verbosity verbosity = G4VisManager::GetVerbosityValue(verbosityText);
  // Without a blank, find returns npos and substr keeps the whole name.
  const G4String shortName = name.substr(0, name.find(' '));
  G4bool any = false;
  for (const G4VSceneHandler* handler : fpVisManager->GetAvailableSceneHandlers()) {
    G4bool printedHandler = false;
    for (const G4VViewer* viewer : handler->GetViewerList()) {
      if (!all && viewer->GetShortName() != shortName) continue;
      // The handler's line is held back until one of its viewers matches, and then printed once,
      // so handlers with nothing to show do not appear.
      if (!printedHandler) {
        G4cout << "Scene handler \"" << handler->GetName() << "\" ("
               << handler->GetGraphicsSystem()->GetNickname() << ")" << G4endl;
        printedHandler = true;
      }
      G4cout << "  Viewer \"" << viewer->GetName() << "\""
             << (viewer == fpVisManager->GetCurrentViewer() ? " (current)" : "") << G4endl;
      // Relies on the levels being ordered: "parameters" and "all" print the view parameters,
      // "confirmations" and below do not.
      if (verbosity >= G4VisManager::parameters) G4cout << viewer->GetViewParameters() << G4endl;
      any = true;
    }
  }
  if (!any) G4cout << "No viewers." << G4endl;
}
