#ifndef G4VContinuousDiscreteProcess_hh
#define G4VContinuousDiscreteProcess_hh

#include "G4VDiscreteProcess.hh"

// A process that acts along the whole step (continuous energy loss, multiple
// scattering) and may also act at its end.
class G4VContinuousDiscreteProcess : public G4VDiscreteProcess
{
public:
  explicit G4VContinuousDiscreteProcess(const G4String& name, G4ProcessType type = fNotDefined);

  G4double AlongStepGetPhysicalInteractionLength(const G4Track& track, G4double previousStepSize,
                                                 G4double currentMinimumStep,
                                                 G4double& proposedSafety,
                                                 G4GPILSelection* selection) override;
  G4VParticleChange* AlongStepDoIt(const G4Track& track, const G4Step& step) override;

protected:
  // The longest step over which the continuous action stays accurate.
  virtual G4double GetContinuousStepLimit(const G4Track& track, G4double previousStepSize,
                                          G4double currentMinimumStep,
                                          G4double& currentSafety) = 0;

  G4GPILSelection valueGPILSelection = CandidateForSelection;
};

#endif
