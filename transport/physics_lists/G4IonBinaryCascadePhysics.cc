/*
 * Attaches an inelastic process to each of four light ions and to the generic ion, working from a
 * local table of names and particles. The particle definitions have to exist before
 * ConstructProcess reads them.
 */
#include "G4IonBinaryCascadePhysics.hh"

#include "G4Alpha.hh"
#include "G4Deuteron.hh"
#include "G4GenericIon.hh"
#include "G4HadronInelasticProcess.hh"
#include "G4He3.hh"
#include "G4ParticleSets.hh"
#include "G4PhysicsListHelper.hh"
#include "G4ProcessManager.hh"
#include "G4Triton.hh"

G4IonBinaryCascadePhysics::G4IonBinaryCascadePhysics(G4int verbose, const G4String& name)
  : G4VPhysicsConstructor(name, bIons)
{
  SetVerboseLevel(verbose);
}

void G4IonBinaryCascadePhysics::ConstructParticle() { G4ConstructAllParticles(); }

void G4IonBinaryCascadePhysics::ConstructProcess()
{
  G4PhysicsListHelper* helper = G4PhysicsListHelper::GetPhysicsListHelper();
  // Names are paired by hand because they do not all follow from the particle name: the deuteron's
  // process is "dInelastic", not "deuteronInelastic".
  struct Entry
  {
    const char* process;
    G4ParticleDefinition* particle;
  };
  G4GenericIon* genericIon = G4GenericIon::GenericIon();
  const Entry entries[] = {{"dInelastic", G4Deuteron::Deuteron()},
                           {"tInelastic", G4Triton::Triton()},
                           {"He3Inelastic", G4He3::He3()},
                           {"alphaInelastic", G4Alpha::Alpha()},
                           {"ionInelastic", genericIon}};
  for (const Entry& entry : entries) {
    // One process object per row, so no two rows share a process.
    auto* process = new G4HadronInelasticProcess(entry.process, entry.particle);
    process->SetVerboseLevel(verboseLevel);
    helper->RegisterProcess(process, entry.particle);
  }
}
