#ifndef G4Run_hh
#define G4Run_hh

#include "G4String.hh"
#include "G4Types.hh"

class G4Event;

// One run: a number of events with the same geometry and physics.
class G4Run
{
public:
  G4Run() = default;
  virtual ~G4Run() = default;

  G4int GetRunID() const { return fRunID; }
  void SetRunID(G4int id) { fRunID = id; }
  G4int GetNumberOfEvent() const { return fEvents; }
  G4int GetNumberOfEventToBeProcessed() const { return fEventsToBeProcessed; }
  void SetNumberOfEventToBeProcessed(G4int n) { fEventsToBeProcessed = n; }

  // Called at the end of every event; a subclass may collect from it.
  virtual void RecordEvent(const G4Event*) { ++fEvents; }
  virtual void Merge(const G4Run*) {}

private:
  G4int fRunID = 0;
  G4int fEvents = 0;
  G4int fEventsToBeProcessed = 0;
};

#endif
