#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "EmRunFixture.hh"
#include "EmTestSupport.hh"
#include "G4SystemOfUnits.hh"

namespace
{
// Depth-dose of a broad proton beam entering water at z = 0.
std::vector<G4double> DepthDose(G4double energy, G4double depth, G4double bin, G4int events)
{
  return EmRun::WaterDepthDose("proton", energy, depth, 20 * cm, bin, events,
                               static_cast<long>(energy));
}

// Depth beyond the peak at which the dose falls to 80 % of its maximum (the
// peak taken on a three-bin average, against statistical spikes).
G4double R80(const std::vector<G4double>& dose, G4double bin)
{
  std::size_t peak = 1;
  G4double peakDose = 0.;
  for (std::size_t i = 1; i + 1 < dose.size(); ++i) {
    const G4double d = (dose[i - 1] + dose[i] + dose[i + 1]) / 3.;
    if (d > peakDose) {
      peakDose = d;
      peak = i;
    }
  }
  const G4double level = 0.8 * peakDose;
  for (std::size_t i = peak; i + 1 < dose.size(); ++i) {
    if (dose[i] >= level && dose[i + 1] < level) {
      const G4double f = (dose[i] - level) / (dose[i] - dose[i + 1]);
      return (static_cast<G4double>(i) + 0.5 + f) * bin;
    }
  }
  return -1.;
}
}  // namespace

// R80 in water for 100 and 200 MeV beams: 77.1 and 258.6 mm for water of
// I = 75 eV. The kernel's water has I = 78 eV, which lengthens every proton
// range by about 0.5 %; the reference depths are lengthened alike.
TEST(ProtonDepthDose, R80InWater)
{
  struct Case
  {
    G4double energy;
    G4double depth;
    G4int events;
    G4double r80;
    G4double tolerance;
  };
  const G4double longer = 1.005;
  const Case cases[] = {{100 * MeV, 12 * cm, 2000, 77.1 * mm * longer, 1 * mm},
                        {200 * MeV, 32 * cm, 1000, 258.6 * mm * longer, 2 * mm}};
  const G4double bin = 0.2 * mm;
  for (const Case& c : cases) {
    const std::vector<G4double> dose = DepthDose(c.energy, c.depth, bin, c.events);
    const G4double r80 = R80(dose, bin);
    EmTest::RecordFigure("r80_mm_" + std::to_string(static_cast<int>(c.energy / MeV)), r80 / mm);
    EXPECT_NEAR(r80, c.r80, c.tolerance) << c.energy / MeV << " MeV";
    // A Bragg curve: the entrance dose is well below the peak.
    const G4double peak = *std::max_element(dose.begin(), dose.end());
    EXPECT_LT(dose[10], 0.5 * peak) << c.energy / MeV << " MeV";
  }
}
