#ifndef G4eplusAnnihilation_hh
#define G4eplusAnnihilation_hh

#include "G4VEmProcess.hh"

// Positron annihilation with an atomic electron into two photons: in flight
// (Heitler's cross section and spectrum) and, once the positron has
// stopped, at rest into two back-to-back 511 keV photons.
class G4eplusAnnihilation : public G4VEmProcess
{
public:
  explicit G4eplusAnnihilation(const G4String& processName = "annihil");

  G4bool IsApplicable(const G4ParticleDefinition& particle) override;
  G4double CrossSectionPerVolume(std::size_t couple, G4double energy) const override;

  // A stopped positron annihilates at once.
  G4double AtRestGetPhysicalInteractionLength(const G4Track& track,
                                              G4ForceCondition* condition) override;
  G4VParticleChange* AtRestDoIt(const G4Track& track, const G4Step& step) override;

protected:
  void SampleFinalState(std::size_t couple, G4double energy, const G4ThreeVector& direction,
                        G4EmFinalState& state) const override;
};

#endif
