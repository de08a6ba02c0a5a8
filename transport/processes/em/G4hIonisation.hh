#ifndef G4hIonisation_hh
#define G4hIonisation_hh

#include "G4VEnergyLossProcess.hh"

// Ionisation by hadrons and other charged particles heavier than the
// electron (Bethe-Bloch with shell and density corrections, a smooth form at
// low energy): continuous loss with fluctuations, delta rays above the
// electron threshold. Step function 0.2, 0.1 mm.
class G4hIonisation : public G4VEnergyLossProcess
{
public:
  explicit G4hIonisation(const G4String& processName = "hIoni");

  G4bool IsApplicable(const G4ParticleDefinition& particle) override;

protected:
  void SampleFinalState(std::size_t couple, G4double kineticEnergy, const G4ThreeVector& direction,
                        G4EmFinalState& state) const override;
};

#endif
