/*
 * Gives users hooks around the tracking of a track; both do nothing unless overridden, so a
 * subclass implements just the one it needs.
 */
#ifndef G4UserTrackingAction_hh
#define G4UserTrackingAction_hh

class G4Track;
class G4TrackingManager;

// Called before a track's first step and after its last.
class G4UserTrackingAction
{
public:
  G4UserTrackingAction() = default;
  virtual ~G4UserTrackingAction() = default;

  virtual void SetTrackingManagerPointer(G4TrackingManager* manager) { fpTrackingManager = manager; }
  virtual void PreUserTrackingAction(const G4Track*) {}
  virtual void PostUserTrackingAction(const G4Track*) {}

protected:
  // Null until SetTrackingManagerPointer is called.
  G4TrackingManager* fpTrackingManager = nullptr;
};

#endif
