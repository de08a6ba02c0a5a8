/*
 * Holds and owns the tracks still to be followed in an event. New tracks are sorted by the
 * stacking action; when the urgent stack runs dry, the waiting one takes its place. With 1, 2
 * urgent and 3, 4 waiting, the order out is 2, 1, 4, 3.
 */
#include "G4StackManager.hh"

#include "G4Track.hh"
#include "G4UserStackingAction.hh"

G4StackManager::~G4StackManager() { clear(); }

void G4StackManager::SetUserStackingAction(G4UserStackingAction* action)
{
  fUserAction = action;
  if (fUserAction != nullptr) fUserAction->SetStackManager(this);
}

G4int G4StackManager::PushOneTrack(G4Track* track)
{
  const G4ClassificationOfNewTrack kind =
    fUserAction != nullptr ? fUserAction->ClassifyNewTrack(track) : fUrgent;
  switch (kind) {
    case fKill:
      delete track;
      break;
    case fWaiting:
    case fPostpone:
      fWaitingStack.push_back(track);
      break;
    default:
      fUrgentStack.push_back(track);
  }
  return GetNTotalTrack();
}

G4Track* G4StackManager::PopNextTrack()
{
  if (fUrgentStack.empty() && !fWaitingStack.empty()) {
    // Called before the swap, so the action can still inspect the waiting tracks or clear them.
    if (fUserAction != nullptr) fUserAction->NewStage();
    // The waiting tracks keep their order: the first to wait is the last out.
    fUrgentStack.swap(fWaitingStack);
  }
  // Also reached when NewStage has cleared both stacks.
  if (fUrgentStack.empty()) return nullptr;
  // Ownership passes to the caller, who must delete the track.
  G4Track* track = fUrgentStack.back();
  fUrgentStack.pop_back();
  return track;
}

void G4StackManager::PrepareNewEvent()
{
  clear();
  if (fUserAction != nullptr) fUserAction->PrepareNewEvent();
}

void G4StackManager::clear()
{
  for (G4Track* t : fUrgentStack) delete t;
  for (G4Track* t : fWaitingStack) delete t;
  fUrgentStack.clear();
  fWaitingStack.clear();
}
