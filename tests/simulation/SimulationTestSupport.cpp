/*
 * Gives the simulation tests one Geant4 kernel, a predictable energy loss and steps made by hand.
 * SimulationKernel sets up the run manager once, and SimulationTest resets the shared globals and
 * asks for a fresh geometry around each test. For work without a run, buildGeometry() constructs
 * the volumes and hands their world to the tracking navigator, touchableAt() locates points in it,
 * and HandStep puts a track and a step together from two such points. So a HandStep needs a world
 * in place before it is made.
 */
#include "SimulationTestSupport.h"

#include "ActionInitialization.h"
#include "DoseMap.h"
#include "PrimaryGeneratorAction.h"
#include "SteppingAction.h"

#include "G4ChargedGeantino.hh"
#include "G4DynamicParticle.hh"
#include "G4EmStandardPhysics.hh"
#include "G4LogicalVolume.hh"
#include "G4Material.hh"
#include "G4Navigator.hh"
#include "G4ParticleSets.hh"
#include "G4ProcessManager.hh"
#include "G4RunManager.hh"
#include "G4Step.hh"
#include "G4SystemOfUnits.hh"
#include "G4Track.hh"
#include "G4TransportationManager.hh"
#include "G4UImanager.hh"
#include "G4VModularPhysicsList.hh"
#include "G4VPVParameterisation.hh"
#include "G4VPhysicalVolume.hh"

#include <cfloat>

namespace {

// The standard electromagnetic physics, and the test's own loss for charged
// geantinos, which nothing else touches.
class TestPhysicsList : public G4VModularPhysicsList
{
public:
  TestPhysicsList()
  {
    SetVerboseLevel(0);
    RegisterPhysics(new G4EmStandardPhysics(0));
  }
  void ConstructParticle() override { G4ConstructAllParticles(); }
  void ConstructProcess() override
  {
    G4VModularPhysicsList::ConstructProcess();
    // Comes after the base class has set up transportation and the registered physics. The -1
    // leaves the process out for particles at rest; the two 2s place it behind transportation
    // along and at the end of a step.
    G4ChargedGeantino::Definition()->GetProcessManager()->AddProcess(new TestLoss, -1, 2, 2);
  }
};

// A missing material counts as vacuum. TestLoss asks this to leave tracks outside the detector
// unchanged, with no loss and no secondaries there.
bool inVacuum(const G4Track& track)
{
  const G4Material* material = track.GetMaterial();
  return material == nullptr || material->GetDensity() < 1e-10 * g / cm3;
}

} // namespace

TestLoss::TestLoss()
  : G4VContinuousDiscreteProcess("testLoss", fUserDefined)
{
  SetProcessSubType(901);
}

G4VParticleChange* TestLoss::AlongStepDoIt(const G4Track& track, const G4Step& step)
{
  // Copies the track's state into the change first, so the early return below proposes no change
  // at all.
  aParticleChange.Initialize(track);
  if (inVacuum(track))
    return &aParticleChange;
  // Never more than the track still has: with 0.01 MeV left and 0.02 MeV worked out for the step,
  // 0.01 is deposited, the energy becomes 0 and the track is stopped.
  const double loss = std::min(track.GetKineticEnergy(), lossPerMm * step.GetStepLength());
  aParticleChange.ProposeLocalEnergyDeposit(loss);
  aParticleChange.ProposeEnergy(track.GetKineticEnergy() - loss);
  if (track.GetKineticEnergy() - loss <= 0.0)
    aParticleChange.ProposeTrackStatus(fStopAndKill);
  return &aParticleChange;
}

G4double TestLoss::GetMeanFreePath(const G4Track& track, G4double, G4ForceCondition*)
{
  // DBL_MAX means that no interaction happens. Just the primary, whose parent is 0, gets the 3 mm,
  // so secondaries make no further ones and the number of tracks stays bounded.
  return makeSecondaries && track.GetParentID() == 0 && !inVacuum(track) ? 3.0 * mm : DBL_MAX;
}

G4VParticleChange* TestLoss::PostStepDoIt(const G4Track& track, const G4Step&)
{
  aParticleChange.Initialize(track);
  // The primary goes on with its energy unchanged; the 50 keV secondary is extra and starts along
  // +y.
  aParticleChange.AddSecondary(
    new G4DynamicParticle(G4ChargedGeantino::Definition(), G4ThreeVector(0, 1, 0), 0.05 * MeV));
  // Makes the process draw a new distance for its next interaction, now that this one has taken
  // place.
  ClearNumberOfInteractionLengthLeft();
  return &aParticleChange;
}

SimulationKernel& SimulationKernel::instance()
{
  // Made on first use and never deleted. Geant4 allows one run manager in a process, so the tests
  // share it, along with its run number.
  static SimulationKernel* kernel = new SimulationKernel;
  return *kernel;
}

