/*
 * Carries a simulation from its user-supplied parts to finished events. Initialize builds whatever
 * the two initialized flags mark as missing; BeamOn then checks the state, builds physics tables
 * if fCutsChanged is set, and runs RunInitialization, DoEventLoop and RunTermination in that
 * order. The kernel state in G4StateManager decides which calls are accepted: a run starts from
 * Idle, goes to GeomClosed and returns to Idle. Changes to geometry or physics only set or clear
 * flags, and the work waits for the next Initialize or BeamOn.
 */
#include "G4RunManager.hh"

#include <vector>

#include "G4Event.hh"
#include "G4EventManager.hh"
#include "G4Exception.hh"
#include "G4LogicalVolumeStore.hh"
#include "G4Navigator.hh"
#include "G4OwningTable.hh"
#include "G4PhysicalVolumeStore.hh"
#include "G4ProductionCutsTable.hh"
#include "G4Run.hh"
#include "G4RunMessenger.hh"
#include "G4SolidStore.hh"
#include "G4StateManager.hh"
#include "G4SteppingManager.hh"
#include "G4TrackingManager.hh"
#include "G4TransportationManager.hh"
#include "G4UserRunAction.hh"
#include "G4VUserActionInitialization.hh"
#include "G4VUserDetectorConstruction.hh"
#include "G4VUserPhysicsList.hh"
#include "G4VUserPrimaryGeneratorAction.hh"
#include "G4UserEventAction.hh"
#include "G4UserStackingAction.hh"
#include "G4UserSteppingAction.hh"
#include "G4UserTrackingAction.hh"
#include "G4ios.hh"

namespace
{
G4RunManager*& instancePointer()
{
  // Handing out a reference lets the constructor and the destructor set the pointer through the
  // same function that GetRunManager reads.
  static G4RunManager* instance = nullptr;
  return instance;
}

// Detector constructions replaced by newer ones: the program may still hold
// objects they made, so they live as long as the run manager, or to the end of
// the program for a run manager that is never deleted.
std::vector<G4VUserDetectorConstruction*>& retiredDetectors()
{
  static G4OwningTable<G4VUserDetectorConstruction> retired;
  return retired.Entries();
}
}  // namespace

G4RunManager* G4RunManager::GetRunManager() { return instancePointer(); }

G4RunManager::G4RunManager() : fEventManager(new G4EventManager)
{
  // The destructor does not run for an object whose constructor throws, so the event manager made
  // in the initialiser list is deleted by hand before the exception is raised.
  if (instancePointer() != nullptr) {
    delete fEventManager;
    G4Exception("G4RunManager::G4RunManager", "Run0031", FatalException,
                "A run manager already exists; only one may be created.");
  }
  instancePointer() = this;
  // The messenger gets this object as a plain pointer and is destroyed with it, after the
  // destructor body has ended.
  fMessenger = std::make_unique<G4RunMessenger>(this);
  G4StateManager::GetStateManager()->SetNewState(G4State_PreInit);
}

G4RunManager::~G4RunManager()
{
  G4StateManager::GetStateManager()->SetNewState(G4State_Quit);
  delete fCurrentEvent;
  delete fCurrentRun;
  delete fRunAction;
  delete fGenerator;
  delete fEventAction;
  delete fStackingAction;
  delete fTrackingAction;
  delete fSteppingAction;
  delete fEventManager;
  delete fActionInit;
  delete fPhysicsList;
  delete fDetector;
  // Replaced detector constructions go after the current one. The table is then emptied so that it
  // keeps no pointers to deleted objects.
  for (G4VUserDetectorConstruction* d : retiredDetectors()) delete d;
  retiredDetectors().clear();
  instancePointer() = nullptr;
}

void G4RunManager::SetUserInitialization(G4VUserDetectorConstruction* detector)
{
  // Handing in the current object again must change nothing; otherwise it would be both current
  // and retired, and the destructor would delete it twice.
  if (detector == fDetector) return;
  if (fDetector != nullptr) retiredDetectors().push_back(fDetector);
  fDetector = detector;
}

void G4RunManager::SetUserInitialization(G4VUserPhysicsList* physicsList)
{
  if (physicsList == fPhysicsList) return;
  fPhysicsList = physicsList;
  // Particles are made here, before any Initialize, so code that looks them up early can find
  // them. Processes and cuts wait for InitializePhysics, which the cleared flag requests.
  if (fPhysicsList != nullptr) fPhysicsList->ConstructParticle();
  fPhysicsInitialized = false;
}

void G4RunManager::SetUserInitialization(G4VUserActionInitialization* actionInitialization)
{
  fActionInit = actionInitialization;
  if (fActionInit != nullptr) fActionInit->Build();
}

// The run manager deletes, when it ends, the actions it then holds. One that a
// later call replaces goes back to whoever gave it, as in the toolkit: code
// that swaps its actions and deletes the old ones itself stays correct.
void G4RunManager::SetUserAction(G4UserRunAction* action) { fRunAction = action; }
// The run action and the generator are called from this class itself, so they are not passed on to
// the event manager as the other four actions are.
void G4RunManager::SetUserAction(G4VUserPrimaryGeneratorAction* action) { fGenerator = action; }

