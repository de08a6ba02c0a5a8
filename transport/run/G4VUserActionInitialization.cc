/*
 * Forwards each user action to the run manager, with one overload for each kind of action. The
 * pointer's declared type picks the overload here and again in the run manager, and this object
 * keeps no copy.
 */
#include "G4VUserActionInitialization.hh"

#include "G4RunManager.hh"

void G4VUserActionInitialization::SetUserAction(G4VUserPrimaryGeneratorAction* action) const
{
  // The run manager must exist already, since its pointer is used without a null test.
  G4RunManager::GetRunManager()->SetUserAction(action);
}

void G4VUserActionInitialization::SetUserAction(G4UserRunAction* action) const
{
  G4RunManager::GetRunManager()->SetUserAction(action);
}

void G4VUserActionInitialization::SetUserAction(G4UserEventAction* action) const
{
  G4RunManager::GetRunManager()->SetUserAction(action);
}

void G4VUserActionInitialization::SetUserAction(G4UserStackingAction* action) const
{
  G4RunManager::GetRunManager()->SetUserAction(action);
}

void G4VUserActionInitialization::SetUserAction(G4UserTrackingAction* action) const
{
  G4RunManager::GetRunManager()->SetUserAction(action);
}

void G4VUserActionInitialization::SetUserAction(G4UserSteppingAction* action) const
{
  G4RunManager::GetRunManager()->SetUserAction(action);
}
