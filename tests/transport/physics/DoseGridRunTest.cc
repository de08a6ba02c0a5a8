#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "EmRunFixture.hh"
#include "EmTestSupport.hh"
#include "G4Box.hh"
#include "G4LogicalVolume.hh"
#include "G4NistManager.hh"
#include "G4ParticleDefinition.hh"
#include "G4ParticleTable.hh"
#include "G4ProcessManager.hh"
#include "G4VEnergyLossProcess.hh"
#include "G4VTouchable.hh"
#include "G4PVParameterised.hh"
#include "G4PVPlacement.hh"
#include "G4Step.hh"
#include "G4SystemOfUnits.hh"
#include "G4Track.hh"
#include "G4VPVParameterisation.hh"

namespace
{
constexpr G4int kCells = 100;
constexpr G4double kHalf = 5. * cm;
constexpr G4double kCell = 2. * kHalf / kCells;

// Voxels of bone in a layer across the cube, at depths of 4 to 8 mm.
constexpr G4int kLayerFirst = 4, kLayerEnd = 8;

class Lattice : public G4VPVParameterisation
{
public:
  Lattice(G4Material* water, G4Material* layer) : fWater(water), fLayer(layer) {}
  void ComputeTransformation(const G4int copy, G4VPhysicalVolume* pv) const override
  {
    auto centre = [](G4int i) { return (i + 0.5) * kCell - kHalf; };
    pv->SetTranslation(G4ThreeVector(centre(copy % kCells), centre((copy / kCells) % kCells),
                                     centre(copy / (kCells * kCells))));
  }
  G4Material* ComputeMaterial(const G4int copy, G4VPhysicalVolume*, const G4VTouchable*) override
  {
    const G4int iz = copy / (kCells * kCells);
    return fLayer != nullptr && iz >= kLayerFirst && iz < kLayerEnd ? fLayer : fWater;
  }

private:
  G4Material* fWater;
  G4Material* fLayer;
};

// A 10 cm water cube in vacuum, optionally filled with a 100^3 grid of 1 mm
// water voxels as the program scores dose; optionally with a layer of bone,
// placed as a slab in the plain cube and as voxels of bone in the grid.
G4VPhysicalVolume* Cube(bool grid, bool layered = false)
{
  G4VPhysicalVolume* world = EmRun::BoxInWorld("G4_WATER", G4ThreeVector(kHalf, kHalf, kHalf));
  G4LogicalVolume* cube = world->GetLogicalVolume()->GetDaughter(0)->GetLogicalVolume();
  G4NistManager* nist = G4NistManager::Instance();
  G4Material* bone = layered ? nist->FindOrBuildMaterial("G4_BONE_COMPACT_ICRU") : nullptr;
  if (!grid) {
    if (layered) {
      const G4double half = 0.5 * (kLayerEnd - kLayerFirst) * kCell;
      auto* slab = new G4LogicalVolume(new G4Box("Layer", kHalf, kHalf, half), bone, "Layer");
      new G4PVPlacement(nullptr, G4ThreeVector(0., 0., -kHalf + kLayerFirst * kCell + half), slab,
                        "Layer", cube, false, 0);
    }
    return world;
  }
  G4Material* water = nist->FindOrBuildMaterial("G4_WATER");
  const G4double h = 0.5 * kCell;
  auto* voxel = new G4LogicalVolume(new G4Box("Voxel", h, h, h), water, "Voxel");
  new G4PVParameterised("Voxel", voxel, cube, kUndefined, kCells * kCells * kCells, new Lattice(water, bone));
  return world;
}

struct Tally
{
  std::vector<G4double> depthDose = std::vector<G4double>(20, 0.);  // 5 mm slabs
  std::vector<G4double> perEvent;
  G4double total = 0.;
  long photonSteps = 0;
  // Deposits whose step began in a voxel other than the one they happen in.
  long misplaced = 0;
};

Tally RunBeam(bool grid, G4int events)
{
  Tally tally;
  G4double eventDeposit = 0.;
  EmRun::Hooks hooks;
  hooks.step = [&](const G4Step* step) {
    if (step->GetTrack()->GetDefinition()->GetPDGEncoding() == 22) ++tally.photonSteps;
    const G4double edep = step->GetTotalEnergyDeposit();
    if (edep <= 0.) return;
    const G4StepPoint* pre = step->GetPreStepPoint();
    const G4ThreeVector where = step->GetPostStepPoint()->GetPosition();
    if (grid && step->GetTrack()->GetDefinition()->GetPDGEncoding() == 22 &&
        pre->GetPhysicalVolume() != nullptr && pre->GetPhysicalVolume()->GetName() == "Voxel") {
      // A photon deposits only at its interaction point, the step's end: it
      // must lie in the voxel the step is scored in.
      const G4ThreeVector local = where + G4ThreeVector(kHalf, kHalf, kHalf);
      const G4int copy = static_cast<G4int>(local.x() / kCell) +
                         kCells * (static_cast<G4int>(local.y() / kCell) +
                                   kCells * static_cast<G4int>(local.z() / kCell));
      if (copy != pre->GetTouchable()->GetCopyNumber() &&
          std::abs(std::remainder(local.z(), kCell)) > 1e-6 &&
          std::abs(std::remainder(local.x(), kCell)) > 1e-6 &&
          std::abs(std::remainder(local.y(), kCell)) > 1e-6)
        ++tally.misplaced;
    }
    const G4double depth = where.z() + kHalf;
    const auto slab = static_cast<long>(depth / (5. * mm));
    if (slab >= 0 && slab < 20) tally.depthDose[static_cast<std::size_t>(slab)] += edep;
    tally.total += edep;
    eventDeposit += edep;
  };
  hooks.eventEnd = [&](const G4Event*) {
    tally.perEvent.push_back(eventDeposit);
    eventDeposit = 0.;
  };
  EmRun::Beam beam;
  beam.particle = "gamma";
  beam.energy = 1. * MeV;
  beam.position = G4ThreeVector(0.2 * mm, -0.3 * mm, -kHalf - 1. * mm);
  beam.direction = G4ThreeVector(0.05, 0.03, 1.).unit();
  EmRun::Run([grid] { return Cube(grid); }, beam, events, hooks, grid ? 99 : 98);
  return tally;
}
}  // namespace