void G4RunManager::SetUserAction(G4UserEventAction* action)
{
  fEventAction = action;
  fEventManager->SetUserAction(action);
}

void G4RunManager::SetUserAction(G4UserStackingAction* action)
{
  fStackingAction = action;
  fEventManager->SetUserAction(action);
}

void G4RunManager::SetUserAction(G4UserTrackingAction* action)
{
  fTrackingAction = action;
  fEventManager->SetUserAction(action);
}

void G4RunManager::SetUserAction(G4UserSteppingAction* action)
{
  fSteppingAction = action;
  fEventManager->SetUserAction(action);
}

const G4UserEventAction* G4RunManager::GetUserEventAction() const { return fEventAction; }
const G4UserStackingAction* G4RunManager::GetUserStackingAction() const { return fStackingAction; }
const G4UserTrackingAction* G4RunManager::GetUserTrackingAction() const { return fTrackingAction; }
const G4UserSteppingAction* G4RunManager::GetUserSteppingAction() const { return fSteppingAction; }

void G4RunManager::Initialize()
{
  G4StateManager* states = G4StateManager::GetStateManager();
  const G4ApplicationState state = states->GetCurrentState();
  if (state != G4State_PreInit && state != G4State_Idle) {
    G4Exception("G4RunManager::Initialize", "Run0002", JustWarning,
                "The kernel is not in the PreInit or Idle state: initialisation ignored.");
    return;
  }
  // Geometry comes before physics. Each flag skips work already done, so a second call with
  // nothing changed only sets the state to Idle again.
  if (!fGeometryInitialized) InitializeGeometry();
  if (!fPhysicsInitialized) InitializePhysics();
  states->SetNewState(G4State_Idle);
}

void G4RunManager::InitializeGeometry()
{
  if (fDetector == nullptr) {
    G4Exception("G4RunManager::InitializeGeometry", "Run0033", FatalException,
                "no detector construction was handed to the run manager");
  }
  G4StateManager* states = G4StateManager::GetStateManager();
  // Remembered so that a failed construction puts the kernel back in PreInit or Idle, from which
  // Initialize can be tried again.
  const G4ApplicationState previous = states->GetCurrentState();
  states->SetNewState(G4State_Init);
  G4VPhysicalVolume* world = nullptr;
  try {
    world = fDetector->Construct();
    fDetector->ConstructSDandField();
  }
  catch (...) {
    states->SetNewState(previous);
    throw;
  }
  if (world == nullptr) {
    // The state is restored before the exception is raised, because control may not come back
    // here.
    states->SetNewState(previous);
    G4Exception("G4RunManager::InitializeGeometry", "Run0034", FatalException,
                "The detector construction returned no world volume.");
  }
  DefineWorldVolume(world);
  fGeometryInitialized = true;
}

void G4RunManager::DefineWorldVolume(G4VPhysicalVolume* world, G4bool)
{
  fWorld = world;
  G4TransportationManager::GetTransportationManager()->GetNavigatorForTracking()->SetWorldVolume(world);
  // A new world makes the next BeamOn build the physics tables again, even when the physics list
  // is unchanged.
  fCutsChanged = true;
}

void G4RunManager::InitializePhysics()
{
  if (fPhysicsList == nullptr) {
    G4Exception("G4RunManager::InitializePhysics", "Run0012", FatalException,
                "G4VUserPhysicsList is not defined!");
  }
  G4StateManager::GetStateManager()->SetNewState(G4State_Init);
  // Processes are constructed before the cuts are set. The state stays at Init until Initialize
  // moves it to Idle.
  fPhysicsList->Construct();
  fPhysicsList->SetCuts();
  fPhysicsInitialized = true;
  fCutsChanged = true;
}

void G4RunManager::ReinitializeGeometry(G4bool destroyFirst, G4bool)
{
  if (destroyFirst) {
    // Physical volumes refer to logical volumes and these to solids, so the stores are emptied
    // from the users down to what they use.
    G4PhysicalVolumeStore::Clean();
    G4LogicalVolumeStore::Clean();
    G4SolidStore::Clean();
  }
  // Nothing is built here. ConfirmBeamOnCondition sees the cleared flag and calls Initialize.
  fGeometryInitialized = false;
}

void G4RunManager::GeometryHasBeenModified(G4bool) { fCutsChanged = true; }
void G4RunManager::PhysicsHasBeenModified() { fCutsChanged = true; }

G4bool G4RunManager::ConfirmBeamOnCondition()
{
  const G4ApplicationState state = G4StateManager::GetStateManager()->GetCurrentState();
  // PreInit is refused too, so the first Initialize has to be called explicitly; only later
  // rebuilds happen from within BeamOn.
  if (state != G4State_Idle) {
    G4Exception("G4RunManager::BeamOn", "Run0013", JustWarning,
                "The kernel must be initialised and idle before BeamOn: method ignored.");
    return false;
  }
  if (!fGeometryInitialized || !fPhysicsInitialized) Initialize();
  return true;
}

