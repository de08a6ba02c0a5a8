#ifndef G4StateManager_hh
#define G4StateManager_hh

#include <functional>
#include <vector>

#include "G4ApplicationState.hh"
#include "G4String.hh"
#include "G4Types.hh"

class G4VStateDependent;

// The application's state machine, with the pause hook that the command
// system fills in to hand control to the interactive session.
class G4StateManager
{
public:
  static G4StateManager* GetStateManager();

  G4ApplicationState GetCurrentState() const { return fCurrent; }
  G4ApplicationState GetPreviousState() const { return fPrevious; }
  G4bool SetNewState(const G4ApplicationState& requestedState);
  G4String GetStateString(const G4ApplicationState& state) const;

  G4bool RegisterDependent(G4VStateDependent* dependent, G4bool bottom = false);
  G4bool DeregisterDependent(G4VStateDependent* dependent);

  // Hands the prompt to the pause handler (the interactive session) and
  // returns when it does; without a handler the pause is skipped.
  void Pause(const char* msg = "G4_pause> ");
  void Pause(const G4String& msg);
  using PauseHandler = std::function<void(const G4String&)>;
  void SetPauseHandler(PauseHandler handler) { fPauseHandler = std::move(handler); }

  // Set by EventMustBeAborted exceptions; the event loop reads and clears it.
  void RequestEventAbort() { fEventAbortRequested = true; }
  G4bool TakeEventAbortRequest();

  void SetVerboseLevel(G4int level) { fVerbose = level; }

private:
  G4StateManager() = default;

  G4ApplicationState fCurrent = G4State_PreInit;
  G4ApplicationState fPrevious = G4State_PreInit;
  std::vector<G4VStateDependent*> fDependents;
  PauseHandler fPauseHandler;
  G4bool fEventAbortRequested = false;
  G4int fVerbose = 0;
};

#endif