SimulationKernel::SimulationKernel()
{
  manager = new G4RunManager;
  manager->SetUserInitialization(new DetectorConstruction);
  manager->SetUserInitialization(new TestPhysicsList);
  // The run manager builds the actions as soon as they are set, so the physics list comes before
  // them. Initialize() needs all three.
  manager->SetUserInitialization(new ActionInitialization(&view));
  manager->Initialize();
  G4UImanager::GetUIpointer()->ApplyCommand("/tracking/storeTrajectory 1");
}

void SimulationKernel::reloadGeometry()
{
  manager->SetUserInitialization(new DetectorConstruction);
  // Marks the geometry as out of date and leaves the building to the next run, so a test may still
  // change runConfiguration after SetUp().
  manager->ReinitializeGeometry(false, true);
}

void SimulationKernel::beamOn(int events)
{
  manager->BeamOn(events);
}

PrimaryGeneratorAction* SimulationKernel::generator() const
{
  // The run manager hands out its actions as const; the tests drive this one.
  return const_cast<PrimaryGeneratorAction*>(
    static_cast<const PrimaryGeneratorAction*>(manager->GetUserPrimaryGeneratorAction()));
}

G4ParticleGun* SimulationKernel::gun() const
{
  return generator()->particleGun();
}

void SimulationTest::SetUp()
{
  SimulationKernel& kernel = SimulationKernel::instance();
  // These globals outlive a test, so each one starts from the defaults, with no records and no
  // secondaries.
  runConfiguration = RunConfiguration();
  runRecords.clear();
  doseMap.clear();
  TestLoss::makeSecondaries = false;
  kernel.reloadGeometry();
}

void SimulationTest::TearDown()
{
  // Whatever a test built by hand, the next run builds its own geometry.
  SimulationKernel::instance().reloadGeometry();
}

std::unique_ptr<DetectorConstruction> buildGeometry()
{
  auto construction = std::make_unique<DetectorConstruction>();
  G4VPhysicalVolume* world = construction->Construct();
  G4TransportationManager::GetTransportationManager()->GetNavigatorForTracking()->SetWorldVolume(world);
  return construction;
}

G4TouchableHandle touchableAt(const G4ThreeVector& point, const G4ThreeVector& direction)
{
  G4Navigator* navigator = G4TransportationManager::GetTransportationManager()->GetNavigatorForTracking();
  // The first false searches from the top of the world and not from the last place found. The
  // second has the direction used, which decides the volume for a point that lies on a boundary.
  navigator->LocateGlobalPointAndSetup(point, &direction, false, false);
  return navigator->CreateTouchableHistoryHandle();
}

HandStep::HandStep(G4ParticleDefinition* particle, const G4ThreeVector& from, const G4ThreeVector& to,
                   double kineticEnergy)
  : m_step(std::make_unique<G4Step>())
{
  // The two points must differ: a zero difference has no direction.
  const G4ThreeVector direction = (to - from).unit();
  // The track stands at the step's end, as it does when Geant4 calls a sensitive detector, and it
  // takes over the dynamic particle.
  m_track = new G4Track(new G4DynamicParticle(particle, direction, kineticEnergy), 0.0, to);
  m_track->SetTrackID(1);
  m_track->SetParentID(0);
  const G4TouchableHandle pre = touchableAt(from, direction);
  const G4TouchableHandle post = touchableAt(to, direction);
  m_track->SetTouchableHandle(pre);
  m_track->SetNextTouchableHandle(post);
  m_track->SetStep(m_step.get());
  m_step->SetTrack(m_track);
  G4StepPoint* prePoint = m_step->GetPreStepPoint();
  G4StepPoint* postPoint = m_step->GetPostStepPoint();
  prePoint->SetPosition(from);
  postPoint->SetPosition(to);
  prePoint->SetMomentumDirection(direction);
  postPoint->SetMomentumDirection(direction);
  prePoint->SetKineticEnergy(kineticEnergy);
  postPoint->SetKineticEnergy(kineticEnergy);
  prePoint->SetTouchableHandle(pre);
  postPoint->SetTouchableHandle(post);
  // Each end gets the material of its own volume, so a step that leaves the detector has different
  // ones before and after.
  prePoint->SetMaterial(G4VPVParameterisation::MaterialOf(pre.operator->()));
  postPoint->SetMaterial(G4VPVParameterisation::MaterialOf(post.operator->()));
  m_step->SetStepLength((to - from).mag());
}

HandStep::~HandStep()
{
  // Deletes the dynamic particle with it. The step does not own its track, so the track has to be
  // deleted here.
  delete m_track;
}
