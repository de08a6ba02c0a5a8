#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

#include "EmRunFixture.hh"
#include "EmTestSupport.hh"
#include "G4Box.hh"
#include "G4EmTablesManager.hh"
#include "G4LogicalVolume.hh"
#include "G4PVPlacement.hh"
#include "G4MaterialCutsCouple.hh"
#include "G4NistManager.hh"
#include "G4ProductionCutsTable.hh"
#include "G4RToEConvForGamma.hh"
#include "G4RunManager.hh"
#include "G4SystemOfUnits.hh"
#include "G4UImanager.hh"
#include "../materials/CapturedOutput.hh"

namespace
{
const G4MaterialCutsCouple* CoupleOf(const char* name)
{
  return G4ProductionCutsTable::GetProductionCutsTable()->GetMaterialCutsCouple(
    G4NistManager::Instance()->FindOrBuildMaterial(name));
}

// A vacuum world with one small box of each material: only the materials of
// the geometry get thresholds.
G4VPhysicalVolume* FourBoxes()
{
  G4VPhysicalVolume* world = EmRun::BoxInWorld("G4_WATER", G4ThreeVector(1 * cm, 1 * cm, 1 * cm));
  G4LogicalVolume* worldLV = world->GetLogicalVolume();
  G4double x = 5 * cm;
  for (const char* m : {"G4_Pb", "G4_Si", "G4_AIR"}) {
    auto* box = new G4LogicalVolume(new G4Box(m, 1 * cm, 1 * cm, 1 * cm),
                                    G4NistManager::Instance()->FindOrBuildMaterial(m), m);
    new G4PVPlacement(nullptr, G4ThreeVector(x, 0, 0), box, m, worldLV, false, 0);
    x += 5 * cm;
  }
  return world;
}

// Thresholds are made when a run starts; no event is needed.
void InitialiseWith(const char* cut)
{
  EmRun::Manager();
  G4UImanager* ui = G4UImanager::GetUIpointer();
  ASSERT_EQ(ui->ApplyCommand(std::string("/run/setCut ") + cut), 0);
  EmRun::Run(FourBoxes, EmRun::Beam(), 0, EmRun::Hooks());
}

// Published data the thresholds are checked against, interpolated log-log.
struct Point
{
  G4double energy;  // MeV
  G4double value;
};

G4double LogLog(const std::vector<Point>& table, G4double energy)
{
  for (std::size_t i = 1; i < table.size(); ++i) {
    if (energy > table[i].energy && i + 1 < table.size()) continue;
    const Point& a = table[i - 1];
    const Point& b = table[i];
    const G4double slope = std::log(b.value / a.value) / std::log(b.energy / a.energy);
    return a.value * std::pow(energy / a.energy, slope);
  }
  return table.back().value;
}

// The energy at which `quantity` (monotonic over the table) crosses `target`,
// by bisection in log energy.
G4double Crossing(const std::vector<Point>& table, G4double target)
{
  G4double lo = table.front().energy;
  G4double hi = table.back().energy;
  const bool rising = table.back().value > table.front().value;
  for (int i = 0; i < 60; ++i) {
    const G4double mid = std::sqrt(lo * hi);
    if ((LogLog(table, mid) < target) == rising)
      lo = mid;
    else
      hi = mid;
  }
  return std::sqrt(lo * hi) * MeV;
}

// ESTAR continuous-slowing-down ranges of electrons in water (g/cm2).
const std::vector<Point> kEstarWater = {
  {0.15, 2.817e-2}, {0.2, 4.488e-2}, {0.3, 8.421e-2}, {0.4, 1.288e-1}};

// XCOM photoelectric absorption plus incoherent scattering (cm2/g; pair
// production is closed at these energies). Water from the partial
// coefficients; silicon and lead as the total with coherent scattering less
// its coherent part. Lead's table starts just above the K edge.
const std::vector<Point> kXcomWater = {
  {3e-3, 1.922e2}, {4e-3, 8.226e1}, {5e-3, 4.221e1}, {6e-3, 2.436e1}};
const std::vector<Point> kXcomSilicon = {
  {8e-3, 6.23e1}, {10e-3, 3.22e1}, {15e-3, 9.55}, {20e-3, 4.04}};
const std::vector<Point> kXcomLead = {
  {88.0045e-3, 7.40}, {100e-3, 5.32}, {150e-3, 1.96}};
}  // namespace

