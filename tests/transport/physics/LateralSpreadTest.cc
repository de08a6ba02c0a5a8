#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "EmRunFixture.hh"
#include "EmTestSupport.hh"
#include "G4Step.hh"
#include "G4SystemOfUnits.hh"
#include "G4Track.hh"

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
