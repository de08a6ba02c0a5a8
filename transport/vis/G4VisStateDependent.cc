/*
 * Compares the state being left with the state requested and calls at most one hook of the vis
 * manager; other pairs of states do nothing.
 */
#include "G4VisStateDependent.hh"

#include <exception>

#include "G4StateManager.hh"
#include "G4VisManager.hh"
#include "G4ios.hh"

G4VisStateDependent::G4VisStateDependent(G4VisManager* visManager) : fpVisManager(visManager)
{}

G4bool G4VisStateDependent::Notify(G4ApplicationState requestedState)
{
  // The state manager notifies its dependents before it switches, so this is still the old state.
  const G4ApplicationState current = G4StateManager::GetStateManager()->GetCurrentState();
  try {
    if (current == G4State_Idle && requestedState == G4State_GeomClosed)
      fpVisManager->BeginOfRun();
    else if (current == G4State_GeomClosed && requestedState == G4State_EventProc)
      fpVisManager->BeginOfEvent();
    else if (current == G4State_EventProc && requestedState == G4State_GeomClosed)
      fpVisManager->EndOfEvent();
    else if (current == G4State_GeomClosed && requestedState == G4State_Idle)
      fpVisManager->EndOfRun();
  }
  catch (const std::exception& error) {
    G4cerr << "G4VisManager: drawing failed and was skipped: " << error.what() << G4endl;
  }
  // Returning false would veto the change of state and so let a drawing problem stop the run.
  return true;
}
