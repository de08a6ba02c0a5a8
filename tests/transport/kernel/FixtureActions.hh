#ifndef FixtureActions_hh
#define FixtureActions_hh

#include "G4RunManager.hh"

// The run manager deletes the actions it holds when it ends; one that a later
// SetUserAction replaces goes back to whoever gave it. A fixture that installs
// the actions each test hands it is that giver: it keeps the one it installed
// last and deletes it once another takes its place.
template <class Action>
void InstallFixtureAction(G4RunManager* manager, Action* action, Action*& installedLast)
{
  manager->SetUserAction(action);
  if (action == installedLast) return;
  delete installedLast;
  installedLast = action;
}

#endif
