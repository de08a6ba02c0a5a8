/*
 * Hands the tracking manager a new G4Trajectory before each track starts.
 */
#include "TrackingAction.h"

#include "G4Trajectory.hh"
#include "G4TrackingManager.hh"

void TrackingAction::PreUserTrackingAction(const G4Track* track)
{
  fpTrackingManager->SetTrajectory(new G4Trajectory(track));
}
