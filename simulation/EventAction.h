#pragma once

#include "G4UserEventAction.hh"

// At the end of every event, copies the detector's hits and all the event's
// trajectories into an EventData of the run's record. An event without the
// detector's hits collection leaves nothing, trajectories included.
class EventAction : public G4UserEventAction
{
public:
  EventAction() = default;

  void EndOfEventAction(const G4Event* event) override;
};
