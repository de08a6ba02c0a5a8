// Navigation through a 100 x 100 x 100 grid of 1 mm voxels placed by a
// parameterisation, against a single 100 mm box in the same place. Target:
// the grid costs at most 1.5 times the box per step.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "G4Box.hh"
#include "G4GeometryManager.hh"
#include "G4LogicalVolume.hh"
#include "G4LogicalVolumeStore.hh"
#include "G4Navigator.hh"
#include "G4PVParameterised.hh"
#include "G4PVPlacement.hh"
#include "G4PhysicalVolumeStore.hh"
#include "G4SolidStore.hh"
#include "G4SystemOfUnits.hh"
#include "G4VPVParameterisation.hh"
#include "globals.hh"

namespace
{
constexpr G4int kCells = 100;
constexpr G4double kVoxel = 1. * mm;
constexpr G4double kHalf = 0.5 * kCells * kVoxel;

// Placed and numbered as the program's dose grid: copy ix + nx (iy + ny iz).
class DoseGridParameterisation : public G4VPVParameterisation
{
public:
  void ComputeTransformation(const G4int k, G4VPhysicalVolume* pv) const override
  {
    const G4int ix = k % kCells, iy = (k / kCells) % kCells, iz = k / (kCells * kCells);
    pv->SetTranslation(G4ThreeVector((ix + 0.5) * kVoxel - kHalf, (iy + 0.5) * kVoxel - kHalf,
                                     (iz + 0.5) * kVoxel - kHalf));
    pv->SetRotation(nullptr);
  }
};

// A world of 1 m with, at its centre, either the voxel grid or one box.
class Geometry
{
public:
  explicit Geometry(G4bool grid)
  {
    auto* worldLV = new G4LogicalVolume(new G4Box("World", 0.5 * m, 0.5 * m, 0.5 * m), nullptr, "World");
    G4VPhysicalVolume* world = new G4PVPlacement(nullptr, G4ThreeVector(), worldLV, "World", nullptr, false, 0);
    auto* blockLV = new G4LogicalVolume(new G4Box("Block", kHalf, kHalf, kHalf), nullptr, "Block");
    new G4PVPlacement(nullptr, G4ThreeVector(), blockLV, "Block", worldLV, false, 0);
    if (grid) {
      auto* voxelLV = new G4LogicalVolume(new G4Box("Voxel", 0.5 * kVoxel, 0.5 * kVoxel, 0.5 * kVoxel),
                                          nullptr, "Voxel");
      fParam = std::make_unique<DoseGridParameterisation>();
      new G4PVParameterised("Voxels", voxelLV, blockLV, kUndefined, kCells * kCells * kCells, fParam.get());
    }
    G4GeometryManager::GetInstance()->CloseGeometry();
    navigator.SetWorldVolume(world);
  }
  ~Geometry()
  {
    G4GeometryManager::GetInstance()->OpenGeometry();
    G4PhysicalVolumeStore::Clean();
    G4LogicalVolumeStore::Clean();
    G4SolidStore::Clean();
  }

