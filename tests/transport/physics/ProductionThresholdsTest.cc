#include <gtest/gtest.h>

#include <iomanip>
#include <sstream>
#include <string>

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

}  // namespace

TEST(ProductionThresholds, SevenTenthsOfAMillimetre)
{
  InitialiseWith("0.7 mm");
  // Electrons: the energy whose CSDA range is the cut, which lands 2 to 5 %
  // below these figures. Photons: five absorption lengths in the cut; for
  // lead that is just above the K edge.
  struct Case
  {
    const char* material;
    G4int index;
    G4double expected;
  };
  const Case cases[] = {
    {"G4_WATER", idxG4ElectronCut, 277.6 * keV}, {"G4_Pb", idxG4ElectronCut, 1.007 * MeV},
    {"G4_Si", idxG4ElectronCut, 423.3 * keV},    {"G4_Pb", idxG4GammaCut, 94.7 * keV},
    {"G4_AIR", idxG4GammaCut, 990 * eV},
  };
  for (const Case& c : cases) {
    const G4MaterialCutsCouple* couple = CoupleOf(c.material);
    ASSERT_NE(couple, nullptr) << c.material;
    EXPECT_DOUBLE_EQ(couple->GetRangeCut(c.index), 0.7 * mm);
    EmTest::RecordFigure(std::string("threshold_keV_") + c.material + "_" + std::to_string(c.index),
                         couple->GetEnergyCut(c.index) / keV);
    EXPECT_NEAR(couple->GetEnergyCut(c.index) / c.expected, 1., 0.05)
      << c.material << " cut " << c.index << ": " << couple->GetEnergyCut(c.index) / keV << " keV";
  }
  // Water and silicon photons: where five absorption lengths of xraylib's
  // photoelectric, Compton and pair cross sections make the cut (4.19 and
  // 10.3 keV; the reference figures 2.53 and 5.85 keV would put 22 and 26
  // absorption lengths in it).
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
