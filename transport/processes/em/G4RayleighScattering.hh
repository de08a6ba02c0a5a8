#ifndef G4RayleighScattering_hh
#define G4RayleighScattering_hh

#include "G4VEmProcess.hh"

// Coherent scattering on whole atoms (form-factor angular distribution): the
// photon changes direction only.
class G4RayleighScattering : public G4VEmProcess
{
public:
  explicit G4RayleighScattering(const G4String& processName = "Rayl");

  G4bool IsApplicable(const G4ParticleDefinition& particle) override;
  G4double CrossSectionPerVolume(std::size_t couple, G4double energy) const override;

protected:
  void SampleFinalState(std::size_t couple, G4double energy, const G4ThreeVector& direction,
                        G4EmFinalState& state) const override;
};

#endif
