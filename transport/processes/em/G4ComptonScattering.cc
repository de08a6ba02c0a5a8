/*
 * Connects photon incoherent scattering to the generic process interface: the cross section and
 * the final state are both forwarded to fTables under the same process key, so fTables must be set
 * before either is asked for.
 */
#include "G4ComptonScattering.hh"

#include "G4EmMaterialTables.hh"
#include "G4Gamma.hh"

G4ComptonScattering::G4ComptonScattering(const G4String& processName)
  : G4VEmProcess(processName, fComptonScattering)
{}

G4bool G4ComptonScattering::IsApplicable(const G4ParticleDefinition& particle)
{
  // Compares addresses, so only the one shared gamma definition matches.
  return &particle == G4Gamma::Gamma();
}

G4double G4ComptonScattering::CrossSectionPerVolume(std::size_t couple, G4double energy) const
{
  return fTables->GetPhotonCrossSection(fComptonScattering, couple, energy);
}

void G4ComptonScattering::SampleFinalState(std::size_t couple, G4double energy,
                                           const G4ThreeVector& direction,
                                           G4EmFinalState& state) const
{
  fTables->SamplePhoton(fComptonScattering, couple, energy, direction, state);
}
