#ifndef G4MuMultipleScattering_hh
#define G4MuMultipleScattering_hh

#include "G4VMultipleScattering.hh"

// Multiple scattering of muons: as for hadrons, range factor 0.2.
class G4MuMultipleScattering : public G4VMultipleScattering
{
public:
  explicit G4MuMultipleScattering(const G4String& processName = "msc");

  G4bool IsApplicable(const G4ParticleDefinition& particle) override;
};

#endif
