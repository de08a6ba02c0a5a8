/*
 * Multiple scattering limited to the two muon charges, with the range factor fixed in the
 * constructor and the rest inherited.
 */
#include "G4MuMultipleScattering.hh"

#include "G4MuonMinus.hh"
#include "G4MuonPlus.hh"

G4MuMultipleScattering::G4MuMultipleScattering(const G4String& processName)
  : G4VMultipleScattering(processName)
{
  SetRangeFactor(0.2);
}

G4bool G4MuMultipleScattering::IsApplicable(const G4ParticleDefinition& particle)
{
  return &particle == G4MuonPlus::MuonPlus() || &particle == G4MuonMinus::MuonMinus();
}
