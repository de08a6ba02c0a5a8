#ifndef G4eBremsstrahlung_hh
#define G4eBremsstrahlung_hh

#include "G4VEnergyLossProcess.hh"

// Bremsstrahlung of electrons and positrons: photons above the gamma
// threshold at points (photons below it are part of the continuous loss
// that ionisation carries).
class G4eBremsstrahlung : public G4VEnergyLossProcess
{
public:
  explicit G4eBremsstrahlung(const G4String& processName = "eBrem");

  G4bool IsApplicable(const G4ParticleDefinition& particle) override;

protected:
  void SampleFinalState(std::size_t couple, G4double kineticEnergy, const G4ThreeVector& direction,
                        G4EmFinalState& state) const override;
};

#endif
