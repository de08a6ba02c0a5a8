#ifndef G4UserStackingAction_hh
#define G4UserStackingAction_hh

#include "G4ClassificationOfNewTrack.hh"

class G4StackManager;
class G4Track;

// Decides what happens to every new track before it is stacked.
class G4UserStackingAction
{
public:
  G4UserStackingAction() = default;
  virtual ~G4UserStackingAction() = default;

  void SetStackManager(G4StackManager* manager) { stackManager = manager; }
  virtual G4ClassificationOfNewTrack ClassifyNewTrack(const G4Track*) { return fUrgent; }
  virtual void NewStage() {}
  virtual void PrepareNewEvent() {}

protected:
  G4StackManager* stackManager = nullptr;
};

#endif
