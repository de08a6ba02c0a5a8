/*
 * Runs the kernel's stepping action on handmade steps and checks whether a step is announced,
 * whether its track lives on and what the run record tallies. The geometry is built before any
 * HandStep, which is made between two points of the geometry in use. The configuration, the last
 * primary energy and the run records are globals shared with the action, so the tests set them
 * directly and read the tally back through record().
 */
#include "SimulationTestSupport.h"
#include "SteppingAction.h"

#include "G4ChargedGeantino.hh"
#include "G4LogicalVolume.hh"
#include "G4Electron.hh"
#include "G4Gamma.hh"
#include "G4NeutrinoMu.hh"
#include "G4Step.hh"
#include "G4SystemOfUnits.hh"
#include "G4Track.hh"

#include <QSignalSpy>

namespace {

const G4ThreeVector inDetector(0, 0, 0);
const G4ThreeVector inWorld(0, 0, 10);

class SteppingActionTest : public SimulationTest
{
protected:
  // Runs the kernel's stepping action on the step; true when it was announced.
  bool step(HandStep& hand, double deposit = 0.0)
  {
    hand.step()->SetTotalEnergyDeposit(deposit);
    // The spy counts only signals sent while it exists, so it has to be connected before the
    // action runs.
    QSignalSpy stepped(currentSteppingAction(), &SteppingAction::stepped);
    currentSteppingAction()->UserSteppingAction(hand.step());
    return stepped.count() == 1;
  }

  // Looks the record up afresh on each call, so it also works before the first tally and after
  // runRecords is cleared.
  static RunRecord& record() { return findOrCreateRunRecord(currentRunKey()); }
};

TEST_F(SteppingActionTest, TracksLeavingTheDetectorForTheWorldEndUntallied)
{
  const auto geometry = buildGeometry();
  HandStep electron(G4Electron::Definition(), inDetector, inWorld);
  EXPECT_FALSE(step(electron, 0.5));
  EXPECT_EQ(electron.track()->GetTrackStatus(), fStopAndKill);
  EXPECT_EQ(record().totalEdep, 0.0);

  // A neutrino goes on, and its step counts.
  HandStep neutrino(G4NeutrinoMu::Definition(), inDetector, inWorld);
  EXPECT_TRUE(step(neutrino));
  EXPECT_EQ(neutrino.track()->GetTrackStatus(), fAlive);

  // Into the world from elsewhere, or out of the world: other rules.
  HandStep fromWorld(G4Electron::Definition(), G4ThreeVector(0, 0, 50), inWorld);
  EXPECT_TRUE(step(fromWorld, 0.25));
  EXPECT_EQ(fromWorld.track()->GetTrackStatus(), fAlive);
  EXPECT_DOUBLE_EQ(record().totalEdep, 0.25);
  HandStep leaving(G4Gamma::Definition(), inWorld, G4ThreeVector(0, 0, 1000));
  // The deposit of 1.0 is dropped with the unannounced step, so the tally stays at 0.25, yet the
  // track is not killed.
  EXPECT_FALSE(step(leaving, 1.0));
  EXPECT_EQ(leaving.track()->GetTrackStatus(), fAlive);
  EXPECT_DOUBLE_EQ(record().totalEdep, 0.25);
}

TEST_F(SteppingActionTest, StepsIntoASceneObjectOrTheNextVoxelGoOn)
{
  ZTRObjectConfiguration block;
  block.position = G4ThreeVector(0, 0, 20);
  runConfiguration.sceneObjects = {block};
  auto geometry = buildGeometry();
  HandStep intoObject(G4Electron::Definition(), inDetector, G4ThreeVector(0, 0, 20));
  EXPECT_TRUE(step(intoObject, 0.1));
  EXPECT_EQ(intoObject.track()->GetTrackStatus(), fAlive);

  runConfiguration.gridSize = G4ThreeVector(3, 1, 1);
  // Three voxels of 2 mm have their centres at x = -2, 0 and 2, so -2 to 0 crosses into the
  // neighbour, while z = 10 lies outside the grid.
  runConfiguration.voxelSize = G4ThreeVector(2, 2, 2);
  geometry = buildGeometry();
  HandStep nextVoxel(G4Electron::Definition(), G4ThreeVector(-2, 0, 0), G4ThreeVector(0, 0, 0));
  EXPECT_TRUE(step(nextVoxel, 0.1));
  EXPECT_EQ(nextVoxel.track()->GetTrackStatus(), fAlive);
  HandStep outOfGrid(G4Electron::Definition(), G4ThreeVector(0, 0, 0), G4ThreeVector(0, 0, 10));
  EXPECT_FALSE(step(outOfGrid, 0.1));
  EXPECT_EQ(outOfGrid.track()->GetTrackStatus(), fStopAndKill);
}

TEST_F(SteppingActionTest, LimitsEndTracksButTheirLastStepCounts)
{
  const auto geometry = buildGeometry();
  struct Case
  {
    int trackID;
    double kineticEnergy;
    bool ended;
  };
  // Both limits are tried on each side of the edge: ID 2000 and exactly 1e-7 MeV still go on, 2001
  // and 0.99e-7 MeV end.
  const Case cases[] = {
    {2000, 1.0, false},
    {2001, 1.0, true},
    {1, 1e-7 * MeV, false},
    {1, 0.99e-7 * MeV, true},
  };
  // The record is kept between cases, so the tally must climb 0.5, 1.0, 1.5, 2.0, ended tracks
  // included.
  double expected = 0.0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.trackID);
    HandStep hand(G4Electron::Definition(), G4ThreeVector(0, 0, 50), G4ThreeVector(0, 0, 60), c.kineticEnergy);
    hand.track()->SetTrackID(c.trackID);
    EXPECT_TRUE(step(hand, 0.5));
    expected += 0.5;
    EXPECT_EQ(hand.track()->GetTrackStatus() == fStopAndKill, c.ended);
    EXPECT_DOUBLE_EQ(record().totalEdep, expected);
  }
}

