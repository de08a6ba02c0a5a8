#ifndef G4MuIonisation_hh
#define G4MuIonisation_hh

#include "G4VEnergyLossProcess.hh"

// Ionisation by positive and negative muons (Bethe-Bloch for a spin-1/2
// particle); radiative losses of muons matter only far above the energies
// this kernel serves. Step function 0.2, 0.1 mm.
class G4MuIonisation : public G4VEnergyLossProcess
{
public:
  explicit G4MuIonisation(const G4String& processName = "muIoni");

  G4bool IsApplicable(const G4ParticleDefinition& particle) override;

protected:
  void SampleFinalState(std::size_t couple, G4double kineticEnergy, const G4ThreeVector& direction,
                        G4EmFinalState& state) const override;
};

#endif
