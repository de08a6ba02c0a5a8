/*
 * Limits the step of a process that acts at points, and resets its sampled distance once it has
 * acted.
 */
#include "G4VDiscreteProcess.hh"

#include "G4Track.hh"

G4VDiscreteProcess::G4VDiscreteProcess(const G4String& name, G4ProcessType type)
  : G4VProcess(name, type)
{
  enableAtRestDoIt = false;
  enableAlongStepDoIt = false;
}

G4double G4VDiscreteProcess::PostStepGetPhysicalInteractionLength(const G4Track& track,
                                                                  G4double previousStepSize,
                                                                  G4ForceCondition* condition)
{
  // This must run before StepToInteraction, which overwrites the mean free path of the step just
  // made. With 2 lengths left, 5 mm at 10 mm leaves 1.5; a new path of 4 mm then gives 6 mm.
  UseUpInteractionLengths(previousStepSize);
  *condition = NotForced;
  return StepToInteraction(GetMeanFreePath(track, previousStepSize, condition));
}

G4VParticleChange* G4VDiscreteProcess::PostStepDoIt(const G4Track& track, const G4Step&)
{
  // A subclass that acted calls this last, so that a new distance is sampled.
  ClearNumberOfInteractionLengthLeft();
  pParticleChange->Initialize(track);
  return pParticleChange;
}
