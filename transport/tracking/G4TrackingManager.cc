/*
 * Drives one track from its first step to its end and owns both the stepping manager and the
 * current trajectory. ProcessOneTrack has the stepping manager set the track up, then steps it
 * until its status or an abort stops the loop, with the user's tracking action called before and
 * after. Surviving secondaries stay in the step's vector for GimmeSecondaries, and the trajectory
 * stays here until it is released, replaced or deleted at the next track.
 */
#include "G4TrackingManager.hh"

#include "G4ParticleDefinition.hh"
#include "G4ProcessManager.hh"
#include "G4SteppingManager.hh"
#include "G4Track.hh"
#include "G4Trajectory.hh"
#include "G4UserTrackingAction.hh"
#include "G4VProcess.hh"
#include "G4ios.hh"

G4TrackingManager::G4TrackingManager() : fStepping(new G4SteppingManager) {}

G4TrackingManager::~G4TrackingManager()
{
  delete fTrajectory;
  delete fStepping;
}

void G4TrackingManager::SetUserAction(G4UserTrackingAction* action)
{
  fUserAction = action;
  if (fUserAction != nullptr) fUserAction->SetTrackingManagerPointer(this);
}

void G4TrackingManager::SetUserAction(G4UserSteppingAction* action)
{
  fStepping->SetUserAction(action);
}

G4UserSteppingAction* G4TrackingManager::GetUserSteppingAction() const
{
  return fStepping->GetUserAction();
}

void G4TrackingManager::SetTrajectory(G4VTrajectory* trajectory)
{
  // Setting the same trajectory again must not delete it, or the stored pointer would dangle.
  if (trajectory == fTrajectory) return;
  delete fTrajectory;
  fTrajectory = trajectory;
}

// Ownership passes to the caller; clearing the member keeps the next track or the destructor from
// deleting it.
G4VTrajectory* G4TrackingManager::ReleaseTrajectory()
{
  G4VTrajectory* trajectory = fTrajectory;
  fTrajectory = nullptr;
  return trajectory;
}

G4TrackVector* G4TrackingManager::GimmeSecondaries() const { return fStepping->GetfSecondary(); }

void G4TrackingManager::SetVerboseLevel(G4int level)
{
  fVerbose = level;
  fStepping->SetVerboseLevel(level);
}

void G4TrackingManager::EventAborted() { fAborted = true; }

void G4TrackingManager::ProcessOneTrack(G4Track* track)
{
  fTrack = track;
  fAborted = false;
  delete fTrajectory;
  fTrajectory = nullptr;

  fStepping->SetInitialStep(track);
  if (fUserAction != nullptr) fUserAction->PreUserTrackingAction(track);
  // A trajectory the user's action has just set takes precedence over the default one.
  if (fStoreTrajectory != 0 && fTrajectory == nullptr) fTrajectory = new G4Trajectory(track);

  if (fVerbose > 0) {
    G4cout << "* G4Track Information:   Particle = " << track->GetDefinition()->GetParticleName()
           << ",   Track ID = " << track->GetTrackID()
           << ",   Parent ID = " << track->GetParentID() << G4endl;
    G4cout << "Step#    X(mm)      Y(mm)      Z(mm)    KinE(MeV)   dE(MeV)   StepLeng(mm) "
              "TrackLeng(mm)  NextVolume  ProcName"
           << G4endl;
  }

  // An abort raised during a step takes effect once that step is finished and appended.
  while ((track->GetTrackStatus() == fAlive || track->GetTrackStatus() == fStopButAlive) &&
         !fAborted) {
    fStepping->Stepping();
    if (fStoreTrajectory != 0 && fTrajectory != nullptr) fTrajectory->AppendStep(fStepping->GetStep());
  }

  if (fUserAction != nullptr) fUserAction->PostUserTrackingAction(track);

  // Tested after the user's action, so a status it sets there still counts. Clearing the vector
  // leaves no pointers to deleted tracks.
  if (track->GetTrackStatus() == fKillTrackAndSecondaries || fAborted) {
    G4TrackVector* secondaries = fStepping->GetfSecondary();
    for (G4Track* t : *secondaries) delete t;
    secondaries->clear();
  }
  if (const G4ProcessManager* processes = track->GetDefinition()->GetProcessManager())
    for (G4VProcess* p : processes->GetProcessList()) p->EndTracking();
  fStepping->EndOfTrack();
  fTrack = nullptr;
}
