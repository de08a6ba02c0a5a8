/*
 * Turns typed commands into calls on the run manager, the event manager, the tracking manager and
 * the random engine. The constructor makes one object per command and gives it its guidance,
 * parameters, defaults, ranges and, for many, the kernel states in which it may be used.
 * SetNewValue finds the command by comparing its address with these objects, converts the text and
 * makes the call; GetCurrentValue does the reverse for the settings that can be read back. The
 * values themselves live in the managers, so a new command needs a member, a set-up here and a
 * branch in SetNewValue.
 */
#include "G4RunMessenger.hh"

#include <sstream>
#include <vector>

#include "G4EventManager.hh"
#include "G4RunManager.hh"
#include "G4StateManager.hh"
#include "G4TrackingManager.hh"
#include "G4UIcmdWithABool.hh"
#include "G4UIcmdWithADoubleAndUnit.hh"
#include "G4UIcmdWithAString.hh"
#include "G4UIcmdWithAnInteger.hh"
#include "G4UIcmdWithoutParameter.hh"
#include "G4UIcommand.hh"
#include "G4UIdirectory.hh"
#include "G4UIparameter.hh"
#include "G4VUserPhysicsList.hh"
#include "Randomize.hh"

// Runs while the run manager is still being constructed, so it only stores the pointer and calls
// nothing on it. Passing this to each command is what brings its text to SetNewValue.
G4RunMessenger::G4RunMessenger(G4RunManager* runManager) : fRunManager(runManager)
{
  fRunDirectory = std::make_unique<G4UIdirectory>("/run/");
  fRunDirectory->SetGuidance("Starting runs and what a run keeps.");

  fInitializeCmd = std::make_unique<G4UIcmdWithoutParameter>("/run/initialize", this);
  fInitializeCmd->SetGuidance("Builds the geometry and the physics, ready for a run.");
  // The same two states that G4RunManager::Initialize accepts; elsewhere it would only warn and
  // return.
  fInitializeCmd->AvailableForStates(G4State_PreInit, G4State_Idle);

  fBeamOnCmd = std::make_unique<G4UIcommand>("/run/beamOn", this);
  fBeamOnCmd->SetGuidance("Runs the given number of events (one if none is given),");
  fBeamOnCmd->SetGuidance("building geometry and physics first where that is still to do.");
  // The third argument makes a parameter optional. Parameters are read by position, so the order
  // of the SetParameter calls is the order in which they are typed.
  auto* events = new G4UIparameter("numberOfEvent", 'i', true);
  events->SetDefaultValue(1);
  // Zero is let through on purpose: BeamOn(0) updates geometry and physics tables without running
  // an event.
  events->SetParameterRange("numberOfEvent >= 0");
  fBeamOnCmd->SetParameter(events);
  auto* macro = new G4UIparameter("macroFile", 's', true);
  macro->SetDefaultValue("***NULL***");
  fBeamOnCmd->SetParameter(macro);
  auto* select = new G4UIparameter("nSelect", 'i', true);
  select->SetDefaultValue(-1);
  fBeamOnCmd->SetParameter(select);
  // ConfirmBeamOnCondition asks for the same state, so /run/initialize has to come first in a
  // session.
  fBeamOnCmd->AvailableForStates(G4State_Idle);

  fSetCutCmd = std::make_unique<G4UIcmdWithADoubleAndUnit>("/run/setCut", this);
  fSetCutCmd->SetGuidance("The production threshold, as a range, for every region.");
  // The cut must be given, while its unit may be left out: a bare 0.7 is read as 0.7 mm. The range
  // below excludes zero.
  fSetCutCmd->SetParameterName("cut", false);
  fSetCutCmd->SetDefaultUnit("mm");
  fSetCutCmd->SetRange("cut >0.0");
  // Closed during a run, since the new cut takes effect only when the next BeamOn builds the
  // tables.
  fSetCutCmd->AvailableForStates(G4State_PreInit, G4State_Idle);

  fDumpCouplesCmd = std::make_unique<G4UIcmdWithoutParameter>("/run/dumpCouples", this);
  fDumpCouplesCmd->SetGuidance("Prints each material and cut pair with its energy thresholds.");
  fDumpCouplesCmd->AvailableForStates(G4State_Idle);

  fVerboseCmd = std::make_unique<G4UIcmdWithAnInteger>("/run/verbose", this);
  fVerboseCmd->SetGuidance("How much the run manager prints (0 to 2).");
  fVerboseCmd->SetParameterName("level", true);
  // An omitted level means 0, so the bare command turns the printing off.
  fVerboseCmd->SetDefaultValue(0);
  fVerboseCmd->SetRange("level >=0 && level <=2");

  fPrintProgressCmd = std::make_unique<G4UIcmdWithAnInteger>("/run/printProgress", this);
  fPrintProgressCmd->SetGuidance("Prints a line at the start of every n-th event (0: never).");
  fPrintProgressCmd->SetParameterName("mod", true);
  fPrintProgressCmd->SetDefaultValue(0);
  // Zero is a legal value because DoEventLoop tests for a positive number before it takes the
  // remainder.
  fPrintProgressCmd->SetRange("mod>=0");

  fBreakAtBeginCmd = std::make_unique<G4UIcmdWithABool>("/run/breakAtBeginOfEvent", this);
  fBreakAtBeginCmd->SetGuidance("Pauses for commands before each event starts.");
  fBreakAtBeginCmd->SetParameterName("flag", true);
  // The bare command switches the pause on; switching it off needs an explicit false.
  fBreakAtBeginCmd->SetDefaultValue(true);

  fBreakAtEndCmd = std::make_unique<G4UIcmdWithABool>("/run/breakAtEndOfEvent", this);
  fBreakAtEndCmd->SetGuidance("Pauses for commands after each event ends.");
  fBreakAtEndCmd->SetParameterName("flag", true);
  fBreakAtEndCmd->SetDefaultValue(true);

  fAbortCmd = std::make_unique<G4UIcmdWithABool>("/run/abort", this);
  fAbortCmd->SetGuidance("Ends the run that is going on. With softAbort the event in hand is");
  fAbortCmd->SetGuidance("finished first; without it (the default) that event is dropped.");
  fAbortCmd->SetParameterName("softAbort", true);
  fAbortCmd->SetDefaultValue(false);
  // These are the states AbortRun accepts: GeomClosed covers the time before the first event, such
  // as BeginOfRunAction, and EventProc an event in progress.
  fAbortCmd->AvailableForStates(G4State_GeomClosed, G4State_EventProc);

  fAbortEventCmd = std::make_unique<G4UIcmdWithoutParameter>("/run/abortCurrentEvent", this);
  fAbortEventCmd->SetGuidance("Drops the event in hand; the run goes on with the next.");
  // Matches the check in AbortEvent, which ignores the call when no event is in progress.
  fAbortEventCmd->AvailableForStates(G4State_EventProc);

  fGeometryModifiedCmd = std::make_unique<G4UIcmdWithoutParameter>("/run/geometryModified", this);
  fGeometryModifiedCmd->SetGuidance("Makes the navigator prepare the geometry again before the next run.");
  fGeometryModifiedCmd->AvailableForStates(G4State_Idle);

  fReinitializeGeometryCmd =
    std::make_unique<G4UIcmdWithoutParameter>("/run/reinitializeGeometry", this);
  fReinitializeGeometryCmd->SetGuidance("Makes the next run build the geometry from scratch.");
  // Allowed in PreInit as well, where it only clears a flag that Initialize will look at.
  fReinitializeGeometryCmd->AvailableForStates(G4State_PreInit, G4State_Idle);

  fPhysicsModifiedCmd = std::make_unique<G4UIcmdWithoutParameter>("/run/physicsModified", this);
  fPhysicsModifiedCmd->SetGuidance("Makes the next run build every physics table again.");
  fPhysicsModifiedCmd->AvailableForStates(G4State_Idle);

  fRandomDirectory = std::make_unique<G4UIdirectory>("/random/");
  fRandomDirectory->SetGuidance("The random engine.");

  // A string command, because the number of seeds is not fixed; SetNewValue splits the text
  // itself.
  fSetSeedsCmd = std::make_unique<G4UIcmdWithAString>("/random/setSeeds", this);
  fSetSeedsCmd->SetGuidance("Seeds the random engine from two or more integers, blank-separated.");
  fSetSeedsCmd->SetParameterName("IntArray", false);
  fSetSeedsCmd->AvailableForStates(G4State_PreInit, G4State_Idle, G4State_GeomClosed);

  fEventDirectory = std::make_unique<G4UIdirectory>("/event/");
  fEventDirectory->SetGuidance("Events as they are processed.");

  fEventVerboseCmd = std::make_unique<G4UIcmdWithAnInteger>("/event/verbose", this);
  fEventVerboseCmd->SetGuidance("How much event handling prints.");
  fEventVerboseCmd->SetParameterName("level", true);
  fEventVerboseCmd->SetDefaultValue(0);
  fEventVerboseCmd->SetRange("level>=0");

  // A second name for /run/abortCurrentEvent; both share one branch in SetNewValue.
  fEventAbortCmd = std::make_unique<G4UIcmdWithoutParameter>("/event/abort", this);
  fEventAbortCmd->SetGuidance("Drops the event in hand.");
  fEventAbortCmd->AvailableForStates(G4State_EventProc);

  fTrackingDirectory = std::make_unique<G4UIdirectory>("/tracking/");
  fTrackingDirectory->SetGuidance("Tracks and their steps.");

  fStoreTrajectoryCmd = std::make_unique<G4UIcmdWithAnInteger>("/tracking/storeTrajectory", this);
  fStoreTrajectoryCmd->SetGuidance("Whether each track keeps its path for drawing: 0 keeps none,");
  fStoreTrajectoryCmd->SetGuidance("any other value keeps them.");
  fStoreTrajectoryCmd->SetParameterName("Store", true);
  fStoreTrajectoryCmd->SetDefaultValue(0);
  fStoreTrajectoryCmd->SetRange("Store >=0 && Store <= 4");
  // Limited to times between runs, so that one run does not mix events with and without stored
  // paths.
  fStoreTrajectoryCmd->AvailableForStates(G4State_PreInit, G4State_Idle);

  fTrackingVerboseCmd = std::make_unique<G4UIcmdWithAnInteger>("/tracking/verbose", this);
  fTrackingVerboseCmd->SetGuidance("How much tracking prints: 0 nothing, 1 a line per step.");
  fTrackingVerboseCmd->SetParameterName("verbose_level", true);
  fTrackingVerboseCmd->SetDefaultValue(0);
  fTrackingVerboseCmd->SetRange("verbose_level >=0 ");
}

