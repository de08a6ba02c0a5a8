// Geantino steps per second through nested boxes and through a 100^3 voxel
// grid, with the full tracking machinery (stepping manager, transportation,
// user stepping action) but no physics.
#include <benchmark/benchmark.h>

#include "G4Box.hh"
#include "G4Event.hh"
#include "G4Geantino.hh"
#include "G4LogicalVolume.hh"
#include "G4NistManager.hh"
#include "G4PVPlacement.hh"
#include "G4ParticleGun.hh"
#include "G4ParticleSets.hh"
#include "G4RunManager.hh"
#include "G4SystemOfUnits.hh"
#include "G4UserSteppingAction.hh"
#include "G4VModularPhysicsList.hh"
#include "WaterVoxelGrid.hh"
#include "G4VUserDetectorConstruction.hh"
#include "G4VUserPrimaryGeneratorAction.hh"
#include "Randomize.hh"

namespace
{
// No physics constructor is registered, so no interaction can limit a step. ConstructParticle is
// overridden because the base class takes its particles from registered constructors and would
// define none here.
class TransportOnly : public G4VModularPhysicsList
{
public:
  TransportOnly() { SetVerboseLevel(0); }
  void ConstructParticle() override { G4ConstructAllParticles(); }
};

// A 10 cm cube: either ten nested boxes, or a 100^3 grid of 1 mm voxels.
class Geometry : public G4VUserDetectorConstruction
{
public:
  explicit Geometry(bool grid) : fGrid(grid) {}
  G4VPhysicalVolume* Construct() override
  {
    G4Material* water = G4NistManager::Instance()->FindOrBuildMaterial("G4_WATER");
    auto* worldLV = new G4LogicalVolume(new G4Box("World", 20 * cm, 20 * cm, 20 * cm), water, "World");
    auto* world = new G4PVPlacement(nullptr, G4ThreeVector(), worldLV, "World", nullptr, false, 0);
    auto* blockLV = new G4LogicalVolume(new G4Box("Block", 5 * cm, 5 * cm, 5 * cm), water, "Block");
    new G4PVPlacement(nullptr, G4ThreeVector(), blockLV, "Block", worldLV, false, 0);
    if (fGrid) {
      BenchGrid::PlaceWaterVoxels(blockLV);
    }
    else {
      G4LogicalVolume* mother = blockLV;
      for (int i = 1; i < 10; ++i) {
        // Half lengths run from 4.5 cm at i = 1 down to 0.5 cm at i = 9. With the block of 5 cm
        // that makes ten boxes whose faces lie 5 mm apart.
        const G4double half = (5 - 0.5 * i) * cm;
        auto* lv = new G4LogicalVolume(new G4Box("Shell", half, half, half), water, "Shell");
        new G4PVPlacement(nullptr, G4ThreeVector(), lv, "Shell", mother, false, i);
        // Each shell becomes the mother of the next, so the boxes form a hierarchy ten deep
        // instead of overlapping siblings.
        mother = lv;
      }
    }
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
    // The geantino must be defined by now, so the gun is created after the physics list is set. No
    // position is given, which leaves the gun at the origin, the centre of the cube.
    fGun.SetParticleDefinition(G4Geantino::Definition());
    fGun.SetParticleEnergy(1 * MeV);
  }
  void GeneratePrimaries(G4Event* event) override
  {
    // Random directions from the centre cross every shell or 50 voxels.
    const G4double cost = 2 * G4UniformRand() - 1, phi = 2 * CLHEP::pi * G4UniformRand();
    // A uniform cosine with a uniform azimuth gives isotropic directions. The sine completes a
    // unit vector: a cosine of 0.6 gives a sine of 0.8.
    const G4double sint = std::sqrt(1 - cost * cost);
    fGun.SetParticleMomentumDirection(G4ThreeVector(sint * std::cos(phi), sint * std::sin(phi), cost));
    fGun.GeneratePrimaryVertex(event);
  }

private:
  G4ParticleGun fGun;
};

class CountSteps : public G4UserSteppingAction
{
public:
  void UserSteppingAction(const G4Step*) override { ++steps; }
  long steps = 0;
};

CountSteps* Setup(bool grid)
{
  // Geant4 allows one run manager per process, so both benchmarks share this one, with its physics
  // list and gun, and only geometry and counter change between calls.
  static G4RunManager* manager = [] {
    auto* m = new G4RunManager;
    m->SetUserInitialization(new TransportOnly);
    m->SetUserAction(new Gun);
    return m;
  }();
  auto* counter = new CountSteps;
  manager->SetUserInitialization(new Geometry(grid));
  // Marks the existing geometry as outdated, so that Initialize calls Construct on the new
  // detector; without it a second call would go on with the earlier geometry.
  manager->ReinitializeGeometry();
  manager->SetUserAction(counter);
  manager->Initialize();
  manager->BeamOn(10);  // warm-up: closes the geometry, builds the grid index
  // Cleared after the warm-up, so its steps do not count towards the rate.
  counter->steps = 0;
  return counter;
}

void Stepping(benchmark::State& state, bool grid)
{
  CountSteps* counter = Setup(grid);
  // One iteration is 1000 events. In the nested boxes each takes 11 steps: ten ending on box faces
  // and one on the edge of the world.
  for (auto _ : state) G4RunManager::GetRunManager()->BeamOn(1000);
  // Setup has just zeroed the counter, so the whole total belongs to this measurement and nothing
  // is subtracted.
  state.counters["steps/s"] = benchmark::Counter(static_cast<double>(counter->steps), benchmark::Counter::kIsRate);
}

void BM_GeantinoNestedBoxes(benchmark::State& state) { Stepping(state, false); }
void BM_GeantinoVoxelGrid(benchmark::State& state) { Stepping(state, true); }
}  // namespace

// The time shown is per iteration, that is per 1000 events; the step rate is in the counter.
BENCHMARK(BM_GeantinoNestedBoxes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GeantinoVoxelGrid)->Unit(benchmark::kMillisecond);
