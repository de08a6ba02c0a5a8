/*
 * Gives the energy-loss process its step function for electrons and positrons, and draws delta
 * rays from the material tables.
 */
#include "G4eIonisation.hh"

#include "G4EmMaterialTables.hh"
#include "G4Electron.hh"
#include "G4Positron.hh"
#include "G4SystemOfUnits.hh"

G4eIonisation::G4eIonisation(const G4String& processName)
  : G4VEnergyLossProcess(processName, fIonisation)
{
  SetStepFunction(0.2, 1. * mm);
}

G4bool G4eIonisation::IsApplicable(const G4ParticleDefinition& particle)
{
  return &particle == G4Electron::Electron() || &particle == G4Positron::Positron();
}

void G4eIonisation::SampleFinalState(std::size_t couple, G4double kineticEnergy,
                                     const G4ThreeVector& direction, G4EmFinalState& state) const
{
  // The particle goes along because electrons scatter by Moller and positrons by Bhabha, unlike
  // bremsstrahlung, which treats both alike.
  fTables->SampleIonisation(fParticle, couple, kineticEnergy, direction, state);
}