// Defined here, where the command classes are complete, as unique_ptr needs in order to delete
// them.
G4RunMessenger::~G4RunMessenger() = default;

// A chain of address comparisons: at most one branch runs, and a command that matches none is
// ignored without a message.
void G4RunMessenger::SetNewValue(G4UIcommand* command, G4String newValue)
{
  // May be null, so the branches that use it test it first and otherwise leave the setting
  // unchanged.
  G4EventManager* events = G4EventManager::GetEventManager();
  if (command == fInitializeCmd.get()) {
    fRunManager->Initialize();
  }
  else if (command == fBeamOnCmd.get()) {
    // Extraction stops at the first blank, so text such as "100 ***NULL*** -1" gives 100 and the
    // rest is left unread.
    std::istringstream in(newValue);
    G4int n = 1;
    in >> n;
    fRunManager->BeamOn(n);
  }
  else if (command == fSetCutCmd.get()) {
    // The run manager hands out its list as const, but the cut has to be changed, hence the cast.
    // Before a list is set the command does nothing.
    if (auto* list = const_cast<G4VUserPhysicsList*>(fRunManager->GetUserPhysicsList())) {
      list->SetDefaultCutValue(fSetCutCmd->GetNewDoubleValue(newValue));
      // Storing the cut alone would leave the old tables in use; this marks them to be built again
      // by the next BeamOn.
      fRunManager->PhysicsHasBeenModified();
    }
  }
  else if (command == fDumpCouplesCmd.get()) {
    fRunManager->DumpCouples();
  }
  else if (command == fVerboseCmd.get()) {
    fRunManager->SetVerboseLevel(fVerboseCmd->GetNewIntValue(newValue));
  }
  else if (command == fPrintProgressCmd.get()) {
    fRunManager->SetPrintProgress(fPrintProgressCmd->GetNewIntValue(newValue));
  }
  else if (command == fBreakAtBeginCmd.get()) {
    fRunManager->SetPauseAtBeginOfEvent(fBreakAtBeginCmd->GetNewBoolValue(newValue));
  }
  else if (command == fBreakAtEndCmd.get()) {
    fRunManager->SetPauseAtEndOfEvent(fBreakAtEndCmd->GetNewBoolValue(newValue));
  }
  else if (command == fAbortCmd.get()) {
    fRunManager->AbortRun(fAbortCmd->GetNewBoolValue(newValue));
  }
  else if (command == fAbortEventCmd.get() || command == fEventAbortCmd.get()) {
    fRunManager->AbortEvent();
  }
  else if (command == fGeometryModifiedCmd.get()) {
    fRunManager->GeometryHasBeenModified();
  }
  else if (command == fReinitializeGeometryCmd.get()) {
    // Uses the default destroyFirst = false, so the volumes already in the stores are not removed.
    fRunManager->ReinitializeGeometry();
  }
  else if (command == fPhysicsModifiedCmd.get()) {
    fRunManager->PhysicsHasBeenModified();
  }
  else if (command == fSetSeedsCmd.get()) {
    std::istringstream in(newValue);
    std::vector<long> seeds;
    long seed = 0;
    while (in >> seed) seeds.push_back(seed);
    // Reported through the command so that the caller learns of the failure; the engine has not
    // been touched at this point.
    if (seeds.size() < 2) {
      G4ExceptionDescription ed;
      ed << "/random/setSeeds needs at least two integers.";
      command->CommandFailed(ed);
      return;
    }
    // setTheSeeds takes a bare pointer and finds the end of the list by a zero, so "12 34" is
    // passed as 12, 34, 0. A zero typed among the seeds would end the list early.
    seeds.push_back(0);
    G4Random::setTheSeeds(seeds.data());
  }
  else if (command == fEventVerboseCmd.get()) {
    if (events != nullptr) events->SetVerboseLevel(fEventVerboseCmd->GetNewIntValue(newValue));
  }
  else if (command == fStoreTrajectoryCmd.get()) {
    if (events != nullptr)
      events->GetTrackingManager()->SetStoreTrajectory(fStoreTrajectoryCmd->GetNewIntValue(newValue));
  }
  else if (command == fTrackingVerboseCmd.get()) {
    if (events != nullptr)
      events->GetTrackingManager()->SetVerboseLevel(fTrackingVerboseCmd->GetNewIntValue(newValue));
  }
}

