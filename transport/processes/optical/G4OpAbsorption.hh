#ifndef G4OpAbsorption_hh
#define G4OpAbsorption_hh

#include "G4VDiscreteProcess.hh"

// Bulk absorption of optical photons ("OpAbsorption", optical subtype 31):
// the mean free path is the material's ABSLENGTH at the photon's energy
// (linear between its points); a material without it does not absorb. The
// photon is killed and leaves no energy behind, as a photon's energy is not
// part of the ionisation the detector records.
class G4OpAbsorption : public G4VDiscreteProcess
{
public:
  explicit G4OpAbsorption(const G4String& name = "OpAbsorption", G4ProcessType type = fOptical);

  G4bool IsApplicable(const G4ParticleDefinition& particle) override;
  G4VParticleChange* PostStepDoIt(const G4Track& track, const G4Step& step) override;

protected:
  G4double GetMeanFreePath(const G4Track& track, G4double previousStepSize,
                           G4ForceCondition* condition) override;

private:
  size_t fBin = 0;  // look-up hint: photons of a track keep their energy
};

#endif
