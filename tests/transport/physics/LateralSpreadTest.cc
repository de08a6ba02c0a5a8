#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "EmRunFixture.hh"
#include "EmTestSupport.hh"
#include "G4Box.hh"
#include "G4LogicalVolume.hh"
#include "G4Material.hh"
#include "G4Navigator.hh"
#include "G4NistManager.hh"
#include "G4Orb.hh"
#include "G4PVParameterised.hh"
#include "G4PVPlacement.hh"
#include "G4ParticleTable.hh"
#include "G4ProcessManager.hh"
#include "G4Step.hh"
#include "G4SystemOfUnits.hh"
#include "G4Track.hh"
#include "G4VMultipleScattering.hh"
#include "G4VPVParameterisation.hh"

namespace
{
struct Point
{
  G4double energy;  // MeV
  G4double range;   // g/cm2
};
// ESTAR continuous-slowing-down ranges of electrons in water.
const std::vector<Point> kEstarWater = {
  {0.1, 0.01431}, {0.2, 0.04488}, {0.3, 0.08421}, {0.5, 0.1766}, {1., 0.4367}, {2., 0.9785},
  {3., 1.514},    {4., 2.037},    {5., 2.550},    {8., 4.030},   {10., 4.975}};

G4double Range(G4double e)
{
  for (std::size_t i = 1; i < kEstarWater.size(); ++i) {
    if (e > kEstarWater[i].energy && i + 1 < kEstarWater.size()) continue;
    const Point& a = kEstarWater[i - 1];
    const Point& b = kEstarWater[i];
    const G4double k = std::log(b.range / a.range) / std::log(b.energy / a.energy);
    return a.range * std::pow(e / a.energy, k);
  }
  return kEstarWater.back().range;
}

// Kinetic energy (MeV) left after a path of `depth` g/cm2 in water.
G4double EnergyAfter(G4double e0, G4double depth)
{
  const G4double target = Range(e0) - depth;
  G4double lo = 1e-3, hi = e0;
  for (int i = 0; i < 60; ++i) {
    const G4double mid = 0.5 * (lo + hi);
    (Range(mid) < target ? lo : hi) = mid;
  }
  return 0.5 * (lo + hi);
}

// Projected lateral variance of a pencil beam at depth z (cm), Fermi-Eyges
// theory with Highland's width taken over the path so far:
// sigma^2(z) = 2 int_0^z (z - s) theta0^2(s) ds.
G4double FermiEygesSigma(G4double e0, G4double mass, G4double z)
{
  const G4double x0 = 36.08;  // radiation length of water, cm
  auto pBeta = [mass](G4double t) { return t * (t + 2. * mass) / (t + mass); };
  const int n = 2000;
  const G4double ds = z / n;
  G4double scattering = 0.;  // int ds / (X0 (p beta)^2)
  G4double sum = 0.;
  for (int i = 0; i < n; ++i) {
    const G4double s = (i + 0.5) * ds;
    const G4double t = EnergyAfter(e0, s);
    const G4double pb = pBeta(t);
    scattering += ds / (x0 * pb * pb);
    const G4double beta2 = t * (t + 2. * mass) / ((t + mass) * (t + mass));
    const G4double factor = 1. + 0.038 * std::log(s / x0 / beta2);
    const G4double theta2 = 13.6 * 13.6 * scattering * factor * factor;
    sum += 2. * (z - s) * theta2 * ds;
  }
  return std::sqrt(sum) * cm;
}
}  // namespace

