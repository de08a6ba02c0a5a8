/*
 * Lets the process act on muons of either sign only, sets the step limitation in the constructor,
 * and hands each collision's sampling to the material tables together with the process's own
 * particle.
 */
#include "G4MuIonisation.hh"

#include "G4EmMaterialTables.hh"
#include "G4MuonMinus.hh"
#include "G4MuonPlus.hh"
#include "G4SystemOfUnits.hh"

G4MuIonisation::G4MuIonisation(const G4String& processName)
  : G4VEnergyLossProcess(processName, fIonisation)
{
  SetStepFunction(0.2, 0.1 * mm);
}

G4bool G4MuIonisation::IsApplicable(const G4ParticleDefinition& particle)
{
  return &particle == G4MuonPlus::MuonPlus() || &particle == G4MuonMinus::MuonMinus();
}

void G4MuIonisation::SampleFinalState(std::size_t couple, G4double kineticEnergy,
                                      const G4ThreeVector& direction, G4EmFinalState& state) const
{
  fTables->SampleIonisation(fParticle, couple, kineticEnergy, direction, state);
}