// Answers for the settings listed here. Other commands, and settings whose manager or physics list
// does not exist yet, give an empty string.
G4String G4RunMessenger::GetCurrentValue(G4UIcommand* command)
{
  G4EventManager* events = G4EventManager::GetEventManager();
  if (command == fVerboseCmd.get()) return fVerboseCmd->ConvertToString(fRunManager->GetVerboseLevel());
  if (command == fPrintProgressCmd.get())
    return fPrintProgressCmd->ConvertToString(fRunManager->GetPrintProgress());
  // Converted to mm, the default unit of the command, so the text can be given back to /run/setCut
  // as it is.
  if (command == fSetCutCmd.get() && fRunManager->GetUserPhysicsList() != nullptr)
    return fSetCutCmd->ConvertToString(fRunManager->GetUserPhysicsList()->GetDefaultCutValue(), "mm");
  if (command == fStoreTrajectoryCmd.get() && events != nullptr)
    return fStoreTrajectoryCmd->ConvertToString(events->GetTrackingManager()->GetStoreTrajectory());
  if (command == fTrackingVerboseCmd.get() && events != nullptr)
    return fTrackingVerboseCmd->ConvertToString(events->GetTrackingManager()->GetVerboseLevel());
  if (command == fEventVerboseCmd.get() && events != nullptr)
    return fEventVerboseCmd->ConvertToString(events->GetVerboseLevel());
  return "";
}
