/*
 * Creates the kernel's user actions and registers them, passing the view on to the run action.
 */
#include "ActionInitialization.h"

#include "EventAction.h"
#include "PrimaryGeneratorAction.h"
#include "RunAction.h"
#include "SteppingAction.h"
#include "TrackingAction.h"

ActionInitialization::ActionInitialization(RunView* view)
  : m_view(view)
{
}

void ActionInitialization::Build() const
{
  SetUserAction(new PrimaryGeneratorAction);
  SetUserAction(new RunAction(m_view));
  auto* stepping = new SteppingAction;
  // DetectorConstruction::Construct() fetches this pointer to give it the world and scoring
  // volumes.
  setCurrentSteppingAction(stepping);
  SetUserAction(new EventAction);
  SetUserAction(static_cast<G4UserSteppingAction*>(stepping));
  SetUserAction(new TrackingAction);
}
