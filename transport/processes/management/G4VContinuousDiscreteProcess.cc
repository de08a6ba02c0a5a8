/*
 * Adds the along-step stage to a discrete process. The subclass supplies the limit through
 * GetContinuousStepLimit, while the default action proposes no change.
 */
#include "G4VContinuousDiscreteProcess.hh"

#include "G4Track.hh"

G4VContinuousDiscreteProcess::G4VContinuousDiscreteProcess(const G4String& name,
                                                           G4ProcessType type)
  : G4VDiscreteProcess(name, type)
{
  // The G4VDiscreteProcess constructor has already run and switched this stage off, so it must be
  // switched on again here.
  enableAlongStepDoIt = true;
}

G4double G4VContinuousDiscreteProcess::AlongStepGetPhysicalInteractionLength(
  const G4Track& track, G4double previousStepSize, G4double currentMinimumStep,
  G4double& proposedSafety, G4GPILSelection* selection)
{
  *selection = valueGPILSelection;
  return GetContinuousStepLimit(track, previousStepSize, currentMinimumStep, proposedSafety);
}

G4VParticleChange* G4VContinuousDiscreteProcess::AlongStepDoIt(const G4Track& track, const G4Step&)
{
  pParticleChange->Initialize(track);
  return pParticleChange;
}