// A photon beam into a water cube with and without the 100^3 dose grid: the
// grid changes where steps end, never what is deposited or where.
TEST(DoseGridRun, PhotonsDepositTheSameWithAndWithoutTheGrid)
{
  const G4int events = 20000;
  const Tally box = RunBeam(false, events);
  const Tally grid = RunBeam(true, events);
  EXPECT_EQ(grid.misplaced, 0);
  // Total deposit per event: means within four standard errors.
  auto meanAndError = [](const std::vector<G4double>& v) {
    G4double s = 0., s2 = 0.;
    for (G4double x : v) {
      s += x;
      s2 += x * x;
    }
    const G4double n = static_cast<G4double>(v.size());
    const G4double mean = s / n;
    return std::make_pair(mean, std::sqrt((s2 / n - mean * mean) / n));
  };
  const auto [boxMean, boxError] = meanAndError(box.perEvent);
  const auto [gridMean, gridError] = meanAndError(grid.perEvent);
  EXPECT_NEAR(gridMean, boxMean, 4. * std::hypot(boxError, gridError));
  // Depth-dose in 5 mm slabs: each within four of its Poisson-like error
  // (from the spread of the deposits, taken as at most 1 MeV each).
  for (std::size_t i = 0; i < box.depthDose.size(); ++i) {
    const G4double a = box.depthDose[i], b = grid.depthDose[i];
    const G4double error = std::sqrt(a + b);  // MeV: deposits of at most 1 MeV
    EXPECT_NEAR(b, a, 4. * error) << "slab " << i;
  }
  // Photons cross the voxel faces of one material without a step each: a
  // 1 MeV photon crosses some 100 faces in the cube.
  EmTest::RecordFigure("photon_steps_per_event_box", static_cast<G4double>(box.photonSteps) / events);
  EmTest::RecordFigure("photon_steps_per_event_grid", static_cast<G4double>(grid.photonSteps) / events);
  EXPECT_LT(grid.photonSteps, 2 * box.photonSteps);
}

