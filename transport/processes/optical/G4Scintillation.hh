#ifndef G4Scintillation_hh
#define G4Scintillation_hh

#include <vector>

#include "G4OpticalSecondary.hh"
#include "G4ScintillationModel.hh"
#include "G4VRestDiscreteProcess.hh"

// Scintillation light ("Scintillation", electromagnetic subtype 22): after
// every step that deposited energy in a scintillating material, photons in
// proportion to the deposit, spread along the step and delayed by the
// emission time of their component. The photons count against the
// per-event optical photon budget.
class G4Scintillation : public G4VRestDiscreteProcess
{
public:
  explicit G4Scintillation(const G4String& name = "Scintillation",
                           G4ProcessType type = fElectromagnetic);

  G4bool IsApplicable(const G4ParticleDefinition& particle) override;

  G4double PostStepGetPhysicalInteractionLength(const G4Track& track, G4double previousStepSize,
                                                G4ForceCondition* condition) override;
  G4VParticleChange* PostStepDoIt(const G4Track& track, const G4Step& step) override;
  G4double AtRestGetPhysicalInteractionLength(const G4Track& track,
                                              G4ForceCondition* condition) override;
  G4VParticleChange* AtRestDoIt(const G4Track& track, const G4Step& step) override;

protected:
  G4double GetMeanFreePath(const G4Track& track, G4double previousStepSize,
                           G4ForceCondition* condition) override;
  G4double GetMeanLifeTime(const G4Track& track, G4ForceCondition* condition) override;

private:
  G4ScintillationModel fModel;
  std::vector<G4OpticalSecondary> fPhotons;
};

#endif
