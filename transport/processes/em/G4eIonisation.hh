#ifndef G4eIonisation_hh
#define G4eIonisation_hh

#include "G4VEnergyLossProcess.hh"

// Ionisation by electrons and positrons: the restricted collision and
// radiative losses below the thresholds along the step, Moller or Bhabha
// delta rays above the electron threshold at points. Step function 0.2,
// 1 mm.
class G4eIonisation : public G4VEnergyLossProcess
{
public:
  explicit G4eIonisation(const G4String& processName = "eIoni");

  G4bool IsApplicable(const G4ParticleDefinition& particle) override;

protected:
  void SampleFinalState(std::size_t couple, G4double kineticEnergy, const G4ThreeVector& direction,
                        G4EmFinalState& state) const override;
};

#endif
