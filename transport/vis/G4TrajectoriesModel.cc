/*
 * Replays the current event's stored trajectories, passing each to the vis manager's current
 * trajectory model together with the line width. It draws nothing unless an event, a vis manager
 * and a trajectory container are all present.
 */
#include "G4TrajectoriesModel.hh"

#include "G4Event.hh"
#include "G4TrajectoryContainer.hh"
#include "G4VTrajectoryModel.hh"
#include "G4VisManager.hh"

G4TrajectoriesModel::G4TrajectoriesModel(G4double lineWidth) : fLineWidth(lineWidth)
{
  fType = "G4TrajectoriesModel";
  fGlobalTag = fType;
  fGlobalDescription = fType;
}

void G4TrajectoriesModel::DescribeYourselfTo(G4VSceneHandler& sceneHandler)
{
  const G4Event* event = GetEvent();
  G4VisManager* visManager = G4VisManager::GetInstance();
  if (event == nullptr || visManager == nullptr) return;
  const G4TrajectoryContainer* trajectories = event->GetTrajectoryContainer();
  if (trajectories == nullptr) return;
  const G4VTrajectoryModel* drawer = visManager->CurrentTrajDrawModel();
  for (std::size_t i = 0; i < trajectories->size(); ++i) {
    // Null entries are skipped, since the trajectory is dereferenced for the call.
    if (const G4VTrajectory* trajectory = (*trajectories)[i])
      drawer->Draw(*trajectory, sceneHandler, fLineWidth);
  }
}
