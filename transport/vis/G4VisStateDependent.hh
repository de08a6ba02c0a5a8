#ifndef G4VisStateDependent_hh
#define G4VisStateDependent_hh

#include "G4VStateDependent.hh"

class G4VisManager;

// Turns changes of application state into the vis manager's run and event
// hooks: Idle to GeomClosed starts a run, GeomClosed to EventProc an event,
// EventProc to GeomClosed ends the event and GeomClosed to Idle the run.
// Drawing never vetoes a change nor lets an error escape into the run.
class G4VisStateDependent : public G4VStateDependent
{
public:
  explicit G4VisStateDependent(G4VisManager* visManager);
  G4bool Notify(G4ApplicationState requestedState) override;

private:
  G4VisManager* fpVisManager;
};

#endif
