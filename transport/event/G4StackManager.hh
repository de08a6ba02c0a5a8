#ifndef G4StackManager_hh
#define G4StackManager_hh

#include <vector>

#include "G4Types.hh"

class G4Track;
class G4UserStackingAction;

// The tracks waiting to be followed in the current event: last in, first
// out, with a waiting stack that a stacking action may fill.
class G4StackManager
{
public:
  G4StackManager() = default;
  ~G4StackManager();
  G4StackManager(const G4StackManager&) = delete;
  G4StackManager& operator=(const G4StackManager&) = delete;

  void SetUserStackingAction(G4UserStackingAction* action);
  G4UserStackingAction* GetUserStackingAction() const { return fUserAction; }

  // Takes ownership; a track classified as fKill is deleted at once.
  G4int PushOneTrack(G4Track* track);
  // The next track to follow, or nullptr when the event is done.
  G4Track* PopNextTrack();
  G4int GetNTotalTrack() const
  {
    return static_cast<G4int>(fUrgentStack.size() + fWaitingStack.size());
  }
  G4int GetNUrgentTrack() const { return static_cast<G4int>(fUrgentStack.size()); }
  G4int GetNWaitingTrack() const { return static_cast<G4int>(fWaitingStack.size()); }
  void PrepareNewEvent();
  void clear();

private:
  std::vector<G4Track*> fUrgentStack;
  std::vector<G4Track*> fWaitingStack;
  G4UserStackingAction* fUserAction = nullptr;
};

#endif
