/*
 * Connects positron annihilation to the process framework along two paths. In flight, the cross
 * section and the photons come from the shared tables through fTables; at rest, the process asks
 * for no delay and fetches the tables from the manager itself. Both paths describe the outcome in
 * a G4EmFinalState, which the at-rest path copies into the particle change here.
 */
#include "G4eplusAnnihilation.hh"

#include "G4EmMaterialTables.hh"
#include "G4EmTablesManager.hh"
#include "G4Positron.hh"
#include "G4Track.hh"

G4eplusAnnihilation::G4eplusAnnihilation(const G4String& processName)
  : G4VEmProcess(processName, fAnnihilation)
{
  enableAtRestDoIt = true;
}

G4bool G4eplusAnnihilation::IsApplicable(const G4ParticleDefinition& particle)
{
  return &particle == G4Positron::Positron();
}

G4double G4eplusAnnihilation::CrossSectionPerVolume(std::size_t couple, G4double energy) const
{
  return fTables->GetCrossSection(fAnnihilation, fParticle, couple, energy);
}

void G4eplusAnnihilation::SampleFinalState(std::size_t, G4double energy,
                                           const G4ThreeVector& direction,
                                           G4EmFinalState& state) const
{
  fTables->SampleAnnihilation(energy, direction, state);
}

G4double G4eplusAnnihilation::AtRestGetPhysicalInteractionLength(const G4Track&,
                                                                 G4ForceCondition* condition)
{
  *condition = NotForced;
  // Zero is the shortest possible wait, so no competing at-rest process can come earlier.
  return 0.;
}

G4VParticleChange* G4eplusAnnihilation::AtRestDoIt(const G4Track& track, const G4Step&)
{
  // Must precede Fill, since initialising from the track would overwrite the sampled outcome.
  aParticleChange.Initialize(track);
  // The tables need not exist for this: the final state is fixed.
  G4EmTablesManager::Instance()->GetTables().SampleAnnihilationAtRest(fFinalState);
  G4EmUtility::Fill(aParticleChange, fFinalState);
  return &aParticleChange;
}
