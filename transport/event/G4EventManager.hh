/*
 * Declares the driver of the event loop, which ties together a stack of pending tracks, a tracking
 * manager and the user's actions. Stacking, tracking and stepping actions are handed on to the
 * object that uses them; the event action alone is kept here.
 */
#ifndef G4EventManager_hh
#define G4EventManager_hh

#include "G4Types.hh"

class G4Event;
class G4StackManager;
class G4TrackingManager;
class G4UserEventAction;
class G4UserStackingAction;
class G4UserSteppingAction;
class G4UserTrackingAction;

// Processes one event: turns its primaries into tracks and follows every
// track and secondary to its end.
class G4EventManager
{
public:
  // Null until a manager has been constructed, and again once the registered one is destroyed.
  static G4EventManager* GetEventManager();

  G4EventManager();
  ~G4EventManager();
  G4EventManager(const G4EventManager&) = delete;
  G4EventManager& operator=(const G4EventManager&) = delete;

  // The caller keeps ownership of the event, which must outlive the call.
  void ProcessOneEvent(G4Event* event);
  void AbortCurrentEvent();

  const G4Event* GetConstCurrentEvent() const { return fCurrentEvent; }
  G4Event* GetNonconstCurrentEvent() const { return fCurrentEvent; }
  G4StackManager* GetStackManager() const { return fStack; }
  G4TrackingManager* GetTrackingManager() const { return fTracking; }

  void SetUserAction(G4UserEventAction* action);
  void SetUserAction(G4UserStackingAction* action);
  void SetUserAction(G4UserTrackingAction* action);
  void SetUserAction(G4UserSteppingAction* action);
  G4UserEventAction* GetUserEventAction() const { return fUserEventAction; }
  G4UserStackingAction* GetUserStackingAction() const;
  G4UserTrackingAction* GetUserTrackingAction() const;
  G4UserSteppingAction* GetUserSteppingAction() const;

  void SetVerboseLevel(G4int level) { fVerbose = level; }
  G4int GetVerboseLevel() const { return fVerbose; }

private:
  void StackPrimaries(G4Event* event);

  // Created by the constructor and deleted by the destructor, as is the tracking manager.
  G4StackManager* fStack;
  G4TrackingManager* fTracking;
  // Not owned: the destructor leaves it alone.
  G4UserEventAction* fUserEventAction = nullptr;
  // Set while ProcessOneEvent runs and null again when it returns.
  G4Event* fCurrentEvent = nullptr;
  G4int fTrackIDCounter = 0;
  G4int fVerbose = 0;
  G4bool fAbortRequested = false;
};

#endif