  G4Navigator navigator;

private:
  std::unique_ptr<DoseGridParameterisation> fParam;
};

struct Ray
{
  G4ThreeVector start;
  G4ThreeVector direction;
};

std::vector<Ray> RandomRays(G4int n)
{
  std::mt19937_64 engine(42);
  std::uniform_real_distribution<G4double> inside(-0.999 * kHalf, 0.999 * kHalf);
  std::normal_distribution<G4double> gauss;
  std::vector<Ray> rays(n);
  for (Ray& ray : rays) {
    ray.start.set(inside(engine), inside(engine), inside(engine));
    ray.direction = G4ThreeVector(gauss(engine), gauss(engine), gauss(engine)).unit();
  }
  return rays;
}

// A fresh search for random points of the block.
void BM_Locate(benchmark::State& state)
{
  Geometry geometry(state.range(0) != 0);
  const std::vector<Ray> rays = RandomRays(4096);
  std::size_t i = 0;
  for (auto _ : state) {
    const Ray& ray = rays[i++ & 4095];
    benchmark::DoNotOptimize(geometry.navigator.LocateGlobalPointAndSetup(ray.start, nullptr, false));
  }
  state.SetItemsProcessed(state.iterations());
  state.SetLabel(state.range(0) != 0 ? "grid" : "box");
}

// Rays followed boundary to boundary until they leave the world: one item
// is one step (compute the step, move, locate the new volume).
void BM_StepToBoundaries(benchmark::State& state)
{
  Geometry geometry(state.range(0) != 0);
  G4Navigator& nav = geometry.navigator;
  const std::vector<Ray> rays = RandomRays(1024);
  std::size_t i = 0;
  std::int64_t steps = 0;
  for (auto _ : state) {
    const Ray& ray = rays[i++ & 1023];
    G4ThreeVector p = ray.start;
    const G4ThreeVector& v = ray.direction;
    G4VPhysicalVolume* pv = nav.LocateGlobalPointAndSetup(p, &v, false, false);
    while (pv != nullptr) {
      G4double safety;
      const G4double step = nav.ComputeStep(p, v, kInfinity, safety);
      p += step * v;
      nav.SetGeometricallyLimitedStep();
      pv = nav.LocateGlobalPointAndSetup(p, &v, true, false);
      ++steps;
    }
  }
  state.SetItemsProcessed(steps);
  state.SetLabel(state.range(0) != 0 ? "grid" : "box");
}

// As above, with a touchable made at each change of volume, as tracking keeps
// one per step point.
void BM_StepWithTouchables(benchmark::State& state)
{
  Geometry geometry(state.range(0) != 0);
  G4Navigator& nav = geometry.navigator;
  const std::vector<Ray> rays = RandomRays(1024);
  std::size_t i = 0;
  std::int64_t steps = 0;
  G4TouchableHandle touchable;
  for (auto _ : state) {
    const Ray& ray = rays[i++ & 1023];
    G4ThreeVector p = ray.start;
    const G4ThreeVector& v = ray.direction;
    nav.LocateGlobalPointAndUpdateTouchableHandle(p, v, touchable, false);
    while (touchable->GetVolume() != nullptr) {
      G4double safety;
      const G4double step = nav.ComputeStep(p, v, kInfinity, safety);
      p += step * v;
      nav.SetGeometricallyLimitedStep();
      nav.LocateGlobalPointAndUpdateTouchableHandle(p, v, touchable);
      ++steps;
    }
  }
  state.SetItemsProcessed(steps);
  state.SetLabel(state.range(0) != 0 ? "grid" : "box");
}

// The same rays as tracking would move them with physics steps of 0.5 mm,
// over 100 mm from a point of the block: a step ends on a boundary when one
// is closer. One item is one step.
void BM_PhysicsSteps(benchmark::State& state)
{
  Geometry geometry(state.range(0) != 0);
  G4Navigator& nav = geometry.navigator;
  const std::vector<Ray> rays = RandomRays(1024);
  const G4double physicsStep = 0.5 * mm;
  std::size_t i = 0;
  std::int64_t steps = 0;
  for (auto _ : state) {
    const Ray& ray = rays[i++ & 1023];
    G4ThreeVector p = ray.start;
    const G4ThreeVector& v = ray.direction;
    G4VPhysicalVolume* pv = nav.LocateGlobalPointAndSetup(p, &v, false, false);
    for (G4double travelled = 0.; pv != nullptr && travelled < 100. * mm; ++steps) {
      G4double safety;
      const G4double boundary = nav.ComputeStep(p, v, physicsStep, safety);
      if (boundary != kInfinity) {
        p += boundary * v;
        travelled += boundary;
        nav.SetGeometricallyLimitedStep();
        pv = nav.LocateGlobalPointAndSetup(p, &v, true, false);
      } else {
        p += physicsStep * v;
        travelled += physicsStep;
        nav.LocateGlobalPointWithinVolume(p);
      }
    }
  }
  state.SetItemsProcessed(steps);
  state.SetLabel(state.range(0) != 0 ? "grid" : "box");
}
}  // namespace

BENCHMARK(BM_Locate)->Arg(0)->Arg(1);
BENCHMARK(BM_StepToBoundaries)->Arg(0)->Arg(1);
BENCHMARK(BM_StepWithTouchables)->Arg(0)->Arg(1);
BENCHMARK(BM_PhysicsSteps)->Arg(0)->Arg(1);
