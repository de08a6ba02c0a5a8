#ifndef G4TrackingManager_hh
#define G4TrackingManager_hh

#include "G4Step.hh"
#include "G4Types.hh"

class G4SteppingManager;
class G4Track;
class G4UserSteppingAction;
class G4UserTrackingAction;
class G4VTrajectory;

// Follows one track from its first step to its end, keeping its trajectory.
class G4TrackingManager
{
public:
  G4TrackingManager();
  ~G4TrackingManager();
  G4TrackingManager(const G4TrackingManager&) = delete;
  G4TrackingManager& operator=(const G4TrackingManager&) = delete;

  void ProcessOneTrack(G4Track* track);
  void EventAborted();

  G4SteppingManager* GetSteppingManager() const { return fStepping; }
  G4Track* GetTrack() const { return fTrack; }

  void SetUserAction(G4UserTrackingAction* action);
  void SetUserAction(G4UserSteppingAction* action);
  G4UserTrackingAction* GetUserTrackingAction() const { return fUserAction; }
  G4UserSteppingAction* GetUserSteppingAction() const;

  // The trajectory of the current track; the tracking manager owns it until
  // GimmeTrajectory hands it over.
  void SetTrajectory(G4VTrajectory* trajectory);
  G4VTrajectory* GimmeTrajectory() const { return fTrajectory; }
  G4VTrajectory* ReleaseTrajectory();
  void SetStoreTrajectory(G4int value) { fStoreTrajectory = value; }
  G4int GetStoreTrajectory() const { return fStoreTrajectory; }

  // Secondaries of the track just finished, for the event's stack.
  G4TrackVector* GimmeSecondaries() const;

  void SetVerboseLevel(G4int level);
  G4int GetVerboseLevel() const { return fVerbose; }

private:
  G4SteppingManager* fStepping;
  G4UserTrackingAction* fUserAction = nullptr;
  G4Track* fTrack = nullptr;
  G4VTrajectory* fTrajectory = nullptr;
  G4int fStoreTrajectory = 0;
  G4int fVerbose = 0;
  G4bool fAborted = false;
};

#endif
