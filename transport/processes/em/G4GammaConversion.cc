/*
 * Ties photon conversion to the shared tables: the cross section and the sampled final state are
 * both asked of fTables under the same fGammaConversion key, so they describe the same
 * interaction.
 */
#include "G4GammaConversion.hh"

#include "G4EmMaterialTables.hh"
#include "G4Gamma.hh"

G4GammaConversion::G4GammaConversion(const G4String& processName)
  : G4VEmProcess(processName, fGammaConversion)
{}

G4bool G4GammaConversion::IsApplicable(const G4ParticleDefinition& particle)
{
  // Each particle type has a single definition object, so comparing addresses is enough.
  return &particle == G4Gamma::Gamma();
}

G4double G4GammaConversion::CrossSectionPerVolume(std::size_t couple, G4double energy) const
{
  return fTables->GetPhotonCrossSection(fGammaConversion, couple, energy);
}

void G4GammaConversion::SampleFinalState(std::size_t couple, G4double energy,
                                         const G4ThreeVector& direction,
                                         G4EmFinalState& state) const
{
  fTables->SamplePhoton(fGammaConversion, couple, energy, direction, state);
}
