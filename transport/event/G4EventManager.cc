/*
 * Drives an event from its primary vertices to its last track. ProcessOneEvent resets the
 * per-event state, lets StackPrimaries fill the stack, then pops one track at a time, has the
 * tracking manager follow it, and stacks its secondaries until the stack is empty or an abort is
 * seen. Track numbers come from one counter shared by primaries and secondaries. The first manager
 * constructed becomes the one that GetEventManager returns.
 */
#include "G4EventManager.hh"

#include "G4DynamicParticle.hh"
#include "G4Event.hh"
#include "G4ParticleDefinition.hh"
#include "G4PrimaryParticle.hh"
#include "G4PrimaryVertex.hh"
#include "G4SDManager.hh"
#include "G4StackManager.hh"
#include "G4StateManager.hh"
#include "G4SteppingManager.hh"
#include "G4Track.hh"
#include "G4TrackingManager.hh"
#include "G4TrajectoryContainer.hh"
#include "G4UserEventAction.hh"
#include "G4VTrajectory.hh"
#include "G4ios.hh"

namespace
{
G4EventManager*& instancePointer()
{
  static G4EventManager* instance = nullptr;
  return instance;
}
}  // namespace

G4EventManager* G4EventManager::GetEventManager() { return instancePointer(); }

G4EventManager::G4EventManager() : fStack(new G4StackManager), fTracking(new G4TrackingManager)
{
  // A second manager leaves the registered one in place, and the destructor clears the pointer
  // only if it names the object being destroyed.
  if (instancePointer() == nullptr) instancePointer() = this;
}

G4EventManager::~G4EventManager()
{
  delete fStack;
  delete fTracking;
  if (instancePointer() == this) instancePointer() = nullptr;
}

void G4EventManager::SetUserAction(G4UserEventAction* action)
{
  fUserEventAction = action;
  // A null action is accepted and simply switches the event hooks off.
  if (action != nullptr) action->SetEventManager(this);
}

void G4EventManager::SetUserAction(G4UserStackingAction* action)
{
  fStack->SetUserStackingAction(action);
}

void G4EventManager::SetUserAction(G4UserTrackingAction* action) { fTracking->SetUserAction(action); }
void G4EventManager::SetUserAction(G4UserSteppingAction* action) { fTracking->SetUserAction(action); }

G4UserStackingAction* G4EventManager::GetUserStackingAction() const
{
  return fStack->GetUserStackingAction();
}

G4UserTrackingAction* G4EventManager::GetUserTrackingAction() const
{
  return fTracking->GetUserTrackingAction();
}

G4UserSteppingAction* G4EventManager::GetUserSteppingAction() const
{
  return fTracking->GetUserSteppingAction();
}

void G4EventManager::AbortCurrentEvent()
{
  // The event loop reads this flag after the track in hand has been processed, so the tracking
  // manager is told as well.
  fAbortRequested = true;
  fTracking->EventAborted();
}

void G4EventManager::StackPrimaries(G4Event* event)
{
  for (G4int v = 0; v < event->GetNumberOfPrimaryVertex(); ++v) {
    const G4PrimaryVertex* vertex = event->GetPrimaryVertex(v);
    for (G4int i = 0; i < vertex->GetNumberOfParticle(); ++i) {
      const G4PrimaryParticle* primary = vertex->GetPrimary(i);
      const G4ParticleDefinition* definition = primary->GetParticleDefinition();
      // A primary without a definition makes no track and uses up no track number.
      if (definition == nullptr) continue;
      auto* particle = new G4DynamicParticle(definition, primary->GetMomentumDirection(),
                                             primary->GetKineticEnergy());
      particle->SetPolarization(primary->GetPolarization());
      particle->SetCharge(primary->GetCharge());
      auto* track = new G4Track(particle, vertex->GetT0(), vertex->GetPosition());
      track->SetTrackID(++fTrackIDCounter);
      // Parent 0 marks a primary, since real track numbers start at 1.
      track->SetParentID(0);
      // From here the stack owns the track and may already have deleted it, so it must not be
      // touched after the push.
      fStack->PushOneTrack(track);
    }
  }
}

void G4EventManager::ProcessOneEvent(G4Event* event)
{
  G4StateManager* states = G4StateManager::GetStateManager();
  states->SetNewState(G4State_EventProc);
  // The answer is dropped on purpose: a request left over from before this event must not abort
  // it.
  states->TakeEventAbortRequest();
  fCurrentEvent = event;
  fAbortRequested = false;
  fTrackIDCounter = 0;
  fStack->PrepareNewEvent();
  fTracking->GetSteppingManager()->ForgetLocation();

  // Hits collections are attached before the user's begin action runs, so that action can already
  // find them in the event.
  if (G4SDManager* sd = G4SDManager::GetSDMpointerIfExist())
    event->SetHCofThisEvent(sd->PrepareNewEvent());
  if (fTracking->GetStoreTrajectory() != 0) event->SetTrajectoryContainer(new G4TrajectoryContainer);
  // This comes before the primaries are stacked, so what the action sets up is in force when they
  // are classified.
  if (fUserEventAction != nullptr) fUserEventAction->BeginOfEventAction(event);
  StackPrimaries(event);
  if (fVerbose > 0)
    G4cout << "=====================================\n  G4EventManager::ProcessOneEvent()\n"
           << "=====================================\n"
           << fStack->GetNTotalTrack() << " primaries are passed from G4EventTransformer."
           << G4endl;

  // Without a stacking action the latest track goes first: two primaries get numbers 1 and 2,
  // track 2 is followed first, and its two secondaries become 3 and 4, with 4 followed next.
  while (G4Track* track = fStack->PopNextTrack()) {
    fTracking->ProcessOneTrack(track);
    if (G4VTrajectory* trajectory = fTracking->ReleaseTrajectory()) {
      // Trajectory storing may have been off when the event began, in which case the container is
      // made for the first trajectory that turns up.
      if (event->GetTrajectoryContainer() == nullptr)
        event->SetTrajectoryContainer(new G4TrajectoryContainer);
      event->GetTrajectoryContainer()->push_back(trajectory);
    }
    G4TrackVector* secondaries = fTracking->GimmeSecondaries();
    for (G4Track* secondary : *secondaries) {
      // The number is set before the push because the stacking action inspects the track there and
      // may have it deleted.
      secondary->SetTrackID(++fTrackIDCounter);
      fStack->PushOneTrack(secondary);
    }
    // Drops the pointers without deleting the tracks, which now belong to the stack.
    secondaries->clear();
    delete track;
    if (states->TakeEventAbortRequest()) fAbortRequested = true;
    if (fAbortRequested) {
      // The last track's secondaries are already on the stack, so clearing it frees them too.
      fStack->clear();
      event->SetEventAborted();
      break;
    }
  }

  // An aborted event comes through here as well: its hits are closed and the end action is called,
  // which can test IsAborted.
  if (G4SDManager* sd = G4SDManager::GetSDMpointerIfExist())
    sd->TerminateCurrentEvent(event->GetHCofThisEvent());
  if (fUserEventAction != nullptr) fUserEventAction->EndOfEventAction(event);
  states->SetNewState(G4State_GeomClosed);
  fCurrentEvent = nullptr;
}
