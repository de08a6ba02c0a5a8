#ifndef G4hMultipleScattering_hh
#define G4hMultipleScattering_hh

#include "G4VMultipleScattering.hh"

// Multiple scattering of hadrons and ions: Gaussian projected angles whose
// variance is the differential Moliere scattering power integrated over the
// step (G4ScatteringPower), range factor 0.2.
class G4hMultipleScattering : public G4VMultipleScattering
{
public:
  explicit G4hMultipleScattering(const G4String& processName = "msc");
};

#endif
