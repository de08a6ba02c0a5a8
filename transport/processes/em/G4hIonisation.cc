/*
 * Sets up ionisation energy loss for charged particles heavier than 1 MeV and passes the sampling
 * of final states to the tables.
 */
#include "G4hIonisation.hh"

#include "G4EmMaterialTables.hh"
#include "G4ParticleDefinition.hh"
#include "G4SystemOfUnits.hh"

G4hIonisation::G4hIonisation(const G4String& processName)
  : G4VEnergyLossProcess(processName, fIonisation)
{
  SetStepFunction(0.2, 0.1 * mm);
}

G4bool G4hIonisation::IsApplicable(const G4ParticleDefinition& particle)
{
  // The mass cut drops electrons and positrons (0.511 MeV) but keeps muons; long-lived charged
  // nuclei pass as well.
  return particle.GetPDGCharge() != 0. && particle.GetPDGMass() > 1. * MeV &&
         !particle.IsShortLived();
}

void G4hIonisation::SampleFinalState(std::size_t couple, G4double kineticEnergy,
                                     const G4ThreeVector& direction, G4EmFinalState& state) const
{
  fTables->SampleIonisation(fParticle, couple, kineticEnergy, direction, state);
}
