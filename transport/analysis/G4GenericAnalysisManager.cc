/*
 * Keeps one manager for the whole program, built on the first Instance() call, and counts its
 * resets.
 */
#include "G4GenericAnalysisManager.hh"

#include "G4ios.hh"

G4GenericAnalysisManager* G4GenericAnalysisManager::Instance()
{
  static G4GenericAnalysisManager manager;
  return &manager;
}

G4bool G4GenericAnalysisManager::Reset()
{
  ++fResets;
  if (fVerbose > 0) G4cout << "G4GenericAnalysisManager::Reset" << G4endl;
  return true;
}