namespace
{
// Per-event tallies of a charged beam: deposits in depth slabs and the
// energy-weighted square of the distance from the beam axis, whose means
// and standard errors come from the spread between events.
struct ChargedTally
{
  explicit ChargedTally(std::size_t slabs) : sum(slabs + 3, 0.), sum2(slabs + 3, 0.) {}
  // Slabs, then the total deposit, the depth moment and the lateral moment.
  std::vector<G4double> sum, sum2;
  G4int events = 0;
  long steps = 0;
  // Steps in a voxel that begin outside it.
  long misplaced = 0;

  G4double Mean(std::size_t i) const { return sum[i] / events; }
  G4double Error(std::size_t i) const
  {
    const G4double m = Mean(i);
    return std::sqrt(std::max(sum2[i] / events - m * m, 0.) / events);
  }
};

ChargedTally RunCharged(bool grid, bool layered, const G4String& particle, G4double energy,
                        G4double slab, std::size_t slabs, G4int events)
{
  ChargedTally tally(slabs);
  std::vector<G4double> event(slabs + 3, 0.);
  EmRun::Hooks hooks;
  hooks.step = [&](const G4Step* step) {
    ++tally.steps;
    const G4StepPoint* pre = step->GetPreStepPoint();
    if (grid && pre->GetPhysicalVolume() != nullptr && pre->GetPhysicalVolume()->GetName() == "Voxel") {
      const G4int copy = pre->GetTouchable()->GetCopyNumber();
      const G4ThreeVector local = pre->GetPosition() + G4ThreeVector(kHalf, kHalf, kHalf);
      const G4int index[3] = {copy % kCells, (copy / kCells) % kCells, copy / (kCells * kCells)};
      for (G4int a = 0; a < 3; ++a) {
        if (local[a] < index[a] * kCell - 1e-6 || local[a] > (index[a] + 1) * kCell + 1e-6) {
          ++tally.misplaced;
          break;
        }
      }
    }
    const G4double edep = step->GetTotalEnergyDeposit();
    if (edep <= 0.) return;
    // The deposit is spread evenly along the step's chord, as condensed
    // history has it; scoring it at one point would alias long steps.
    const G4ThreeVector& from = pre->GetPosition();
    const G4ThreeVector& to = step->GetPostStepPoint()->GetPosition();
    const G4double z0 = std::min(from.z(), to.z()) + kHalf, z1 = std::max(from.z(), to.z()) + kHalf;
    for (std::size_t i = 0; i < slabs; ++i) {
      const G4double lo = i * slab, hi = lo + slab;
      if (z1 - z0 <= 0.) {
        if (z0 >= lo && z0 < hi) event[i] += edep;
      } else {
        event[i] += edep * std::max(std::min(z1, hi) - std::max(z0, lo), 0.) / (z1 - z0);
      }
    }
    const G4ThreeVector where = 0.5 * (from + to);
    event[slabs] += edep;
    event[slabs + 1] += edep * (where.z() + kHalf);
    event[slabs + 2] += edep * where.perp2();
  };
  hooks.eventEnd = [&](const G4Event*) {
    for (std::size_t i = 0; i < event.size(); ++i) {
      tally.sum[i] += event[i];
      tally.sum2[i] += event[i] * event[i];
      event[i] = 0.;
    }
    ++tally.events;
  };
  EmRun::Beam beam;
  beam.particle = particle;
  beam.energy = energy;
  beam.position = G4ThreeVector(0.2 * mm, -0.3 * mm, -kHalf - 1. * mm);
  EmRun::Run([grid, layered] { return Cube(grid, layered); }, beam, events, hooks, grid ? 77 : 76);
  return tally;
}
}  // namespace

