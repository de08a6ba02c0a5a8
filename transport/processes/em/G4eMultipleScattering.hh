#ifndef G4eMultipleScattering_hh
#define G4eMultipleScattering_hh

#include "G4VMultipleScattering.hh"

// Multiple scattering of electrons and positrons: Wentzel-type angular
// distribution with the Goudsmit-Saunderson mean, range factor 0.04.
class G4eMultipleScattering : public G4VMultipleScattering
{
public:
  explicit G4eMultipleScattering(const G4String& processName = "msc");

  G4bool IsApplicable(const G4ParticleDefinition& particle) override;
};

#endif
