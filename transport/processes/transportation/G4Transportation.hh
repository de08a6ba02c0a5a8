#ifndef G4Transportation_hh
#define G4Transportation_hh

#include "G4ThreeVector.hh"
#include "G4TouchableHandle.hh"
#include "G4VProcess.hh"

class G4Navigator;
class G4PropagatorInField;

// Moves a track through the geometry: straight to the next boundary, or
// along its curved path where a magnetic field acts on a charged particle.
// It limits the step at boundaries and, at the end of the step, finds the
// volume the track is in.
class G4Transportation : public G4VProcess
{
public:
  explicit G4Transportation(G4int verbosity = 1);

  G4double AlongStepGetPhysicalInteractionLength(const G4Track& track, G4double previousStepSize,
                                                 G4double currentMinimumStep,
                                                 G4double& proposedSafety,
                                                 G4GPILSelection* selection) override;
  G4VParticleChange* AlongStepDoIt(const G4Track& track, const G4Step& step) override;
  G4double PostStepGetPhysicalInteractionLength(const G4Track& track, G4double previousStepSize,
                                                G4ForceCondition* condition) override;
  G4VParticleChange* PostStepDoIt(const G4Track& track, const G4Step& step) override;
  G4double AtRestGetPhysicalInteractionLength(const G4Track&, G4ForceCondition*) override
  {
    return -1.;
  }
  G4VParticleChange* AtRestDoIt(const G4Track&, const G4Step&) override { return nullptr; }

  void StartTracking(G4Track* track) override;

  // Whether the last step ended on a boundary.
  G4bool IsGeometryLimitedStep() const { return fGeometryLimitedStep; }
  // The volume the track is in after the step; an empty touchable once the
  // track has left the world.
  const G4TouchableHandle& GetNextTouchableHandle() const { return fNextTouchable; }

private:
  G4bool FieldActsOn(const G4Track& track) const;

  G4Navigator* fNavigator = nullptr;
  G4PropagatorInField* fFieldPropagator = nullptr;
  G4ThreeVector fEndPosition;
  G4ThreeVector fEndDirection;
  G4double fEndPathLength = 0.;
  G4bool fGeometryLimitedStep = false;
  G4bool fMovedInField = false;
  G4ThreeVector fSafetyOrigin;
  G4double fSafety = 0.;
  G4TouchableHandle fNextTouchable;
};

#endif
