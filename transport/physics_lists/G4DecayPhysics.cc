#include "G4DecayPhysics.hh"

#include "G4Decay.hh"
#include "G4ParticleDefinition.hh"
#include "G4ParticleSets.hh"
#include "G4PhysicsListHelper.hh"
#include "G4ios.hh"

G4DecayPhysics::G4DecayPhysics(G4int verbose) : G4VPhysicsConstructor("Decay", bDecay)
{
  SetVerboseLevel(verbose);
}

void G4DecayPhysics::ConstructParticle() { G4ConstructAllParticles(); }

void G4DecayPhysics::ConstructProcess()
{
  // One process for all: processes keep no state across tracks, and the
  // process table, not this constructor, keeps it.
  auto* decay = new G4Decay;
  G4PhysicsListHelper* helper = G4PhysicsListHelper::GetPhysicsListHelper();
  auto* iterator = GetParticleIterator();
  iterator->reset();
  while ((*iterator)()) {
    G4ParticleDefinition* particle = iterator->value();
    if (!decay->IsApplicable(*particle)) continue;
    helper->RegisterProcess(decay, particle);
    if (verboseLevel > 1) G4cout << "### Decay for " << particle->GetParticleName() << G4endl;
  }
}