// Electron pencil beams in water: the rms projected distance from the axis
// at which the primary electron crosses planes at a few depths, against
// Fermi-Eyges theory with Highland's scattering power.
TEST(LateralSpread, ElectronPencilBeamsInWaterFollowFermiEyges)
{
  struct Case
  {
    G4double energy;
    std::vector<G4double> depths;
  };
  const Case cases[] = {{1. * MeV, {1. * mm, 2. * mm}},
                        {4. * MeV, {4. * mm, 10. * mm}},
                        {10. * MeV, {10. * mm, 25. * mm}}};
  for (const Case& c : cases) {
    const std::size_t planes = c.depths.size();
    std::vector<G4double> sum2(planes, 0.), count(planes, 0.);
    std::vector<char> crossed(planes, 0);
    // Highland's width is that of the Gaussian core: the rms is taken over
    // the crossings within two Fermi-Eyges widths of the axis, where a
    // Gaussian of the theory's width has 0.8796 of its rms.
    std::vector<G4double> theory(planes), window(planes);
    for (std::size_t i = 0; i < planes; ++i) {
      theory[i] = FermiEygesSigma(c.energy / MeV, 0.51099895, c.depths[i] / cm);
      window[i] = 2. * theory[i];
    }
    EmRun::Hooks hooks;
    hooks.trackStart = [&crossed](const G4Track*) { std::fill(crossed.begin(), crossed.end(), 0); };
    hooks.step = [&](const G4Step* step) {
      if (step->GetTrack()->GetParentID() != 0) return;
      const G4ThreeVector a = step->GetPreStepPoint()->GetPosition();
      const G4ThreeVector b = step->GetPostStepPoint()->GetPosition();
      for (std::size_t i = 0; i < planes; ++i) {
        const G4double z = c.depths[i] - 10. * cm;
        if (crossed[i] || a.z() > z || b.z() <= z) continue;
        crossed[i] = 1;
        const G4double f = (z - a.z()) / (b.z() - a.z());
        const G4ThreeVector p = a + f * (b - a);
        for (G4double u : {p.x(), p.y()}) {
          if (std::abs(u) > window[i]) continue;
          sum2[i] += u * u;
          count[i] += 1.;
        }
      }
    };
    EmRun::Beam beam;
    beam.particle = "e-";
    beam.energy = c.energy;
    beam.position = G4ThreeVector(0., 0., -10. * cm - 1e-3 * mm);
    EmRun::Run([] { return EmRun::BoxInWorld("G4_WATER", G4ThreeVector(10 * cm, 10 * cm, 10 * cm)); },
               beam, 4000, hooks, 777);
    for (std::size_t i = 0; i < planes; ++i) {
      ASSERT_GT(count[i], 100.);
      const G4double rms = std::sqrt(sum2[i] / count[i]);
      const G4double ratio = rms / (0.8796 * theory[i]);
      EmTest::RecordFigure("lateral_ratio_" + std::to_string(static_cast<int>(c.energy / MeV)) +
                             "MeV_" + std::to_string(static_cast<int>(c.depths[i] / mm)) + "mm",
                           ratio);
      EXPECT_NEAR(ratio, 1., 0.10) << c.energy / MeV << " MeV at " << c.depths[i] / mm
                                   << " mm: " << rms / mm << " mm";
    }
  }
}

