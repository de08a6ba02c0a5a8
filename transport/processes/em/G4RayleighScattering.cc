/*
 * Connects coherent scattering to the process interface: cross sections and final states both come
 * from the material tables behind fTables, looked up by couple index, so those tables must be set
 * before either call.
 */
#include "G4RayleighScattering.hh"

#include "G4EmMaterialTables.hh"
#include "G4Gamma.hh"

G4RayleighScattering::G4RayleighScattering(const G4String& processName)
  : G4VEmProcess(processName, fRayleigh)
{}

G4bool G4RayleighScattering::IsApplicable(const G4ParticleDefinition& particle)
{
  // Geant4 keeps one definition object per particle type, so comparing addresses is enough.
  return &particle == G4Gamma::Gamma();
}

G4double G4RayleighScattering::CrossSectionPerVolume(std::size_t couple, G4double energy) const
{
  return fTables->GetPhotonCrossSection(fRayleigh, couple, energy);
}

void G4RayleighScattering::SampleFinalState(std::size_t couple, G4double energy,
                                            const G4ThreeVector& direction,
                                            G4EmFinalState& state) const
{
  fTables->SamplePhoton(fRayleigh, couple, energy, direction, state);
}
