#ifndef G4UserSteppingAction_hh
#define G4UserSteppingAction_hh

class G4Step;
class G4SteppingManager;

// Called after every step, once the processes and the sensitive detector
// have seen it and before the track's status takes effect.
class G4UserSteppingAction
{
public:
  G4UserSteppingAction() = default;
  virtual ~G4UserSteppingAction() = default;

  virtual void SetSteppingManagerPointer(G4SteppingManager* manager) { fpSteppingManager = manager; }
  virtual void UserSteppingAction(const G4Step*) {}

protected:
  G4SteppingManager* fpSteppingManager = nullptr;
};

#endif
