/*
 * Sets up ionisation energy loss for nuclei, using the same step function and table call as
 * G4hIonisation; fParticle tells the tables which ion it is.
 */
#include "G4ionIonisation.hh"

#include "G4EmMaterialTables.hh"
#include "G4ParticleDefinition.hh"
#include "G4SystemOfUnits.hh"

G4ionIonisation::G4ionIonisation(const G4String& processName)
  : G4VEnergyLossProcess(processName, fIonisation)
{
  SetStepFunction(0.2, 0.1 * mm);
}

G4bool G4ionIonisation::IsApplicable(const G4ParticleDefinition& particle)
{
  // The type test leaves out the plain proton, which Geant4 classes as a baryon.
  return particle.GetPDGCharge() != 0. && !particle.IsShortLived() &&
         particle.GetParticleType() == "nucleus";
}

void G4ionIonisation::SampleFinalState(std::size_t couple, G4double kineticEnergy,
                                       const G4ThreeVector& direction, G4EmFinalState& state) const
{
  fTables->SampleIonisation(fParticle, couple, kineticEnergy, direction, state);
}
