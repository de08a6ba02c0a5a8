/*
 * Declares the bases for processes that act on stopped tracks, either in addition to acting in
 * flight or exclusively. A subclass supplies GetMeanLifeTime, and the first kind also needs
 * GetMeanFreePath; sampling and resetting are done here.
 */
#ifndef G4VRestDiscreteProcess_hh
#define G4VRestDiscreteProcess_hh

#include "G4VDiscreteProcess.hh"

// A process that acts at points in flight and also on stopped tracks (decay,
// annihilation): GetMeanLifeTime gives the time scale at rest.
class G4VRestDiscreteProcess : public G4VDiscreteProcess
{
public:
  explicit G4VRestDiscreteProcess(const G4String& name, G4ProcessType type = fNotDefined);

  G4double AtRestGetPhysicalInteractionLength(const G4Track& track,
                                              G4ForceCondition* condition) override;
  G4VParticleChange* AtRestDoIt(const G4Track& track, const G4Step& step) override;

protected:
  // Zero or less makes the interaction immediate and DBL_MAX rules it out. The condition arrives
  // as NotForced and may be changed here.
  virtual G4double GetMeanLifeTime(const G4Track& track, G4ForceCondition* condition) = 0;
};

// A process that acts only on stopped tracks.
class G4VRestProcess : public G4VProcess
{
public:
  explicit G4VRestProcess(const G4String& name, G4ProcessType type = fNotDefined);

  G4double AtRestGetPhysicalInteractionLength(const G4Track& track,
                                              G4ForceCondition* condition) override;
  G4VParticleChange* AtRestDoIt(const G4Track& track, const G4Step& step) override;
  // The negative length tells the stepping manager that the process has no say in flight.
  G4double PostStepGetPhysicalInteractionLength(const G4Track&, G4double, G4ForceCondition*) override
  {
    return -1.;
  }
  G4double AlongStepGetPhysicalInteractionLength(const G4Track&, G4double, G4double, G4double&,
                                                 G4GPILSelection*) override
  {
    return -1.;
  }
  // No proposal exists for this stage, so the null result must not be dereferenced.
  G4VParticleChange* PostStepDoIt(const G4Track&, const G4Step&) override { return nullptr; }
  G4VParticleChange* AlongStepDoIt(const G4Track&, const G4Step&) override { return nullptr; }

protected:
  // Follows the same conventions as the method of this name in G4VRestDiscreteProcess, but is
  // declared anew because the two classes share only G4VProcess.
  virtual G4double GetMeanLifeTime(const G4Track& track, G4ForceCondition* condition) = 0;
};

#endif
