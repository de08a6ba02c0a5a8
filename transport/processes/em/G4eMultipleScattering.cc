/*
 * Fixes the range factor for electrons and positrons; stepping stays with the base class.
 */
#include "G4eMultipleScattering.hh"

#include "G4Electron.hh"
#include "G4Positron.hh"

G4eMultipleScattering::G4eMultipleScattering(const G4String& processName)
  : G4VMultipleScattering(processName)
{
  // A 10 mm range gives 0.4 mm.
  SetRangeFactor(0.04);
}

G4bool G4eMultipleScattering::IsApplicable(const G4ParticleDefinition& particle)
{
  return &particle == G4Electron::Electron() || &particle == G4Positron::Positron();
}