void G4RunManager::BeamOn(G4int nEvent, const char*, G4int)
{
  // Cleared before the run action is called, so that an AbortRun made in BeginOfRunAction still
  // counts and the loop then processes no event.
  fRunAborted = false;
  if (!ConfirmBeamOnCondition()) return;
  G4StateManager* states = G4StateManager::GetStateManager();
  try {
    if (fCutsChanged) {
      fPhysicsList->BuildPhysicsTable();
      // Cleared only after the tables are built: if building throws, the next BeamOn tries again.
      fCutsChanged = false;
    }
    // Placed after the table building, so a count of zero or less still brings the tables up to
    // date but starts no run and uses no run number.
    if (nEvent <= 0) return;
    fEventsToProcess = nEvent;
    RunInitialization();
    DoEventLoop(nEvent);
    RunTermination();
  }
  catch (...) {
    // Leave the kernel usable for the next run whatever went wrong.
    delete fCurrentEvent;
    fCurrentEvent = nullptr;
    states->SetNewState(G4State_Idle);
    throw;
  }
}

void G4RunManager::RunInitialization()
{
  // The previous run is kept until this point, so its results can be read between runs; pointers
  // to it end here.
  delete fCurrentRun;
  fCurrentRun = fRunAction != nullptr ? fRunAction->GenerateRun() : nullptr;
  if (fCurrentRun == nullptr) fCurrentRun = new G4Run;
  fCurrentRun->SetRunID(fRunIDCounter);
  fCurrentRun->SetNumberOfEventToBeProcessed(fEventsToProcess);
  // The processes stay as they are for the whole run: what the stepping
  // finds out about them is kept from one event to the next.
  fEventManager->GetTrackingManager()->GetSteppingManager()->ForgetProcesses();
  // Set before BeginOfRunAction, because AbortRun ignores calls made in Idle.
  G4StateManager::GetStateManager()->SetNewState(G4State_GeomClosed);
  if (fVerbose > 0) G4cout << "### Run " << fRunIDCounter << " starts." << G4endl;
  if (fRunAction != nullptr) fRunAction->BeginOfRunAction(fCurrentRun);
}

void G4RunManager::DoEventLoop(G4int nEvent)
{
  if (fGenerator == nullptr) {
    G4Exception("G4RunManager::DoEventLoop", "Run0032", FatalException,
                "no primary generator was handed to the run manager");
  }
  G4StateManager* states = G4StateManager::GetStateManager();
  // The abort flag is looked at between events, which is how a soft abort lets the current event
  // finish. Event numbers start from 0 in each run.
  for (G4int i = 0; i < nEvent && !fRunAborted; ++i) {
    fCurrentEvent = new G4Event(i);
    fGenerator->GeneratePrimaries(fCurrentEvent);
    if (fPauseAtBegin) states->Pause("BeginOfEvent");
    fEventManager->ProcessOneEvent(fCurrentEvent);
    fCurrentRun->RecordEvent(fCurrentEvent);
    if (fPauseAtEnd) states->Pause("EndOfEvent");
    // The test for a positive value also keeps the remainder from dividing by zero. With 100,
    // events 0, 100 and 200 are printed.
    if (fPrintProgress > 0 && (i % fPrintProgress) == 0)
      G4cout << "--> Event " << i << " starts." << G4endl;
    // RecordEvent and the pause come before this, so both can still use the event. A subclass that
    // collects from it must copy what it needs.
    delete fCurrentEvent;
    fCurrentEvent = nullptr;
  }
}

void G4RunManager::RunTermination()
{
  if (fRunAction != nullptr) fRunAction->EndOfRunAction(fCurrentRun);
  if (fVerbose > 0)
    G4cout << " Run terminated.\n Run Summary\n  Number of events processed : "
           << fCurrentRun->GetNumberOfEvent() << G4endl;
  // Counted only when a run gets this far: after an exception the next run has the same number. An
  // aborted run does count.
  ++fRunIDCounter;
  G4StateManager::GetStateManager()->SetNewState(G4State_Idle);
}

void G4RunManager::AbortRun(G4bool softAbort)
{
  const G4ApplicationState state = G4StateManager::GetStateManager()->GetCurrentState();
  if (state != G4State_GeomClosed && state != G4State_EventProc) {
    G4cerr << "AbortRun: no run is going on; nothing to end." << G4endl;
    return;
  }
  fRunAborted = true;
  // In GeomClosed there is no event to drop, so the flag alone ends the run. In EventProc a hard
  // abort also stops the current event.
  if (state == G4State_EventProc && !softAbort) fEventManager->AbortCurrentEvent();
}

// Leaves fRunAborted alone, so the loop goes on to the next event.
void G4RunManager::AbortEvent()
{
  if (G4StateManager::GetStateManager()->GetCurrentState() != G4State_EventProc) {
    G4cerr << "Event is not in progress. AbortEvent() ignored." << G4endl;
    return;
  }
  fEventManager->AbortCurrentEvent();
}

// The region name is not used: the couples of the whole table are printed.
void G4RunManager::DumpRegion(const G4String&) const { DumpCouples(); }

void G4RunManager::DumpCouples() const { G4ProductionCutsTable::GetProductionCutsTable()->DumpCouples(); }
