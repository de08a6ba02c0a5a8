#ifndef G4PhotoElectricEffect_hh
#define G4PhotoElectricEffect_hh

#include "G4VEmProcess.hh"

// Photoelectric absorption: the photon is absorbed by a shell chosen by
// edges and jump factors; the photoelectron always becomes a track, whatever
// the cuts, and the binding energy is left at the point.
class G4PhotoElectricEffect : public G4VEmProcess
{
public:
  explicit G4PhotoElectricEffect(const G4String& processName = "phot");

  G4bool IsApplicable(const G4ParticleDefinition& particle) override;
  G4double CrossSectionPerVolume(std::size_t couple, G4double energy) const override;

protected:
  void SampleFinalState(std::size_t couple, G4double energy, const G4ThreeVector& direction,
                        G4EmFinalState& state) const override;
};

#endif
