#ifndef G4ComptonScattering_hh
#define G4ComptonScattering_hh

#include "G4VEmProcess.hh"

// Incoherent scattering on atomic electrons (Klein-Nishina with the
// incoherent scattering function); the recoil electron always becomes a
// track, whatever the cuts.
class G4ComptonScattering : public G4VEmProcess
{
public:
  explicit G4ComptonScattering(const G4String& processName = "compt");

  G4bool IsApplicable(const G4ParticleDefinition& particle) override;
  G4double CrossSectionPerVolume(std::size_t couple, G4double energy) const override;

protected:
  void SampleFinalState(std::size_t couple, G4double energy, const G4ThreeVector& direction,
                        G4EmFinalState& state) const override;
};

#endif
