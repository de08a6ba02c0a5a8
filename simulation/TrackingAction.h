#pragma once

#include "G4UserTrackingAction.hh"

// Gives every track a trajectory, so that each event's tracks can be kept and
// drawn.
class TrackingAction : public G4UserTrackingAction
{
public:
  TrackingAction() = default;

  void PreUserTrackingAction(const G4Track* track) override;
};
