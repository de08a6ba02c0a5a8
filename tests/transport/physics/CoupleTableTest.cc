/*
 * Checks which materials get an entry in the production cuts table, and that a run which fails
 * while its physics is built does no lasting harm. Three runs follow one another in the same
 * process: water, a hydrogen too dense for its tables, then water again. Their order is the point,
 * since the last run has to work with whatever state the failed one left behind.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "EmRunFixture.hh"
#include "G4Box.hh"
#include "G4Element.hh"
#include "G4Exception.hh"
#include "G4LogicalVolume.hh"
#include "G4Material.hh"
#include "G4NistManager.hh"
#include "G4PVPlacement.hh"
#include "G4ProductionCutsTable.hh"
#include "G4RunManager.hh"
#include "G4StateManager.hh"
#include "G4SystemOfUnits.hh"

namespace
{
// Builds a new geometry on each call, since every run asks for its own. Box sizes are half
// lengths: the world is 2 m wide and the target 20 cm, with its front face at z = -10 cm.
G4VPhysicalVolume* BoxOf(G4Material* material)
{
  auto* worldLV = new G4LogicalVolume(new G4Box("World", 1 * m, 1 * m, 1 * m),
                                      G4NistManager::Instance()->FindOrBuildMaterial("G4_Galactic"),
                                      "World");
  auto* world = new G4PVPlacement(nullptr, G4ThreeVector(), worldLV, "World", nullptr, false, 0);
  auto* targetLV =
    new G4LogicalVolume(new G4Box("Target", 10 * cm, 10 * cm, 10 * cm), material, "Target");
  new G4PVPlacement(nullptr, G4ThreeVector(), targetLV, "Target", worldLV, false, 0);
  return world;
}

EmRun::Beam Photons()
{
  EmRun::Beam beam;
  beam.particle = "gamma";
  beam.energy = 1 * MeV;
  // Inside the world, whose edge is at -1 m, and 40 cm ahead of the target.
  beam.position = G4ThreeVector(0, 0, -50 * cm);
  return beam;
}

// Sorted so that the comparison does not depend on table order. Repeats are kept, so a material
// with two couples would also fail the test.
std::vector<std::string> CoupleMaterials()
{
  std::vector<std::string> names;
  const G4ProductionCutsTable* cuts = G4ProductionCutsTable::GetProductionCutsTable();
  for (std::size_t i = 0; i < cuts->GetTableSize(); ++i)
    names.push_back(cuts->GetMaterialCutsCouple(static_cast<G4int>(i))->GetMaterial()->GetName());
  std::sort(names.begin(), names.end());
  return names;
}
}  // namespace

TEST(CoupleTable, OnlyTheGeometrysMaterialsAndABadOneSpoilsOnlyItsOwnRun)
{
  G4Material* water = G4NistManager::Instance()->FindOrBuildMaterial("G4_WATER");
  // Materials that exist but are not in the geometry get no couple, and a
  // deleted one leaves no slot that a run would read.
  auto* unused = new G4Material("NeverPlaced", 2.0 * g / cm3, 1);
  // The constructor was told to expect one component, and this call supplies it.
  unused->AddElement(G4NistManager::Instance()->FindOrBuildElement("C"), 1);
  auto* deleted = new G4Material("Deleted", 1.0 * g / cm3, 1);
  deleted->AddElement(G4NistManager::Instance()->FindOrBuildElement("O"), 1);
  delete deleted;

  G4int steps = 0;
  EmRun::Hooks counting;
  counting.step = [&steps](const G4Step*) { ++steps; };
  EmRun::Run([water] { return BoxOf(water); }, Photons(), 5, counting);
  EXPECT_GT(steps, 0);
  EXPECT_EQ(CoupleMaterials(), (std::vector<std::string>{"G4_Galactic", "G4_WATER"}));

  // Hydrogen squeezed a thousand billion times past any solid: its loss
  // tables cannot be built. The failure names it.
  auto* crushed = new G4Material("Crushed", 1e15 * g / cm3, 1);
  crushed->AddElement(G4NistManager::Instance()->FindOrBuildElement("H"), 1);
  // The run must end in an exception; reaching the line after it is the failure.
  try {
    EmRun::Run([crushed] { return BoxOf(crushed); }, Photons(), 1, {});
    ADD_FAILURE() << "a run in a material whose tables cannot be built went through";
  }
  catch (const G4FatalException& failure) {
    EXPECT_NE(failure.Description().find("Crushed"), std::string::npos) << failure.Description();
  }
  // Geant4 starts a run only from the idle state, so a failed run that left another state would
  // block the next.
  EXPECT_EQ(G4StateManager::GetStateManager()->GetCurrentState(), G4State_Idle);

  // The next run, back in water, neither sees the bad material nor misses tables.
  steps = 0;
  // The hook holds a reference to steps, so the reset above makes the count cover this run alone.
  EmRun::Run([water] { return BoxOf(water); }, Photons(), 5, counting);
  EXPECT_GT(steps, 0);
  EXPECT_EQ(CoupleMaterials(), (std::vector<std::string>{"G4_Galactic", "G4_WATER"}));
}
