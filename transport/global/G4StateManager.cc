/*
 * Holds the current and previous application state and lets registered dependents veto each change
 * before it is stored. Dependents enter and leave the list through the G4VStateDependent
 * constructor and destructor, defined here too. The manager also relays pauses to a handler and
 * keeps the one-shot event abort flag.
 */
#include "G4StateManager.hh"

#include <algorithm>

#include "G4VStateDependent.hh"
#include "G4ios.hh"

G4StateManager* G4StateManager::GetStateManager()
{
  // Built on first use, so a static dependent can register during program start; the manager is
  // then complete before that dependent is, and is destroyed after it.
  static G4StateManager manager;
  return &manager;
}

G4bool G4StateManager::SetNewState(const G4ApplicationState& requestedState)
{
  // Once aborted, only leaving the abort state is allowed.
  if (fCurrent == G4State_Abort && requestedState == G4State_Abort) return false;
  // A dependent may register or remove others while it is told, so the list is
  // walked as it stood; the state changes twice per event, and a copy on the
  // stack spares an allocation each time.
  constexpr std::size_t kOnStack = 16;
  const std::size_t count = fDependents.size();
  if (count <= kOnStack) {
    G4VStateDependent* dependents[kOnStack];
    std::copy(fDependents.begin(), fDependents.end(), dependents);
    // The first veto ends the walk with the state unchanged, but dependents told earlier are not
    // told of the refusal. During Notify, GetCurrentState still gives the old state.
    for (std::size_t i = 0; i < count; ++i)
      if (!dependents[i]->Notify(requestedState)) return false;
  }
  else {
    for (G4VStateDependent* dependent : std::vector<G4VStateDependent*>(fDependents)) {
      if (!dependent->Notify(requestedState)) return false;
    }
  }
  if (fVerbose > 0 && requestedState != fCurrent) {
    G4cout << "#### G4StateManager::SetNewState from " << GetStateString(fCurrent) << " to "
           << GetStateString(requestedState) << G4endl;
  }
  // Repeating a state other than Abort also gets here, so Idle to Idle leaves both fields at Idle.
  fPrevious = fCurrent;
  fCurrent = requestedState;
  return true;
}

G4String G4StateManager::GetStateString(const G4ApplicationState& state) const
{
  switch (state) {
    case G4State_PreInit: return "PreInit";
    case G4State_Init: return "Init";
    case G4State_Idle: return "Idle";
    case G4State_GeomClosed: return "GeomClosed";
    case G4State_EventProc: return "EventProc";
    case G4State_Quit: return "Quit";
    case G4State_Abort: return "Abort";
  }
  return "Unknown";
}

G4bool G4StateManager::RegisterDependent(G4VStateDependent* dependent, G4bool bottom)
{
  if (std::find(fDependents.begin(), fDependents.end(), dependent) != fDependents.end())
    return false;
  // List order is notification order: by default the newest dependent is told first, while bottom
  // puts it last at that moment.
  if (bottom)
    fDependents.push_back(dependent);
  else
    fDependents.insert(fDependents.begin(), dependent);
  return true;
}

G4bool G4StateManager::DeregisterDependent(G4VStateDependent* dependent)
{
  const auto it = std::find(fDependents.begin(), fDependents.end(), dependent);
  if (it == fDependents.end()) return false;
  fDependents.erase(it);
  return true;
}

void G4StateManager::Pause(const char* msg) { Pause(G4String(msg ? msg : "")); }

void G4StateManager::Pause(const G4String& msg)
{
  if (fPauseHandler) fPauseHandler(msg);
}

G4bool G4StateManager::TakeEventAbortRequest()
{
  // Reading clears the request, so a second call returns false until another abort is requested.
  const G4bool requested = fEventAbortRequested;
  fEventAbortRequested = false;
  return requested;
}

G4VStateDependent::G4VStateDependent(G4bool bottom)
{
  // Only the pointer is stored here; Notify is still pure virtual until the derived constructor
  // starts.
  G4StateManager::GetStateManager()->RegisterDependent(this, bottom);
}

G4VStateDependent::~G4VStateDependent()
{
  G4StateManager::GetStateManager()->DeregisterDependent(this);
}