namespace
{
// Equal cells tiling a block, all of one material: a dose grid.
class Lattice : public G4VPVParameterisation
{
public:
  Lattice(G4int nxy, G4int nz, G4double cell) : fNxy(nxy), fNz(nz), fCell(cell) {}
  void ComputeTransformation(const G4int copy, G4VPhysicalVolume* pv) const override
  {
    const G4int ix = copy % fNxy, iy = (copy / fNxy) % fNxy, iz = copy / (fNxy * fNxy);
    const G4double half = 0.5 * fNxy * fCell;
    pv->SetTranslation(G4ThreeVector((ix + 0.5) * fCell - half, (iy + 0.5) * fCell - half,
                                     (iz + 0.5 - 0.5 * fNz) * fCell));
  }

private:
  G4int fNxy, fNz;
  G4double fCell;
};

enum class Faces
{
  None,
  Slabs,  // water slabs across the beam, placed one after another
  Grid,   // a block of water cells from the entry face on
  Bone,   // a slab of bone from 3 to 8 mm deep
  Ball,   // a ball of bone, 3 mm across, centred on the axis 5 mm deep
};

struct Layout
{
  const char* name;
  Faces faces;
  G4double size;  // slab thickness or cell width
  // A bar of bone in every slab, beside the axis, to be kept out of.
  G4bool bar = false;
  // Placements only, so every step's start can be located anew.
  G4bool Checked() const { return bar || faces == Faces::Ball; }
};

constexpr G4double kHalf = 10. * cm;
constexpr G4double kFacesTo = 30. * mm;  // depth the slabs or the grid reach

// A 20 cm water box whose first 30 mm are cut by faces between volumes of
// water; the beam enters at z = -10 cm.
G4VPhysicalVolume* Build(const Layout& layout)
{
  G4VPhysicalVolume* world = EmRun::BoxInWorld("G4_WATER", G4ThreeVector(kHalf, kHalf, kHalf));
  G4LogicalVolume* target = world->GetLogicalVolume()->GetDaughter(0)->GetLogicalVolume();
  G4Material* water = G4NistManager::Instance()->FindOrBuildMaterial("G4_WATER");
  const G4double t = layout.size;
  if (layout.faces == Faces::Slabs) {
    auto* slab = new G4LogicalVolume(new G4Box("Slab", kHalf, kHalf, 0.5 * t), water, "Slab");
    if (layout.bar) {
      G4Material* bone = G4NistManager::Instance()->FindOrBuildMaterial("G4_BONE_COMPACT_ICRU");
      auto* bar = new G4LogicalVolume(new G4Box("Bar", 1. * mm, kHalf, 0.5 * t), bone, "Bar");
      new G4PVPlacement(nullptr, G4ThreeVector(2. * mm, 0., 0.), bar, "Bar", slab, false, 0);
    }
    for (G4int k = 0; k * t < kFacesTo; ++k)
      new G4PVPlacement(nullptr, G4ThreeVector(0., 0., -kHalf + (k + 0.5) * t), slab, "Slab",
                        target, false, k);
  } else if (layout.faces == Faces::Bone) {
    G4Material* bone = G4NistManager::Instance()->FindOrBuildMaterial("G4_BONE_COMPACT_ICRU");
    auto* slab = new G4LogicalVolume(new G4Box("Bone", kHalf, kHalf, 2.5 * mm), bone, "Bone");
    new G4PVPlacement(nullptr, G4ThreeVector(0., 0., -kHalf + 5.5 * mm), slab, "Bone", target,
                      false, 0);
  } else if (layout.faces == Faces::Ball) {
    G4Material* bone = G4NistManager::Instance()->FindOrBuildMaterial("G4_BONE_COMPACT_ICRU");
    auto* ball = new G4LogicalVolume(new G4Orb("Ball", 1.5 * mm), bone, "Ball");
    new G4PVPlacement(nullptr, G4ThreeVector(0., 0., -kHalf + 5. * mm), ball, "Ball", target, false, 0);
  } else if (layout.faces == Faces::Grid) {
    const auto nxy = static_cast<G4int>(std::lround(60. * mm / t));
    const auto nz = static_cast<G4int>(std::ceil(kFacesTo / t));
    auto* block = new G4LogicalVolume(
      new G4Box("Block", 0.5 * nxy * t, 0.5 * nxy * t, 0.5 * nz * t), water, "Block");
    new G4PVPlacement(nullptr, G4ThreeVector(0., 0., -kHalf + 0.5 * nz * t), block, "Block", target,
                      false, 0);
    auto* cell = new G4LogicalVolume(new G4Box("Cell", 0.5 * t, 0.5 * t, 0.5 * t), water, "Cell");
    new G4PVParameterised("Cell", cell, block, kUndefined, nxy * nxy * nz, new Lattice(nxy, nz, t));
  }
  return world;
}

struct Spread
{
  G4double full = 0.;       // rms projected distance from the axis
  G4double fullError = 0.;  // its relative statistical error
  G4double core = 0.;       // the same within two Fermi-Eyges widths
  G4double coreError = 0.;
  long misplaced = 0;  // steps begun where another material lies
};

// Where the primary electron of a 10 MeV pencil beam first crosses the plane
// at 12 mm, a quarter of its range.
Spread MeasureSpread(const Layout& layout, G4int events)
{
  const G4double energy = 10. * MeV, depth = 12. * mm;
  const G4double theory = FermiEygesSigma(energy / MeV, 0.51099895, depth / cm);
  G4double n = 0., sum = 0., sum2 = 0., nCore = 0., sumCore = 0., sum2Core = 0.;
  Spread spread;
  G4bool crossed = false;
  G4VPhysicalVolume* world = nullptr;
  G4Navigator finder;
  EmRun::Hooks hooks;
  hooks.trackStart = [&crossed](const G4Track*) { crossed = false; };
  hooks.step = [&](const G4Step* step) {
    G4Track* track = step->GetTrack();
    // Only the primary is measured: its secondaries would only cost time.
    if (track->GetParentID() != 0) {
      track->SetTrackStatus(fStopAndKill);
      return;
    }
    const G4StepPoint* pre = step->GetPreStepPoint();
    const G4ThreeVector a = pre->GetPosition();
    if (layout.Checked() && pre->GetMaterial() != world->GetLogicalVolume()->GetMaterial()) {
      // Placements only: a second navigator disturbs nothing of the run's.
      const G4ThreeVector direction = pre->GetMomentumDirection();
      const G4VPhysicalVolume* found = finder.LocateGlobalPointAndSetup(a, &direction, false, false);
      if (found == nullptr || found->GetLogicalVolume()->GetMaterial() != pre->GetMaterial()) {
        ++spread.misplaced;
      }
    }
    const G4ThreeVector b = step->GetPostStepPoint()->GetPosition();
    const G4double z = depth - kHalf;
    if (crossed || a.z() > z || b.z() <= z) return;
    crossed = true;
    track->SetTrackStatus(fStopAndKill);
    const G4ThreeVector p = a + (z - a.z()) / (b.z() - a.z()) * (b - a);
    for (G4double u : {p.x(), p.y()}) {
      n += 1.;
      sum += u * u;
      sum2 += u * u * u * u;
      if (std::abs(u) > 2. * theory) continue;
      nCore += 1.;
      sumCore += u * u;
      sum2Core += u * u * u * u;
    }
  };
  EmRun::Beam beam;
  beam.particle = "e-";
  beam.energy = energy;
  beam.position = G4ThreeVector(0., 0., -kHalf - 1e-3 * mm);
  EmRun::Run(
    [&] {
      world = Build(layout);
      finder.SetWorldVolume(world);
      return world;
    },
    beam, events, hooks, 2468);
  // x and y of one crossing are nearly independent; the error of a variance
  // from the spread of the squares.
  const auto rms = [](G4double count, G4double s, G4double s2, G4double& error) {
    const G4double variance = s / count;
    error = 0.5 * std::sqrt((s2 / count - variance * variance) / count) / variance;
    return std::sqrt(variance);
  };
  spread.full = rms(n, sum, sum2, spread.fullError) / theory;
  spread.core = rms(nCore, sumCore, sum2Core, spread.coreError) / (0.8796 * theory);
  return spread;
}
}  // namespace

