#include "G4VDiscreteProcess.hh"

#include <cfloat>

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
  // The distance sampled at the last interaction is used up step by step,
  // in units of the mean free path of the material each step crossed.
  if (previousStepSize < 0. || theNumberOfInteractionLengthLeft <= 0.) {
    ResetNumberOfInteractionLengthLeft();
  }
  else if (previousStepSize > 0.) {
    SubtractNumberOfInteractionLengthLeft(previousStepSize);
    if (theNumberOfInteractionLengthLeft <= 0.) theNumberOfInteractionLengthLeft = 1e-12;
  }
  *condition = NotForced;
  currentInteractionLength = GetMeanFreePath(track, previousStepSize, condition);
  if (currentInteractionLength <= 0.) return DBL_MAX;
  if (currentInteractionLength >= DBL_MAX) return DBL_MAX;
  return theNumberOfInteractionLengthLeft * currentInteractionLength;
}

G4VParticleChange* G4VDiscreteProcess::PostStepDoIt(const G4Track& track, const G4Step&)
{
  // A subclass that acted calls this last, so that a new distance is sampled.
  ClearNumberOfInteractionLengthLeft();
  pParticleChange->Initialize(track);
  return pParticleChange;
}
