#ifndef G4VEnergyLossProcess_hh
#define G4VEnergyLossProcess_hh

#include "G4EmChargedParticle.hh"
#include "G4EmProcessSubType.hh"
#include "G4EmSecondary.hh"
#include "G4EmUtility.hh"
#include "G4VContinuousDiscreteProcess.hh"

class G4EmMaterialTables;

// Energy loss of a charged particle: ionisation and bremsstrahlung. Losses
// to secondaries below the production thresholds are continuous; above them
// the process makes a delta ray or a photon at a point.
//
// The ionisation process of a particle carries the whole continuous loss of
// the particle (restricted collision and radiative, from the shared tables):
// it limits the step with the step function, at most
//   alpha R + rho (1 - alpha) (2 - rho / R)
// for a range R above the final range rho (the whole range below it), and
// takes the loss over the step, with fluctuations, from the range table.
// A particle left below 1 keV deposits its energy and stops. Other energy
// loss processes (bremsstrahlung) act at points only.
//
// Discrete interactions use the largest cross section over the step and
// are accepted at its end with the ratio of the cross section there.
class G4VEnergyLossProcess : public G4VContinuousDiscreteProcess
{
public:
  G4VEnergyLossProcess(const G4String& name, G4EmProcessSubType subType);
  ~G4VEnergyLossProcess() override;

  G4bool IsApplicable(const G4ParticleDefinition& particle) override;
  void BuildPhysicsTable(const G4ParticleDefinition& particle) override;
  void StartTracking(G4Track* track) override;

  G4double AlongStepGetPhysicalInteractionLength(const G4Track& track, G4double previousStepSize,
                                                 G4double currentMinimumStep,
                                                 G4double& proposedSafety,
                                                 G4GPILSelection* selection) override;
  G4VParticleChange* AlongStepDoIt(const G4Track& track, const G4Step& step) override;
  G4VParticleChange* PostStepDoIt(const G4Track& track, const G4Step& step) override;

  // Step function: the fraction of the residual range a step may take far
  // from the end of the track, and the residual range below which the
  // particle may run out in one step. A fraction outside (0, 1] or a range
  // that is not positive leaves the value as it was.
  void SetStepFunction(G4double rangeFraction, G4double finalRange);
  G4double GetStepRangeFraction() const { return fStepRangeFraction; }
  G4double GetFinalStepRange() const { return fFinalStepRange; }
  void SetLossFluctuations(G4bool value) { fFluctuations = value; }
  G4bool LossFluctuationsActivated() const { return fFluctuations; }
  G4bool IsIonisationProcess() const { return fIsIonisation; }

protected:
  G4double GetMeanFreePath(const G4Track& track, G4double previousStepSize,
                           G4ForceCondition* condition) override;
  G4double GetContinuousStepLimit(const G4Track& track, G4double previousStepSize,
                                  G4double currentMinimumStep, G4double& currentSafety) override;
  // Samples a delta ray or photon above the threshold.
  virtual void SampleFinalState(std::size_t couple, G4double kineticEnergy,
                                const G4ThreeVector& direction, G4EmFinalState& state) const = 0;

  G4EmProcessSubType SubType() const
  {
    return static_cast<G4EmProcessSubType>(GetProcessSubType());
  }

  const G4EmMaterialTables* fTables = nullptr;
  G4EmChargedParticle fParticle;
  // The PDG code fParticle was worked out for.
  G4int fParticleCode = 0;
  G4EmFinalState fFinalState;

private:
  G4bool fIsIonisation;
  G4bool fFluctuations = true;
  G4double fStepRangeFraction = 0.2;
  G4double fFinalStepRange = 0.1 * CLHEP::mm;
  G4EmUtility::PeakedCrossSection fPeak;
  G4double fPreStepCrossSection = 0.;
  // From the along-step limit to the along-step action of the same step.
  G4double fRange = 0.;
};

#endif
