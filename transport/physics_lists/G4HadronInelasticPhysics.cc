/*
 * Builds one inelastic process for each of four hadrons and a capture process for the neutron, and
 * hands them to the shared G4PhysicsListHelper. The particles must exist before ConstructProcess
 * runs, because each process is tied to a particle definition.
 */
#include "G4HadronInelasticPhysics.hh"

#include "G4HadronInelasticProcess.hh"
#include "G4Neutron.hh"
#include "G4NeutronCaptureProcess.hh"
#include "G4ParticleSets.hh"
#include "G4PhysicsListHelper.hh"
#include "G4PionMinus.hh"
#include "G4PionPlus.hh"
#include "G4Proton.hh"

G4HadronInelasticPhysics::G4HadronInelasticPhysics(G4int verbose, const G4String& name)
  : G4VPhysicsConstructor(name, bHadronInelastic)
{
  SetVerboseLevel(verbose);
}

void G4HadronInelasticPhysics::ConstructParticle() { G4ConstructAllParticles(); }

void G4HadronInelasticPhysics::ConstructProcess()
{
  G4PhysicsListHelper* helper = G4PhysicsListHelper::GetPhysicsListHelper();
  G4ParticleDefinition* particles[] = {G4Proton::Proton(), G4Neutron::Neutron(),
                                       G4PionPlus::PionPlus(), G4PionMinus::PionMinus()};
  for (G4ParticleDefinition* particle : particles) {
    // Each hadron gets a process object of its own, since the name and the particle are fixed at
    // construction.
    auto* process =
      new G4HadronInelasticProcess(particle->GetParticleName() + "Inelastic", particle);
    process->SetVerboseLevel(verboseLevel);
    helper->RegisterProcess(process, particle);
  }
  // The neutron thus ends up with two processes from this constructor.
  auto* capture = new G4NeutronCaptureProcess;
  capture->SetVerboseLevel(verboseLevel);
  helper->RegisterProcess(capture, G4Neutron::Neutron());
}
