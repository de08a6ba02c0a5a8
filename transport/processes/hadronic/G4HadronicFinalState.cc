/*
 * Holds the result of one interaction and owns its secondaries by raw pointer, so whatever has not
 * been released is deleted by Clear or the destructor.
 */
#include "G4HadronicFinalState.hh"

#include "G4DynamicParticle.hh"

G4HadronicFinalState::~G4HadronicFinalState() { Clear(); }

void G4HadronicFinalState::Clear()
{
  for (G4DynamicParticle* particle : fSecondaries) delete particle;
  fSecondaries.clear();
  fSurvives = false;
  fKineticEnergy = 0.;
  fDirection = G4ThreeVector();
  fLocalDeposit = 0.;
  fQ = 0.;
}

void G4HadronicFinalState::SetProjectileSurvives(G4double kineticEnergy,
                                                 const G4ThreeVector& direction)
{
  fSurvives = true;
  fKineticEnergy = kineticEnergy;
  fDirection = direction;
}

G4double G4HadronicFinalState::GetOutgoingKineticEnergy() const
{
  // The continuing projectile counts as outgoing energy too; the local deposit does not.
  G4double sum = fSurvives ? fKineticEnergy : 0.;
  for (const G4DynamicParticle* particle : fSecondaries) sum += particle->GetKineticEnergy();
  return sum;
}