TEST_F(SteppingActionTest, TallyIsInTheConfiguredUnit)
{
  const auto geometry = buildGeometry();
  runConfiguration.unitScale = UnitScale::keV;
  // Under keV this number reaches the record unchanged; under Joule, below, it is converted from
  // eV: 1e9 times 1.602176634e-19 gives 1.602176634e-10.
  lastPrimaryEnergy = 10000.0;
  HandStep first(G4Electron::Definition(), G4ThreeVector(0, 0, 50), G4ThreeVector(0, 0, 60));
  step(first, 2.0);
  EXPECT_DOUBLE_EQ(record().totalEdep, 2000.0);
  EXPECT_DOUBLE_EQ(record().primaryEnergy, 10000.0);

  runRecords.clear();
  runConfiguration.unitScale = UnitScale::Joule;
  lastPrimaryEnergy = 1e9;  // eV: a 1 GeV gun
  HandStep second(G4Electron::Definition(), G4ThreeVector(0, 0, 50), G4ThreeVector(0, 0, 60));
  step(second, 1.0);
  EXPECT_NEAR(record().totalEdep, 1.602176634e-13, 1e-25);
  EXPECT_NEAR(record().primaryEnergy, 1.602176634e-10, 1e-22);
}

TEST_F(SteppingActionTest, ActionKeepsTheGeometryOfEachConstruction)
{
  const auto first = buildGeometry();
  EXPECT_EQ(currentSteppingAction()->scoringVolume, first->scoringVolume);
  runConfiguration.gridSize = G4ThreeVector(2, 1, 1);
  // The first construction is still alive here, so the action must have moved on to the second
  // one's volumes.
  const auto second = buildGeometry();
  EXPECT_EQ(currentSteppingAction()->worldVolume, second->worldPhysical);
  EXPECT_EQ(currentSteppingAction()->scoringVolume->GetName(), "Voxel");
}

} // namespace
