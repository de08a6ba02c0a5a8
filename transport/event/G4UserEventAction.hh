/*
 * Gives user code a hook before an event's primaries are stacked and another after its hits are
 * closed; both do nothing by default.
 */
#ifndef G4UserEventAction_hh
#define G4UserEventAction_hh

class G4Event;
class G4EventManager;

class G4UserEventAction
{
public:
  G4UserEventAction() = default;
  virtual ~G4UserEventAction() = default;

  virtual void SetEventManager(G4EventManager* manager) { fpEventManager = manager; }
  virtual void BeginOfEventAction(const G4Event*) {}
  virtual void EndOfEventAction(const G4Event*) {}

protected:
  G4EventManager* fpEventManager = nullptr;
};

#endif
