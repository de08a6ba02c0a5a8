/*
 * Attaches a process to a particle, choosing its place in the at-rest, along-step and post-step
 * stages from the process type and subtype alone. RegisterProcess checks that the process applies,
 * asks orderingFor for the three orders and passes them to the particle's process manager.
 */
#include "G4PhysicsListHelper.hh"

#include "G4ParticleDefinition.hh"
#include "G4ProcessManager.hh"
#include "G4VProcess.hh"

namespace
{
struct Ordering
{
  G4int atRest;
  G4int along;
  G4int post;
};

// Stage orders by process type and subtype; -1 leaves a stage out.
Ordering orderingFor(const G4VProcess& process)
{
  // The subtype matters only for electromagnetic and hadronic processes. An electromagnetic
  // subtype not listed acts after the step only, with order 1000.
  const G4int subType = process.GetProcessSubType();
  switch (process.GetProcessType()) {
    case fTransportation:
      return {-1, 0, 0};
    case fElectromagnetic:
      switch (subType) {
        case 10:  // multiple scattering
          return {-1, 1, -1};
        case 2:  // ionisation
          return {-1, 2, 2};
        case 3:  // bremsstrahlung
        case 4:  // pair production by charged particles
          return {-1, 3, 3};
        case 5:  // annihilation: in flight and at rest
          return {5, -1, 5};
        case 21:  // Cerenkov: continuous emission along the step
          return {-1, 4, 4};
        case 22:  // scintillation
          return {6, 5, 5};
        default:
          return {-1, -1, 1000};
      }
    case fOptical:
      return {-1, -1, 1000};
    case fDecay:
      return {1000, -1, 1000};
    case fHadronic:
      return subType == 151 ? Ordering{1000, -1, -1} : Ordering{-1, -1, 1000};
    case fGeneral:
      return {-1, -1, 900};
    default:
      return {-1, -1, 1000};
  }
}
}  // namespace

G4PhysicsListHelper* G4PhysicsListHelper::GetPhysicsListHelper()
{
  static G4PhysicsListHelper helper;
  return &helper;
}

G4bool G4PhysicsListHelper::RegisterProcess(G4VProcess* process, G4ParticleDefinition* particle)
{
  if (process == nullptr || particle == nullptr) return false;
  G4ProcessManager* manager = particle->GetProcessManager();
  // The manager is made before the applicability test, so a particle keeps its new manager even
  // when the process is then refused.
  if (manager == nullptr) {
    manager = new G4ProcessManager(particle);
    particle->SetProcessManager(manager);
  }
  if (!process->IsApplicable(*particle)) return false;
  const Ordering o = orderingFor(*process);
  // A negative result from AddProcess is reported as false, just like a null argument or a process
  // that does not apply.
  return manager->AddProcess(process, o.atRest, o.along, o.post) >= 0;
}
