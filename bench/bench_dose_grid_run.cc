// The same physics run with and without a dose grid: beams into a 10 cm water
// cube that is either one box or a 100^3 grid of 1 mm water voxels placed by
// a parameterisation, as the program scores dose. A charged particle's step
// ends on every voxel face, so the grid run makes many more steps; photons
// cross faces between voxels of one material without a step. time/step shows
// what a step costs beyond that (target: at most 1.5 times the plain run's).
// "face steps/event" counts the charged steps that end on a voxel face: the
// cost of one is (grid time - box time) / (grid steps - box steps), to be
// set beside the box's time/step.
#include <benchmark/benchmark.h>

#include "G4Box.hh"
#include "G4EmStandardPhysics.hh"
#include "G4Event.hh"
#include "G4LogicalVolume.hh"
#include "G4NistManager.hh"
#include "G4PVPlacement.hh"
#include "G4ParticleGun.hh"
#include "G4ParticleTable.hh"
#include "G4RunManager.hh"
#include "G4Step.hh"
#include "G4SystemOfUnits.hh"
#include "G4UserSteppingAction.hh"
#include "G4NavigationHistory.hh"
#include "G4VTouchable.hh"
#include "G4VModularPhysicsList.hh"
#include "WaterVoxelGrid.hh"
#include "G4VUserDetectorConstruction.hh"
#include "G4VUserPrimaryGeneratorAction.hh"
#include "Randomize.hh"

namespace
{
class EmOnly : public G4VModularPhysicsList
{
public:
  EmOnly()
  {
    SetVerboseLevel(0);
    RegisterPhysics(new G4EmStandardPhysics(0));
  }
};

class Phantom : public G4VUserDetectorConstruction
{
public:
  explicit Phantom(bool grid) : fGrid(grid) {}
  G4VPhysicalVolume* Construct() override
  {
    G4NistManager* nist = G4NistManager::Instance();
    G4Material* water = nist->FindOrBuildMaterial("G4_WATER");
    auto* worldLV = new G4LogicalVolume(new G4Box("World", 20 * cm, 20 * cm, 20 * cm),
                                        nist->FindOrBuildMaterial("G4_Galactic"), "World");
    auto* world = new G4PVPlacement(nullptr, G4ThreeVector(), worldLV, "World", nullptr, false, 0);
    auto* blockLV = new G4LogicalVolume(new G4Box("Block", 5 * cm, 5 * cm, 5 * cm), water, "Block");
    new G4PVPlacement(nullptr, G4ThreeVector(), blockLV, "Block", worldLV, false, 0);
    if (fGrid) BenchGrid::PlaceWaterVoxels(blockLV);
    return world;
  }

private:
  bool fGrid;
};

class Gun : public G4VUserPrimaryGeneratorAction
{
public:
  Gun()
  {
    gun.SetParticlePosition(G4ThreeVector(0, 0, -51 * mm));
    gun.SetParticleMomentumDirection(G4ThreeVector(0, 0, 1));
  }
  void GeneratePrimaries(G4Event* event) override { gun.GeneratePrimaryVertex(event); }
  G4ParticleGun gun;
};

class CountSteps : public G4UserSteppingAction
{
public:
  void UserSteppingAction(const G4Step* step) override
  {
    ++steps;
    // A charged step that ends on a voxel face.
    const G4StepPoint* pre = step->GetPreStepPoint();
    if (step->GetPostStepPoint()->GetStepStatus() == fGeomBoundary && pre->GetCharge() != 0. &&
        pre->GetTouchable()->GetHistory()->GetTopVolumeType() == kParameterised)
      ++faceSteps;
  }
  long steps = 0;
  long faceSteps = 0;
};

struct Run
{
  Gun* gun;
  CountSteps* counter;
};

Run& Prepare(bool grid, const char* particle, G4double energy)
{
  static G4RunManager* manager = [] {
    auto* m = new G4RunManager;
    m->SetUserInitialization(new EmOnly);
    return m;
  }();
  static Run run = [] {
    Run r{new Gun, new CountSteps};
    G4RunManager::GetRunManager()->SetUserAction(r.gun);
    G4RunManager::GetRunManager()->SetUserAction(r.counter);
    return r;
  }();
  manager->SetUserInitialization(new Phantom(grid));
  manager->ReinitializeGeometry();
  manager->Initialize();
  run.gun->gun.SetParticleDefinition(G4ParticleTable::GetParticleTable()->FindParticle(particle));
  run.gun->gun.SetParticleEnergy(energy);
  G4Random::setTheSeed(20261217);
  manager->BeamOn(10);  // closes the geometry and builds the tables
  run.counter->steps = 0;
  run.counter->faceSteps = 0;
  return run;
}

void Beam(benchmark::State& state, const char* particle, G4double energy, G4int eventsPerBatch)
{
  Run& run = Prepare(state.range(0) != 0, particle, energy);
  long events = 0;
  for (auto _ : state) {
    G4RunManager::GetRunManager()->BeamOn(eventsPerBatch);
    events += eventsPerBatch;
  }
  state.counters["time/event"] = benchmark::Counter(
    static_cast<double>(events), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  const auto steps = static_cast<double>(run.counter->steps);
  state.counters["steps/event"] = steps / static_cast<double>(events);
  state.counters["face steps/event"] =
    static_cast<double>(run.counter->faceSteps) / static_cast<double>(events);
  state.counters["time/step"] =
    benchmark::Counter(steps, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.SetLabel(state.range(0) != 0 ? "grid" : "box");
}

void BM_Photons1MeV(benchmark::State& state) { Beam(state, "gamma", 1 * MeV, 1000); }
void BM_Electrons10MeV(benchmark::State& state) { Beam(state, "e-", 10 * MeV, 100); }
void BM_Protons100MeV(benchmark::State& state) { Beam(state, "proton", 100 * MeV, 100); }
}  // namespace

BENCHMARK(BM_Photons1MeV)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Electrons10MeV)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Protons100MeV)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