// A face between two volumes of one material is no interface: an electron's
// step cut there keeps its sideways displacement, within the plane of the
// face, so slabs or dose grids of water leave the spread of a beam as the
// plain water gives it. Where another material lies close, the displaced
// point stays out of it, and on a curved face it follows the tangent plane
// no further than the volume entered goes.
TEST(LateralSpread, FacesBetweenVolumesOfOneMaterialLeaveTheSpreadAsItIs)
{
  const G4int events = 40000;
  const Spread plain = MeasureSpread({"plain water", Faces::None, 0.}, events);
  const Layout layouts[] = {{"0.5 mm slabs", Faces::Slabs, 0.5 * mm},
                            {"5 mm slabs", Faces::Slabs, 5. * mm},
                            {"2 mm slabs with a bone bar", Faces::Slabs, 2. * mm, true},
                            {"a ball of bone", Faces::Ball, 0.},
                            {"3 mm grid", Faces::Grid, 3. * mm},
                            {"5 mm grid", Faces::Grid, 5. * mm}};
  for (const Layout& layout : layouts) {
    const Spread s = MeasureSpread(layout, events);
    EXPECT_EQ(s.misplaced, 0) << layout.name;
    if (layout.Checked()) continue;  // the bone changes the spread itself
    const G4double fullError = std::hypot(s.fullError, plain.fullError);
    const G4double coreError = std::hypot(s.coreError, plain.coreError);
    std::string figure = std::string("face_spread_ratio_") + layout.name;
    std::replace(figure.begin(), figure.end(), ' ', '_');
    EmTest::RecordFigure(figure, s.full / plain.full);
    // What is left is the part of the displacement across a face, which is
    // not kept (the step ends on the face): at most 2 % of the core width
    // with faces every 3 mm in every direction.
    EXPECT_NEAR(s.full / plain.full, 1., std::max(4. * fullError, 0.04))
      << layout.name << ": " << s.full << " against " << plain.full;
    EXPECT_NEAR(s.core / plain.core, 1., std::max(4. * coreError, 0.02))
      << layout.name << ": core " << s.core << " against " << plain.core;
  }
}

// Across an interface between two materials the step the face ends keeps its
// sideways displacement too, so the spread behind a bone slab does not
// depend on how short the electron's steps are made near boundaries.
TEST(LateralSpread, BehindABoneSlabTheSpreadDoesNotDependOnTheStepLimit)
{
  const Layout bone = {"bone slab", Faces::Bone, 0.};
  // Over many seeds the core widths differ by 0.6 % on average, a real if
  // small step dependence: enough events that the 1 % limit lies four
  // statistical errors beyond it, not one and a half.
  const G4int events = 300000;
  const Spread coarse = MeasureSpread(bone, events);
  G4VMultipleScattering* scattering = nullptr;
  const G4ParticleDefinition* electron = G4ParticleTable::GetParticleTable()->FindParticle("e-");
  for (G4VProcess* process : electron->GetProcessManager()->GetProcessList())
    if (auto* msc = dynamic_cast<G4VMultipleScattering*>(process)) scattering = msc;
  ASSERT_NE(scattering, nullptr);
  const G4double factor = scattering->GetRangeFactor();
  // Steps near boundaries ten times shorter.
  scattering->SetRangeFactor(0.1 * factor);
  const Spread fine = MeasureSpread(bone, events);
  scattering->SetRangeFactor(factor);
  EXPECT_NEAR(coarse.full / fine.full, 1., std::max(4. * std::hypot(coarse.fullError, fine.fullError), 0.02))
    << coarse.full << " against " << fine.full;
  EXPECT_NEAR(coarse.core / fine.core, 1., std::max(4. * std::hypot(coarse.coreError, fine.coreError), 0.01))
    << "core " << coarse.core << " against " << fine.core;
}
