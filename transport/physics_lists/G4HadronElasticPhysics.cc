/*
 * Sets up elastic scattering for hadrons, registering one process for the neutron alone.
 * ConstructParticle defines the full particle set.
 */
#include "G4HadronElasticPhysics.hh"

#include "G4HadronElasticProcess.hh"
#include "G4Neutron.hh"
#include "G4ParticleSets.hh"
#include "G4PhysicsListHelper.hh"

G4HadronElasticPhysics::G4HadronElasticPhysics(G4int verbose, const G4String& name)
  : G4VPhysicsConstructor(name, bHadronElastic)
{
  SetVerboseLevel(verbose);
}

void G4HadronElasticPhysics::ConstructParticle() { G4ConstructAllParticles(); }

void G4HadronElasticPhysics::ConstructProcess()
{
  auto* process = new G4HadronElasticProcess;
  // Passes on the level given to the constructor, so the process reports as much as its builder.
  process->SetVerboseLevel(verboseLevel);
  G4PhysicsListHelper::GetPhysicsListHelper()->RegisterProcess(process, G4Neutron::Neutron());
}
