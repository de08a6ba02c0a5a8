#include "G4OpticalPhysics.hh"

#include "G4Cerenkov.hh"
#include "G4OpAbsorption.hh"
#include "G4OpBoundaryProcess.hh"
#include "G4OpticalPhoton.hh"
#include "G4OpticalPhotonBudgetMessenger.hh"
#include "G4ParticleSets.hh"
#include "G4PhysicsListHelper.hh"
#include "G4ProcessManager.hh"
#include "G4Scintillation.hh"

G4OpticalPhysics::G4OpticalPhysics(G4int verbose, const G4String& name)
  : G4VPhysicsConstructor(name, bUnknown)
{
  SetVerboseLevel(verbose);
  G4OpticalPhotonBudgetMessenger::EnsureExists();
}

void G4OpticalPhysics::ConstructParticle() { G4ConstructAllParticles(); }

void G4OpticalPhysics::ConstructProcess()
{
  G4PhysicsListHelper* helper = G4PhysicsListHelper::GetPhysicsListHelper();
  G4ParticleDefinition* photon = G4OpticalPhoton::OpticalPhoton();
  auto* absorption = new G4OpAbsorption;
  auto* boundary = new G4OpBoundaryProcess;
  absorption->SetVerboseLevel(verboseLevel);
  boundary->SetVerboseLevel(verboseLevel);
  helper->RegisterProcess(absorption, photon);
  helper->RegisterProcess(boundary, photon);

  auto* cerenkov = new G4Cerenkov;
  auto* scintillation = new G4Scintillation;
  cerenkov->SetVerboseLevel(verboseLevel);
  scintillation->SetVerboseLevel(verboseLevel);
  // General ions are left out of the walk: they share the generic ion's processes.
  auto* iterator = GetParticleIterator();
  iterator->reset();
  while ((*iterator)()) {
    G4ParticleDefinition* particle = iterator->value();
    if (cerenkov->IsApplicable(*particle)) helper->RegisterProcess(cerenkov, particle);
    if (scintillation->IsApplicable(*particle) &&
        helper->RegisterProcess(scintillation, particle)) {
      // Last after the step, so that the light comes from everything the step
      // deposited, the local deposits of discrete interactions included.
      particle->GetProcessManager()->SetProcessOrderingToLast(scintillation, idxPostStep);
    }
  }
}