TEST(ProductionThresholds, SevenTenthsOfAMillimetre)
{
  InitialiseWith("0.7 mm");
  const G4double cut = 0.07;  // cm
  auto density = [](const char* m) {
    return G4NistManager::Instance()->FindOrBuildMaterial(m)->GetDensity() / (g / cm3);
  };
  // Electrons: where the CSDA range is the cut. Photons: where the cut holds
  // five absorption lengths, never below 990 eV. Silicon and lead electrons
  // are held to the ESTAR-derived thresholds of 406 keV and 983 keV.
  struct Case
  {
    const char* material;
    G4int index;
    G4double expected;
  };
  const Case cases[] = {
    {"G4_WATER", idxG4ElectronCut, Crossing(kEstarWater, cut * density("G4_WATER"))},
    {"G4_Si", idxG4ElectronCut, 406. * keV},
    {"G4_Pb", idxG4ElectronCut, 983. * keV},
    {"G4_WATER", idxG4GammaCut, Crossing(kXcomWater, 5. / (cut * density("G4_WATER")))},
    {"G4_Si", idxG4GammaCut, Crossing(kXcomSilicon, 5. / (cut * density("G4_Si")))},
    {"G4_Pb", idxG4GammaCut, Crossing(kXcomLead, 5. / (cut * density("G4_Pb")))},
    {"G4_AIR", idxG4GammaCut, 990 * eV},
  };
  for (const Case& c : cases) {
    const G4MaterialCutsCouple* couple = CoupleOf(c.material);
    ASSERT_NE(couple, nullptr) << c.material;
    EXPECT_DOUBLE_EQ(couple->GetRangeCut(c.index), 0.7 * mm);
    EmTest::RecordFigure(std::string("threshold_keV_") + c.material + "_" + std::to_string(c.index),
                         couple->GetEnergyCut(c.index) / keV);
    EmTest::RecordFigure(std::string("reference_keV_") + c.material + "_" + std::to_string(c.index),
                         c.expected / keV);
    EXPECT_NEAR(couple->GetEnergyCut(c.index) / c.expected, 1., 0.05)
      << c.material << " cut " << c.index << ": " << couple->GetEnergyCut(c.index) / keV
      << " keV against " << c.expected / keV << " keV";
  }
  // Water and silicon photons: where five absorption lengths of xraylib's
  // photoelectric, Compton and pair cross sections make the cut.
  EXPECT_NEAR(CoupleOf("G4_WATER")->GetEnergyCut(idxG4GammaCut) / (4.19 * keV), 1., 0.03);
  EXPECT_NEAR(CoupleOf("G4_Si")->GetEnergyCut(idxG4GammaCut) / (10.3 * keV), 1., 0.03);
  // Air: electrons of 0.7 mm CSDA range have a few keV, well above the
  // floor that the photons sit at.
  EXPECT_GT(CoupleOf("G4_AIR")->GetEnergyCut(idxG4ElectronCut), 3 * keV);
  EXPECT_LT(CoupleOf("G4_AIR")->GetEnergyCut(idxG4ElectronCut), 6 * keV);
  // Positrons, with Bhabha's collision loss, reach about as far as
  // electrons; protons take 100 keV per mm.
  EXPECT_NEAR(CoupleOf("G4_WATER")->GetEnergyCut(idxG4PositronCut) /
                CoupleOf("G4_WATER")->GetEnergyCut(idxG4ElectronCut),
              1., 0.05);
  EXPECT_NEAR(CoupleOf("G4_WATER")->GetEnergyCut(idxG4ProtonCut), 70 * keV, 1e-9);
  // A vacuum stops nothing: every threshold sits at the floor.
  for (G4int i = 0; i < 3; ++i)
    EXPECT_DOUBLE_EQ(CoupleOf("G4_Galactic")->GetEnergyCut(i), 990 * eV);
}

// The electromagnetic tables are rebuilt when, and only when, thresholds
// change, and then hold the thresholds of the couples.
TEST(ProductionThresholds, FollowTheCutAndAreDumped)
{
  InitialiseWith("0.7 mm");
  const G4double electron = CoupleOf("G4_WATER")->GetEnergyCut(idxG4ElectronCut);
  const G4double gamma = CoupleOf("G4_WATER")->GetEnergyCut(idxG4GammaCut);
  const G4EmTablesManager* tables = G4EmTablesManager::Instance();
  const G4int builds = tables->GetBuildCount();
  InitialiseWith("0.7 mm");
  EXPECT_EQ(tables->GetBuildCount(), builds);
  InitialiseWith("1 cm");
  EXPECT_EQ(tables->GetBuildCount(), builds + 1);
  EXPECT_GT(CoupleOf("G4_WATER")->GetEnergyCut(idxG4ElectronCut), 4. * electron);
  EXPECT_GT(CoupleOf("G4_WATER")->GetEnergyCut(idxG4GammaCut), 2. * gamma);
  const G4MaterialCutsCouple* water = CoupleOf("G4_WATER");
  const auto& couple = tables->GetTables().GetCouple(static_cast<std::size_t>(water->GetIndex()));
  EXPECT_EQ(couple.material, water->GetMaterial());
  EXPECT_EQ(couple.electronCut, water->GetEnergyCut(idxG4ElectronCut));
  EXPECT_EQ(couple.gammaCut, water->GetEnergyCut(idxG4GammaCut));
  InitialiseWith("10 nm");
  EXPECT_DOUBLE_EQ(CoupleOf("G4_WATER")->GetEnergyCut(idxG4ElectronCut), 990 * eV);

  InitialiseWith("0.7 mm");
  G4int status = -1;
  std::string out;
  {
    CapturedOutput capture;
    status = G4UImanager::GetUIpointer()->ApplyCommand("/run/dumpCouples");
    out = capture.out;
  }
  EXPECT_EQ(status, 0);
  const std::size_t entry = out.find("G4_WATER");
  ASSERT_NE(entry, std::string::npos) << out;
  const std::size_t thresholds = out.find("Energy thresholds", entry);
  ASSERT_NE(thresholds, std::string::npos);
  std::ostringstream expected;
  expected << "e-  " << std::setprecision(4) << electron / keV << " keV";
  EXPECT_NE(out.find(expected.str(), thresholds), std::string::npos) << out;
}
