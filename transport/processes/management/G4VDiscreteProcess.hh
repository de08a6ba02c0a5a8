#ifndef G4VDiscreteProcess_hh
#define G4VDiscreteProcess_hh

#include <cfloat>

#include "G4VProcess.hh"

// A process that acts at points: it limits the step by a sampled number of
// mean free paths, GetMeanFreePath giving the current one.
class G4VDiscreteProcess : public G4VProcess
{
public:
  explicit G4VDiscreteProcess(const G4String& name, G4ProcessType type = fNotDefined);

  G4double PostStepGetPhysicalInteractionLength(const G4Track& track, G4double previousStepSize,
                                                G4ForceCondition* condition) override;
  G4VParticleChange* PostStepDoIt(const G4Track& track, const G4Step& step) override;

  G4double AlongStepGetPhysicalInteractionLength(const G4Track&, G4double, G4double, G4double&,
                                                 G4GPILSelection*) override
  {
    return -1.;
  }
  G4double AtRestGetPhysicalInteractionLength(const G4Track&, G4ForceCondition*) override
  {
    return -1.;
  }
  G4VParticleChange* AlongStepDoIt(const G4Track&, const G4Step&) override { return nullptr; }
  G4VParticleChange* AtRestDoIt(const G4Track&, const G4Step&) override { return nullptr; }

protected:
  // Mean free path in the track's current material; DBL_MAX where it never acts.
  virtual G4double GetMeanFreePath(const G4Track& track, G4double previousStepSize,
                                   G4ForceCondition* condition) = 0;

  // The two halves of the step limit, for a subclass that finds its mean
  // free path without the virtual call. The distance sampled at the last
  // interaction is used up step by step, in units of the mean free path of
  // the material each step crossed.
  void UseUpInteractionLengths(G4double previousStepSize)
  {
    if (previousStepSize < 0. || theNumberOfInteractionLengthLeft <= 0.) {
      ResetNumberOfInteractionLengthLeft();
    }
    else if (previousStepSize > 0.) {
      SubtractNumberOfInteractionLengthLeft(previousStepSize);
      if (theNumberOfInteractionLengthLeft <= 0.) theNumberOfInteractionLengthLeft = 1e-12;
    }
  }
  // The distance to the next interaction at this mean free path.
  G4double StepToInteraction(G4double meanFreePath)
  {
    currentInteractionLength = meanFreePath;
    if (meanFreePath <= 0. || meanFreePath >= DBL_MAX) return DBL_MAX;
    return theNumberOfInteractionLengthLeft * meanFreePath;
  }
};

#endif
