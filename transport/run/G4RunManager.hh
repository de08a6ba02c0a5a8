#ifndef G4RunManager_hh
#define G4RunManager_hh

#include <memory>

#include "G4String.hh"
#include "G4Types.hh"

class G4Event;
class G4EventManager;
class G4Run;
class G4RunMessenger;
class G4UserEventAction;
class G4UserRunAction;
class G4UserStackingAction;
class G4UserSteppingAction;
class G4UserTrackingAction;
class G4VPhysicalVolume;
class G4VUserActionInitialization;
class G4VUserDetectorConstruction;
class G4VUserPhysicsList;
class G4VUserPrimaryGeneratorAction;

// Drives the simulation, sequentially: builds the geometry and physics the
// user initialisations describe, then runs events. Owns the user
// initialisations and actions handed to it.
class G4RunManager
{
public:
  static G4RunManager* GetRunManager();

  G4RunManager();
  virtual ~G4RunManager();
  G4RunManager(const G4RunManager&) = delete;
  G4RunManager& operator=(const G4RunManager&) = delete;

  // A new detector construction replaces (and deletes) the old one. A physics
  // list makes the particle table complete at once; an action
  // initialisation builds its actions at once.
  virtual void SetUserInitialization(G4VUserDetectorConstruction* detector);
  virtual void SetUserInitialization(G4VUserPhysicsList* physicsList);
  virtual void SetUserInitialization(G4VUserActionInitialization* actionInitialization);
  virtual void SetUserAction(G4UserRunAction* action);
  virtual void SetUserAction(G4VUserPrimaryGeneratorAction* action);
  virtual void SetUserAction(G4UserEventAction* action);
  virtual void SetUserAction(G4UserStackingAction* action);
  virtual void SetUserAction(G4UserTrackingAction* action);
  virtual void SetUserAction(G4UserSteppingAction* action);

  const G4VUserDetectorConstruction* GetUserDetectorConstruction() const { return fDetector; }
  const G4VUserPhysicsList* GetUserPhysicsList() const { return fPhysicsList; }
  const G4VUserActionInitialization* GetUserActionInitialization() const { return fActionInit; }
  const G4UserRunAction* GetUserRunAction() const { return fRunAction; }
  const G4VUserPrimaryGeneratorAction* GetUserPrimaryGeneratorAction() const { return fGenerator; }
  const G4UserEventAction* GetUserEventAction() const;
  const G4UserStackingAction* GetUserStackingAction() const;
  const G4UserTrackingAction* GetUserTrackingAction() const;
  const G4UserSteppingAction* GetUserSteppingAction() const;

  // Builds geometry and physics; cheap when nothing changed since last time.
  virtual void Initialize();
  // Runs n events; 0 only brings geometry and physics up to date.
  virtual void BeamOn(G4int nEvent, const char* macroFile = nullptr, G4int nSelect = -1);
  // The geometry is built again at the start of the next run.
  void ReinitializeGeometry(G4bool destroyFirst = false, G4bool prop = true);
  void GeometryHasBeenModified(G4bool prop = true);
  void PhysicsHasBeenModified();
  void DefineWorldVolume(G4VPhysicalVolume* world, G4bool topologyIsChanged = true);

  void AbortRun(G4bool softAbort = false);
  void AbortEvent();

  // The run now going on, or the last one until the next begins.
  const G4Run* GetCurrentRun() const { return fCurrentRun; }
  G4Run* GetNonConstCurrentRun() const { return fCurrentRun; }
  const G4Event* GetCurrentEvent() const { return fCurrentEvent; }
  G4int GetNumberOfEventsToBeProcessed() const { return fEventsToProcess; }

  void SetVerboseLevel(G4int level) { fVerbose = level; }
  G4int GetVerboseLevel() const { return fVerbose; }
  void SetPrintProgress(G4int n) { fPrintProgress = n; }
  G4int GetPrintProgress() const { return fPrintProgress; }
  void SetPauseAtBeginOfEvent(G4bool v) { fPauseAtBegin = v; }
  void SetPauseAtEndOfEvent(G4bool v) { fPauseAtEnd = v; }
  void DumpRegion(const G4String& name = "") const;
  void DumpCouples() const;

  G4bool IsGeometryInitialized() const { return fGeometryInitialized; }
  G4bool IsPhysicsInitialized() const { return fPhysicsInitialized; }

protected:
  virtual void InitializeGeometry();
  virtual void InitializePhysics();
  G4bool ConfirmBeamOnCondition();
  void RunInitialization();
  void DoEventLoop(G4int nEvent);
  void RunTermination();

private:
  G4VUserDetectorConstruction* fDetector = nullptr;
  G4VUserPhysicsList* fPhysicsList = nullptr;
  G4VUserActionInitialization* fActionInit = nullptr;
  G4UserRunAction* fRunAction = nullptr;
  G4VUserPrimaryGeneratorAction* fGenerator = nullptr;
  G4UserEventAction* fEventAction = nullptr;
  G4UserStackingAction* fStackingAction = nullptr;
  G4UserTrackingAction* fTrackingAction = nullptr;
  G4UserSteppingAction* fSteppingAction = nullptr;

  G4EventManager* fEventManager;
  std::unique_ptr<G4RunMessenger> fMessenger;
  G4VPhysicalVolume* fWorld = nullptr;
  G4Run* fCurrentRun = nullptr;
  G4Event* fCurrentEvent = nullptr;
  G4int fRunIDCounter = 0;
  G4int fEventsToProcess = 0;
  G4int fVerbose = 0;
  G4int fPrintProgress = 0;
  G4bool fGeometryInitialized = false;
  G4bool fPhysicsInitialized = false;
  G4bool fCutsChanged = true;
  G4bool fRunAborted = false;
  G4bool fPauseAtBegin = false;
  G4bool fPauseAtEnd = false;
};

#endif
