// Six problems measured per event, each a pencil beam into a 30 cm water box
// in air with the default 0.7 mm cut: 6 MeV photons, 10 MeV electrons,
// 100 MeV protons and 1 GeV electrons into the plain box, and 100 MeV
// protons and 10 MeV electrons into the same box filled with a 100^3 grid of
// 3 mm water voxels, as the program scores dose. Each reports the time and
// the steps per event and the mean energy deposited in the water with its
// standard error, so that a faster kernel can be checked to do the same
// physics (a different random sequence moves the mean within its error).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>

#include "G4Box.hh"
#include "G4EmStandardPhysics.hh"
#include "G4Event.hh"
#include "G4LogicalVolume.hh"
#include "G4NistManager.hh"
#include "G4PVParameterised.hh"
#include "G4PVPlacement.hh"
#include "G4ParticleGun.hh"
#include "G4ParticleTable.hh"
#include "G4RunManager.hh"
#include "G4Step.hh"
#include "G4SystemOfUnits.hh"
#include "G4UserEventAction.hh"
#include "G4UserSteppingAction.hh"
#include "G4VModularPhysicsList.hh"
#include "G4VPVParameterisation.hh"
#include "G4VUserDetectorConstruction.hh"
#include "G4VUserPrimaryGeneratorAction.hh"
#include "Randomize.hh"

