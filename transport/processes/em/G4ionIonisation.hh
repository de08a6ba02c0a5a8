#ifndef G4ionIonisation_hh
#define G4ionIonisation_hh

#include "G4VEnergyLossProcess.hh"

// Ionisation by light and heavy ions: as for hadrons, with the effective
// charge of the ion at its speed. Step function 0.2, 0.1 mm.
class G4ionIonisation : public G4VEnergyLossProcess
{
public:
  explicit G4ionIonisation(const G4String& processName = "ionIoni");

  G4bool IsApplicable(const G4ParticleDefinition& particle) override;

protected:
  void SampleFinalState(std::size_t couple, G4double kineticEnergy, const G4ThreeVector& direction,
                        G4EmFinalState& state) const override;
};

#endif