// Charged particles stop on every voxel face, but the faces between voxels
// of one material are no interface to their physics, while those between
// materials are, as in a geometry of placed volumes: the total deposit, its
// mean depth, its lateral spread and the depth-dose agree with the plain
// cube (with a slab of bone where the grid has bone voxels), and every step
// begins inside the voxel it is scored in (also when multiple scattering
// moved the end of the step before into another voxel).
TEST(DoseGridRun, ChargedParticlesDepositTheSameWithAndWithoutTheGrid)
{
  struct Case
  {
    const char* particle;
    G4double energy;
    G4bool layered;
    G4double slab;
    std::size_t slabs;
    G4int events;
    // Protons take near the same long steps in every event of the plain
    // cube, which a depth-dose in slabs would alias; their scattering still
    // narrows with shorter steps, so their lateral spread is not compared
    // either.
    G4bool electron;
    // The electrons' final range (0: the default of 1 mm). Below it the
    // rest of the range is one step, whose deposit the slabs place along its
    // chord; a face that cuts that step moves the deposit by a good part of
    // a millimetre. Slabs finer than the final range would then measure how
    // the steps end, not the grid, and come out several standard errors
    // apart for about one seed in four (the last millimetre of 1 MeV
    // electrons); with a final range below the slab they agree within two.
    G4double finalRange;
  };
  const Case cases[] = {
    {"e-", 4. * MeV, false, 2. * mm, 12, 3000, true, 0.},
    {"e-", 4. * MeV, true, 2. * mm, 12, 3000, true, 0.},
    {"e-", 1. * MeV, false, 0.5 * mm, 10, 6000, true, 0.05 * mm},
    {"proton", 100. * MeV, false, 5. * mm, 20, 1500, false, 0.},
  };
  // The electron's ionisation, whose step function sets the final range;
  // it exists once the first case has built the physics.
  const auto electronIonisation = [] {
    G4ParticleDefinition* electron = G4ParticleTable::GetParticleTable()->FindParticle("e-");
    G4ProcessManager* manager = electron != nullptr ? electron->GetProcessManager() : nullptr;
    if (manager == nullptr) return static_cast<G4VEnergyLossProcess*>(nullptr);
    for (G4VProcess* process : manager->GetProcessList())
      if (process->GetProcessName() == "eIoni") return dynamic_cast<G4VEnergyLossProcess*>(process);
    return static_cast<G4VEnergyLossProcess*>(nullptr);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.particle << " " << c.energy / MeV << " MeV"
                                    << (c.layered ? " with bone" : ""));
    G4VEnergyLossProcess* ionisation = nullptr;
    if (c.finalRange > 0.) {
      ionisation = electronIonisation();
      ASSERT_NE(ionisation, nullptr);
      ionisation->SetStepFunction(0.2, c.finalRange);
    }
    const ChargedTally box = RunCharged(false, c.layered, c.particle, c.energy, c.slab, c.slabs, c.events);
    const ChargedTally grid = RunCharged(true, c.layered, c.particle, c.energy, c.slab, c.slabs, c.events);
    EXPECT_EQ(grid.misplaced, 0);
    const auto expectSame = [&](std::size_t i, const char* what) {
      EXPECT_NEAR(grid.Mean(i), box.Mean(i), 4. * std::hypot(grid.Error(i), box.Error(i)) + 1e-9)
        << what << " " << i;
    };
    expectSame(c.slabs, "total deposit");
    expectSame(c.slabs + 1, "depth moment");
    if (c.electron) {
      expectSame(c.slabs + 2, "lateral moment");
      // Where the dose has fallen below a tenth of its peak, how deep the
      // last electrons reach depends on the length of their steps (shorter
      // in the grid) through the scattering model, not on the grid.
      G4double peak = 0.;
      for (std::size_t i = 0; i < c.slabs; ++i) peak = std::max(peak, box.Mean(i));
      for (std::size_t i = 0; i < c.slabs; ++i)
        if (box.Mean(i) >= 0.1 * peak) expectSame(i, "slab");
    }
    const std::string beam = std::string(c.particle) + "_" +
                             std::to_string(static_cast<G4int>(c.energy / MeV)) + "MeV" +
                             (c.layered ? "_bone" : "");
    EmTest::RecordFigure("steps_per_event_box_" + beam, static_cast<G4double>(box.steps) / c.events);
    EmTest::RecordFigure("steps_per_event_grid_" + beam, static_cast<G4double>(grid.steps) / c.events);
    // Back to the electrons' default step function.
    if (ionisation != nullptr) ionisation->SetStepFunction(0.2, 1. * mm);
  }
}