namespace
{
constexpr G4int kVoxelsPerSide = 100;
constexpr G4double kVoxel = 3. * mm;
constexpr G4double kHalfBox = 0.5 * kVoxelsPerSide * kVoxel;  // 15 cm

class EmOnly : public G4VModularPhysicsList
{
public:
  EmOnly()
  {
    SetVerboseLevel(0);
    RegisterPhysics(new G4EmStandardPhysics(0));
  }
};

class Lattice : public G4VPVParameterisation
{
public:
  void ComputeTransformation(const G4int copy, G4VPhysicalVolume* pv) const override
  {
    const G4int ix = copy % kVoxelsPerSide;
    const G4int iy = (copy / kVoxelsPerSide) % kVoxelsPerSide;
    const G4int iz = copy / (kVoxelsPerSide * kVoxelsPerSide);
    auto centre = [](G4int i) { return (i + 0.5) * kVoxel - kHalfBox; };
    pv->SetTranslation(G4ThreeVector(centre(ix), centre(iy), centre(iz)));
  }
};

class WaterBoxInAir : public G4VUserDetectorConstruction
{
public:
  explicit WaterBoxInAir(bool grid) : fGrid(grid) {}
  G4VPhysicalVolume* Construct() override
  {
    G4NistManager* nist = G4NistManager::Instance();
    G4Material* water = nist->FindOrBuildMaterial("G4_WATER");
    auto* worldLV = new G4LogicalVolume(new G4Box("World", 25 * cm, 25 * cm, 25 * cm),
                                        nist->FindOrBuildMaterial("G4_AIR"), "World");
    auto* world = new G4PVPlacement(nullptr, G4ThreeVector(), worldLV, "World", nullptr, false, 0);
    auto* boxLV =
      new G4LogicalVolume(new G4Box("Box", kHalfBox, kHalfBox, kHalfBox), water, "Box");
    new G4PVPlacement(nullptr, G4ThreeVector(), boxLV, "Box", worldLV, false, 0);
    if (fGrid) {
      const G4double h = 0.5 * kVoxel;
      auto* voxelLV = new G4LogicalVolume(new G4Box("Voxel", h, h, h), water, "Voxel");
      new G4PVParameterised("Voxel", voxelLV, boxLV, kUndefined,
                            kVoxelsPerSide * kVoxelsPerSide * kVoxelsPerSide, new Lattice);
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
    gun.SetParticlePosition(G4ThreeVector(0, 0, -kHalfBox - 1 * cm));
    gun.SetParticleMomentumDirection(G4ThreeVector(0, 0, 1));
  }
  void GeneratePrimaries(G4Event* event) override { gun.GeneratePrimaryVertex(event); }
  G4ParticleGun gun;
};

// Counts steps and sums what is deposited in the water (box or voxels).
class Tally : public G4UserSteppingAction
{
public:
  void UserSteppingAction(const G4Step* step) override
  {
    ++steps;
    const G4double edep = step->GetTotalEnergyDeposit();
    if (edep > 0. && step->GetPreStepPoint()->GetMaterial() != air) deposit += edep;
  }
  const G4Material* air = nullptr;
  long steps = 0;
  G4double deposit = 0.;
};

// The spread of the deposit from event to event, for the error of its mean.
class EventTally : public G4UserEventAction
{
public:
  explicit EventTally(const Tally* steps) : fSteps(steps) {}
  void BeginOfEventAction(const G4Event*) override { fAtStart = fSteps->deposit; }
  void EndOfEventAction(const G4Event*) override
  {
    const G4double deposit = fSteps->deposit - fAtStart;
    ++events;
    sumSquares += deposit * deposit;
  }
  long events = 0;
  G4double sumSquares = 0.;

private:
  const Tally* fSteps;
  G4double fAtStart = 0.;
};

struct Run
{
  Gun* gun;
  Tally* tally;
  EventTally* events;
};

Run& Prepare(bool grid, const char* particle, G4double energy)
{
  static G4RunManager* manager = [] {
    auto* m = new G4RunManager;
    m->SetUserInitialization(new EmOnly);
    return m;
  }();
  static Run run = [] {
    Run r{new Gun, new Tally, nullptr};
    r.events = new EventTally(r.tally);
    r.tally->air = G4NistManager::Instance()->FindOrBuildMaterial("G4_AIR");
    G4RunManager::GetRunManager()->SetUserAction(r.gun);
    G4RunManager::GetRunManager()->SetUserAction(r.tally);
    G4RunManager::GetRunManager()->SetUserAction(r.events);
    return r;
  }();
  manager->SetUserInitialization(new WaterBoxInAir(grid));
  manager->ReinitializeGeometry();
  manager->Initialize();
  run.gun->gun.SetParticleDefinition(G4ParticleTable::GetParticleTable()->FindParticle(particle));
  run.gun->gun.SetParticleEnergy(energy);
  G4Random::setTheSeed(20261217);
  manager->BeamOn(5);  // closes the geometry and builds the tables
  run.tally->steps = 0;
  run.tally->deposit = 0.;
  run.events->events = 0;
  run.events->sumSquares = 0.;
  return run;
}

void Beam(benchmark::State& state, bool grid, const char* particle, G4double energy,
          G4int eventsPerBatch)
{
  Run& run = Prepare(grid, particle, energy);
  long events = 0;
  for (auto _ : state) {
    G4RunManager::GetRunManager()->BeamOn(eventsPerBatch);
    events += eventsPerBatch;
  }
  const auto n = static_cast<double>(events);
  state.counters["time/event"] =
    benchmark::Counter(n, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["steps/event"] = static_cast<double>(run.tally->steps) / n;
  const G4double mean = run.tally->deposit / n;
  const G4double variance = std::max(0., run.events->sumSquares / n - mean * mean);
  state.counters["MeV/event"] = mean / MeV;
  state.counters["MeV/event error"] = std::sqrt(variance / n) / MeV;
  state.SetLabel(grid ? "3 mm grid" : "box");
}

void BM_Photons6MeV(benchmark::State& s) { Beam(s, false, "gamma", 6 * MeV, 200); }
void BM_Electrons10MeV(benchmark::State& s) { Beam(s, false, "e-", 10 * MeV, 50); }
void BM_Protons100MeV(benchmark::State& s) { Beam(s, false, "proton", 100 * MeV, 50); }
void BM_Electrons1GeV(benchmark::State& s) { Beam(s, false, "e-", 1 * GeV, 2); }
void BM_Protons100MeVGrid(benchmark::State& s) { Beam(s, true, "proton", 100 * MeV, 50); }
void BM_Electrons10MeVGrid(benchmark::State& s) { Beam(s, true, "e-", 10 * MeV, 50); }
}  // namespace

BENCHMARK(BM_Photons6MeV)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Electrons10MeV)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Protons100MeV)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Electrons1GeV)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Protons100MeVGrid)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Electrons10MeVGrid)->Unit(benchmark::kMicrosecond);
