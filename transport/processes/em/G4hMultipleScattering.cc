/*
 * Configures the base class's multiple scattering with a range factor of 0.2.
 */
#include "G4hMultipleScattering.hh"

G4hMultipleScattering::G4hMultipleScattering(const G4String& processName)
  : G4VMultipleScattering(processName)
{
  SetRangeFactor(0.2);
}
