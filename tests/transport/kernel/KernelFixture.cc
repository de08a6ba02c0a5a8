/*
 * Runs test geometries on one shared run manager with a physics list that has little more than
 * transportation. RunWith swaps in a geometry, gun and stepping action, then initialises and runs.
 * State outlives a call: the manager, the last installed actions and the SecondaryMaker switch.
 */
#include "KernelFixture.hh"

#include <cfloat>

#include "FixtureActions.hh"
#include "G4ChargedGeantino.hh"
#include "G4DynamicParticle.hh"
#include "G4ProcessManager.hh"
#include "G4SystemOfUnits.hh"
#include "G4Geantino.hh"
#include "G4ParticleSets.hh"
#include "G4RunManager.hh"

G4bool SecondaryMaker::enabled = false;

G4double SecondaryMaker::GetMeanFreePath(const G4Track&, G4double, G4ForceCondition*)
{
  // DBL_MAX puts the next interaction out of reach, so the process stays registered but does
  // nothing.
  return enabled ? 30. * mm : DBL_MAX;
}

G4VParticleChange* SecondaryMaker::PostStepDoIt(const G4Track& track, const G4Step&)
{
  aParticleChange.Initialize(track);
  aParticleChange.AddSecondary(
    new G4DynamicParticle(G4Geantino::Definition(), G4ThreeVector(0, 1, 0), 1. * MeV));
  // Drops the used-up interaction length so that a new one is drawn for the next step.
  ClearNumberOfInteractionLengthLeft();
  return &aParticleChange;
}

namespace
{
// Transportation, and for charged geantinos a process that makes a geantino
// now and then when asked to.
class TransportOnlyList : public G4VModularPhysicsList
{
public:
  TransportOnlyList() { SetVerboseLevel(0); }
  void ConstructParticle() override { G4ConstructAllParticles(); }
  void ConstructProcess() override
  {
    G4VModularPhysicsList::ConstructProcess();
    G4ChargedGeantino::Definition()->GetProcessManager()->AddDiscreteProcess(new SecondaryMaker);
  }
};
}  // namespace

G4RunManager* TestRunManager()
{
  static G4RunManager* manager = [] {
    auto* m = new G4RunManager;
    m->SetUserInitialization(new TransportOnlyList);
    return m;
  }();
  return manager;
}

void RunWith(std::function<G4VPhysicalVolume*()> geometry, GunAction* gun,
             G4UserSteppingAction* stepping, G4int events)
{
  G4RunManager* manager = TestRunManager();
  manager->SetUserInitialization(new LambdaDetector(std::move(geometry)));
  // Marks the old geometry as out of date, so that Initialize below calls the new callback even
  // after earlier runs.
  manager->ReinitializeGeometry();
  static GunAction* installedGun = nullptr;
  static G4UserSteppingAction* installedStepping = nullptr;
  InstallFixtureAction(manager, gun, installedGun);
  InstallFixtureAction(manager, stepping, installedStepping);
  manager->Initialize();
  manager->BeamOn(events);
}
