#ifndef G4GammaConversion_hh
#define G4GammaConversion_hh

#include "G4VEmProcess.hh"

// Pair production in the field of nuclei and atomic electrons (Bethe-Heitler
// with screening); electron and positron always become tracks, whatever the
// cuts.
class G4GammaConversion : public G4VEmProcess
{
public:
  explicit G4GammaConversion(const G4String& processName = "conv");

  G4bool IsApplicable(const G4ParticleDefinition& particle) override;
  G4double CrossSectionPerVolume(std::size_t couple, G4double energy) const override;

protected:
  void SampleFinalState(std::size_t couple, G4double energy, const G4ThreeVector& direction,
                        G4EmFinalState& state) const override;
};

#endif
