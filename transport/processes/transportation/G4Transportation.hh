#ifndef G4Transportation_hh
#define G4Transportation_hh

#include "G4ThreeVector.hh"
#include "G4TouchableHandle.hh"
#include "G4VProcess.hh"
#include "G4VStateDependent.hh"

class G4Navigator;
class G4VPhysicalVolume;
class G4PropagatorInField;

// Moves a track through the geometry: straight to the next boundary, or
// along its curved path where a magnetic field acts on a charged particle.
// It limits the step at boundaries and, at the end of the step, finds the
// volume the track is in.
//
// The safety it proposes to the other processes (multiple scattering limits
// its steps and its lateral displacement by it) is the distance to the
// nearest change of material, not to the nearest face of a dose-grid cell:
// such faces end steps so that deposits are scored per cell, but the physics
// must go on as in one block of the material. A step whose end point the
// scattering then moves into another cell is relocated there.
//
// A charged particle whose curved path the propagator cannot finish within
// its budget of field sub-steps is looping (a tight spiral in a strong
// field). After a few such steps in a row it is killed, so that one event can
// never run forever; the energy it carried is not deposited but tallied here
// as killed, so an event's energy balance stays whole. The first looper in a
// run that carries more than the warning energy is reported.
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

  // Loopers killed since the process was made, and the kinetic energy they
  // carried; a caller that balances energy per event takes differences.
  G4int GetNumberOfLoopersKilled() const { return fLoopersKilled; }
  G4double GetSumEnergyKilled() const { return fSumEnergyKilled; }
  G4double GetMaxEnergyKilled() const { return fMaxEnergyKilled; }

  // Looping steps in a row after which a track is killed (at least 1).
  void SetThresholdTrials(G4int trials) { fThresholdTrials = trials > 0 ? trials : 1; }
  // Killing a looper above this energy is reported, once per run.
  void SetThresholdWarningEnergy(G4double energy) { fThresholdWarningEnergy = energy; }

  // Whether the last step ended on a boundary.
  G4bool IsGeometryLimitedStep() const { return fGeometryLimitedStep; }
  // The volume the track is in after the step; an empty touchable once the
  // track has left the world.
  const G4TouchableHandle& GetNextTouchableHandle() const { return fNextTouchable; }

private:
  // Lets the warning about an energetic looper be given again in each run.
  class RunWatcher : public G4VStateDependent
  {
  public:
    explicit RunWatcher(G4Transportation& owner) : fOwner(owner) {}
    G4bool Notify(G4ApplicationState requestedState) override;

  private:
    G4Transportation& fOwner;
  };

  void InitializeChange(const G4Track& track);
  G4bool FieldActsOn(const G4Track& track);
  G4bool FieldActsIn(const G4Track& track) const;
  void KillLooper(const G4Track& track);
  // Whether the touchable found after the step lies outside the world;
  // asked right after the search that found it.
  G4bool LeftTheWorld() const;

  G4Navigator* fNavigator = nullptr;
  G4PropagatorInField* fFieldPropagator = nullptr;
  G4ThreeVector fEndPosition;
  // Read only after a step in a field.
  G4ThreeVector fEndDirection;
  G4double fEndPathLength = 0.;
  G4bool fGeometryLimitedStep = false;
  G4bool fMovedInField = false;
  G4ThreeVector fSafetyOrigin;
  G4double fSafety = 0.;
  // What is proposed to the other processes as the safety: the distance, from
  // fSafetyOrigin, to the nearest place where the material may change. In a
  // grid of cells it reaches past the faces of cells that share a material,
  // which end the step but are no interface for the physics.
  G4double fMaterialSafety = 0.;
  // The width of the layers of cells of the same material around the grid
  // cell the step starts in, when the step's limit asked for it and the
  // cell holds no volumes (else -1): a displacement along the face the step
  // ends on may go as far.
  G4double fCellMargin = -1.;
  G4TouchableHandle fNextTouchable;
  // The volume FieldActsOn last answered for in this track, and its answer.
  const G4VPhysicalVolume* fFieldVolume = nullptr;
  G4bool fFieldActs = false;

  G4bool fLooping = false;
  G4int fLoopingSteps = 0;
  G4int fThresholdTrials = 10;
  G4double fThresholdWarningEnergy;
  G4bool fWarnedThisRun = false;
  G4int fLoopersKilled = 0;
  G4double fSumEnergyKilled = 0.;
  G4double fMaxEnergyKilled = 0.;
  RunWatcher fRunWatcher{*this};
};

#endif
