/*
 * Limits the energy-loss process to electrons and positrons and leaves the sampling of each photon
 * emission to the material tables, which write the outcome into the caller's state.
 */
#include "G4eBremsstrahlung.hh"

#include "G4EmMaterialTables.hh"
#include "G4Electron.hh"
#include "G4Positron.hh"

G4eBremsstrahlung::G4eBremsstrahlung(const G4String& processName)
  : G4VEnergyLossProcess(processName, fBremsstrahlung)
{}

G4bool G4eBremsstrahlung::IsApplicable(const G4ParticleDefinition& particle)
{
  // Definitions are compared by address, so a muon is refused.
  return &particle == G4Electron::Electron() || &particle == G4Positron::Positron();
}

void G4eBremsstrahlung::SampleFinalState(std::size_t couple, G4double kineticEnergy,
                                         const G4ThreeVector& direction,
                                         G4EmFinalState& state) const
{
  fTables->SampleBremsstrahlung(couple, kineticEnergy, direction, state);
}
