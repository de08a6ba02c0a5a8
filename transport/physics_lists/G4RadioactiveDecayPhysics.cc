/*
 * Creates one G4Radioactivation process and registers it first for GenericIon, then for each other
 * particle that it accepts and that does not already use GenericIon's process manager.
 * ConstructParticle has to run first, as the walk only finds particles already in the table.
 */
#include "G4RadioactiveDecayPhysics.hh"

#include "G4Alpha.hh"
#include "G4AntiNeutrinoE.hh"
#include "G4Electron.hh"
#include "G4Gamma.hh"
#include "G4GenericIon.hh"
#include "G4NeutrinoE.hh"
#include "G4ParticleDefinition.hh"
#include "G4PhysicsListHelper.hh"
#include "G4Positron.hh"
#include "G4Radioactivation.hh"
#include "G4Triton.hh"
#include "G4ios.hh"

G4RadioactiveDecayPhysics::G4RadioactiveDecayPhysics(G4int verbose)
  : G4VPhysicsConstructor("G4RadioactiveDecay", 0)
{
  SetVerboseLevel(verbose);
}

void G4RadioactiveDecayPhysics::ConstructParticle()
{
  // The nuclei and what their decays emit.
  G4GenericIon::Definition();
  G4Alpha::Definition();
  G4Triton::Definition();
  G4Electron::Definition();
  G4Positron::Definition();
  G4Gamma::Definition();
  G4NeutrinoE::Definition();
  G4AntiNeutrinoE::Definition();
}

void G4RadioactiveDecayPhysics::ConstructProcess()
{
  auto* radioactivation = new G4Radioactivation;
  G4PhysicsListHelper* helper = G4PhysicsListHelper::GetPhysicsListHelper();
  G4ParticleDefinition* genericIon = G4GenericIon::Definition();
  helper->RegisterProcess(radioactivation, genericIon);
  // Kept for comparison in the loop: a particle holding this same manager already has the process.
  G4ProcessManager* shared = genericIon->GetProcessManager();

  // General ions share GenericIon's processes (the physics list hands them
  // over); the radioactive nuclei with classes of their own need it too.
  auto* iterator = GetParticleIterator();
  // Passing false keeps ions in the walk, which a plain reset() would skip.
  iterator->reset(false);
  while ((*iterator)()) {
    G4ParticleDefinition* particle = iterator->value();
    // Registering through a general ion would add the process a second time to the manager it
    // shares.
    if (particle == genericIon || particle->IsGeneralIon()) continue;
    // Catches a particle that shares the manager without being flagged as a general ion.
    if (particle->GetProcessManager() == shared) continue;
    if (radioactivation->IsApplicable(*particle)) {
      helper->RegisterProcess(radioactivation, particle);
      if (verboseLevel > 1)
        G4cout << "### Radioactive decay for " << particle->GetParticleName() << G4endl;
    }
  }
}
