/*
 * Feeds steps made by hand to the sensitive detector and checks the hits, the voxel tallies and
 * the doses that come of them. A test calls buildGeometry() first, which provides the voxels and
 * the volumes, then startEvent(), which copies those voxels into the current run's record and
 * prepares a hits collection. Each hit() then passes one HandStep through the detector, and
 * endEvent() has the doses worked out. The record and geometryVoxels are globals shared with the
 * code under test.
 */
#include "EventLoopYield.h"
#include "Hit.h"
#include "SensitiveDetector.h"
#include "SimulationTestSupport.h"
#include "VoxelGrid.h"

#include "G4ChargedGeantino.hh"
#include "G4Electron.hh"
#include "G4HCofThisEvent.hh"
#include "G4Material.hh"
#include "G4OpticalPhoton.hh"
#include "G4SDManager.hh"
#include "G4Step.hh"
#include "G4SystemOfUnits.hh"
#include "G4Track.hh"
#include "G4VProcess.hh"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QTest>

namespace {

// Carries a type and a sub-type for the detector to copy into a hit. It is never registered with a
// particle, so the methods below are stubs that G4VProcess requires and no step calls.
class NamedProcess : public G4VProcess
{
public:
  NamedProcess(G4ProcessType type, int subType)
    : G4VProcess("named", type)
  {
    SetProcessSubType(subType);
  }
  G4double PostStepGetPhysicalInteractionLength(const G4Track&, G4double, G4ForceCondition*) override { return -1; }
  G4double AlongStepGetPhysicalInteractionLength(const G4Track&, G4double, G4double, G4double&,
                                                 G4GPILSelection*) override
  {
    return -1;
  }
  G4double AtRestGetPhysicalInteractionLength(const G4Track&, G4ForceCondition*) override { return -1; }
  G4VParticleChange* PostStepDoIt(const G4Track&, const G4Step&) override { return nullptr; }
  G4VParticleChange* AlongStepDoIt(const G4Track&, const G4Step&) override { return nullptr; }
  G4VParticleChange* AtRestDoIt(const G4Track&, const G4Step&) override { return nullptr; }
};

// One event's worth of the detector by hand: the run's record holds the
// geometry's voxels, as at a run start, and the detector has its collection.
class SensitiveDetectorTest : public SimulationTest
{
protected:
  void startEvent()
  {
    // Takes the voxels as they are at this moment, so a test that alters geometryVoxels has to do
    // so before this call.
    findOrCreateRunRecord(currentRunKey()).voxels = geometryVoxels;
    // The fixture owns the collections returned here. TearDown() deletes the last ones, and a test
    // that starts a further event must delete the earlier ones first.
    m_hce = G4SDManager::GetSDMpointer()->PrepareNewEvent();
    m_id = G4SDManager::GetSDMpointer()->GetCollectionID("DetectorSD/HitsCollection");
  }
  void TearDown() override
  {
    // Still null when a test started no event, which delete accepts.
    delete m_hce;
    SimulationTest::TearDown();
  }

  static G4VSensitiveDetector* detector()
  {
    return G4SDManager::GetSDMpointer()->FindSensitiveDetector("DetectorSD", false);
  }
  bool hit(HandStep& hand, double deposit)
  {
    // The deposit is set on each call, so one HandStep can serve for many hits. Hit() is the entry
    // that Geant4's stepping uses, and the tests take its result as whether a hit was made.
    hand.step()->SetTotalEnergyDeposit(deposit);
    return detector()->Hit(hand.step());
  }
  HitsCollection* hits() const { return static_cast<HitsCollection*>(m_hce->GetHC(m_id)); }
  static RunRecord& record() { return findOrCreateRunRecord(currentRunKey()); }
  void endEvent() { G4SDManager::GetSDMpointer()->TerminateCurrentEvent(m_hce); }

  G4HCofThisEvent* m_hce = nullptr;
  int m_id = -1;
};

TEST_F(SensitiveDetectorTest, MakesAHitOfEveryDepositAndTalliesTheDetector)
{
  const auto geometry = buildGeometry();
  startEvent();
  HandStep silent(G4Electron::Definition(), G4ThreeVector(0, 0, -1), G4ThreeVector(0, 0, 1));
  EXPECT_FALSE(hit(silent, 0.0));
  EXPECT_EQ(hits()->entries(), 0u);

  HandStep primary(G4Electron::Definition(), G4ThreeVector(0, 0, -1), G4ThreeVector(1, 2, 1));
  NamedProcess ionisation(fElectromagnetic, 2);
  // A hit takes its process from the post-step point, the one that limited the step, and its
  // creator from the track. A primary has no creator, so both creator fields are expected as -1.
  primary.step()->GetPostStepPoint()->SetProcessDefinedStep(&ionisation);
  EXPECT_TRUE(hit(primary, 0.3));
  ASSERT_EQ(hits()->entries(), 1u);
  const Hit& h = *(*hits())[0];
  EXPECT_EQ(h.position, G4ThreeVector(1, 2, 1));
  EXPECT_DOUBLE_EQ(h.edep, 0.3);
  EXPECT_EQ(h.copyNumber, 0);
  EXPECT_EQ(h.trackID, 1);
  EXPECT_EQ(h.parentID, 0);
  EXPECT_EQ(h.pdgEncoding, 11);
  EXPECT_EQ(h.processType, fElectromagnetic);
  EXPECT_EQ(h.processSubType, 2);
  EXPECT_EQ(h.creatorType, -1);
  EXPECT_EQ(h.creatorSubType, -1);
  EXPECT_EQ(h.color, QColor(Qt::white));
  EXPECT_EQ(record().voxels[0].hitCount, 1);
  EXPECT_DOUBLE_EQ(record().voxels[0].edep, 0.3);

  HandStep secondary(G4Electron::Definition(), G4ThreeVector(0, 0, 0), G4ThreeVector(0, 0, 1));
  // A parent other than 0 marks the track as a secondary. Together with the creator process set
  // below, it fills the fields that were 0 and -1 for the primary.
  secondary.track()->SetTrackID(7);
  secondary.track()->SetParentID(3);
  NamedProcess compton(fElectromagnetic, 13);
  secondary.track()->SetCreatorProcess(&compton);
  EXPECT_TRUE(hit(secondary, 0.1));
  const Hit& s = *(*hits())[1];
  EXPECT_EQ(s.parentID, 3);
  EXPECT_EQ(s.creatorType, fElectromagnetic);
  EXPECT_EQ(s.creatorSubType, 13);
  EXPECT_EQ(s.processType, -1);  // nothing limited this hand-made step
  EXPECT_DOUBLE_EQ(record().minEdep, 0.1);
  EXPECT_DOUBLE_EQ(record().maxEdep, 0.3);
  EXPECT_EQ(record().voxels[0].hitCount, 2);
}

TEST_F(SensitiveDetectorTest, DensityIsTheMaterialTheDepositWasMadeIn)
{
  // A step leaving the detector ends in the world's near-vacuum; its deposit
  // was made in the lead, and its dose is the lead's.
  const auto geometry = buildGeometry();
  startEvent();
  HandStep leaving(G4Electron::Definition(), G4ThreeVector(0, 0, 2), G4ThreeVector(0, 0, 3));
  ASSERT_TRUE(hit(leaving, 1.0));
  const double lead = G4Material::GetMaterial("G4_Pb")->GetDensity();
  EXPECT_DOUBLE_EQ((*hits())[0]->density, lead);
  // The dose is filled in here, at the end of the event, from the density and the deposit that the
  // hit stored.
  endEvent();
  EXPECT_DOUBLE_EQ((*hits())[0]->dose, doseFromEnergy(lead, 1.0));
  // Dose grows as density falls, so the near-vacuum's density would give a value far above this
  // bound.
  EXPECT_LT((*hits())[0]->dose, 1e-3);
}

TEST_F(SensitiveDetectorTest, OpticalPhotonsLeaveHitsWithoutDeposit)
{
  const auto geometry = buildGeometry();
  startEvent();
  HandStep charged(G4Electron::Definition(), G4ThreeVector(0, 0, 0), G4ThreeVector(0, 0, 1));
  hit(charged, 0.2);
  // 3e-6 MeV is 3 eV, an energy in the optical range.
  HandStep photon(G4OpticalPhoton::Definition(), G4ThreeVector(0, 0, 0), G4ThreeVector(0, 1, 0), 3e-6);
  EXPECT_TRUE(hit(photon, 0.0));
  ASSERT_EQ(hits()->entries(), 2u);
  EXPECT_EQ((*hits())[1]->edep, 0.0);
  EXPECT_EQ(record().voxels[0].hitCount, 2);
  EXPECT_DOUBLE_EQ(record().voxels[0].edep, 0.2);
  EXPECT_EQ(record().minEdep, 0.0);
  HandStep next(G4Electron::Definition(), G4ThreeVector(0, 0, 0), G4ThreeVector(0, 0, 1));
  hit(next, 0.4);
  EXPECT_DOUBLE_EQ(record().minEdep, 0.4);  // 0 means none yet
  endEvent();
  EXPECT_EQ((*hits())[1]->dose, 0.0);
  EXPECT_GT((*hits())[0]->dose, 0.0);
}

TEST_F(SensitiveDetectorTest, VoxelsOutsideTheDetectorScoreNothing)
{
  // Three voxels of 10 mm, centred on the origin, reach from -15 to 15 along x, but the detector
  // of 20 mm ends at -10 and 10. The outer voxels stick out of it and score nothing, even for the
  // step that starts at x = 9, still inside the detector.
  runConfiguration.gridSize = G4ThreeVector(3, 1, 1);
  runConfiguration.voxelSize = G4ThreeVector(10, 10, 10);
  runConfiguration.detectorSize = G4ThreeVector(20, 20, 20);
  const auto geometry = buildGeometry();
  startEvent();
  HandStep outer(G4ChargedGeantino::Definition(), G4ThreeVector(9, 0, 0), G4ThreeVector(11, 0, 0));
  EXPECT_FALSE(hit(outer, 0.5));
  HandStep middle(G4ChargedGeantino::Definition(), G4ThreeVector(0, 0, 0), G4ThreeVector(1, 0, 0));
  EXPECT_TRUE(hit(middle, 0.5));
  ASSERT_EQ(hits()->entries(), 1u);
  EXPECT_EQ((*hits())[0]->copyNumber, 1);
  EXPECT_EQ(record().voxels[0].hitCount, 0);
  EXPECT_EQ(record().voxels[1].hitCount, 1);
  EXPECT_EQ(record().voxels[2].hitCount, 0);
}

TEST_F(SensitiveDetectorTest, CopyNumbersBeyondTheRunsVoxelsAreHitsWithoutTally)
{
  const auto geometry = buildGeometry();
  // Emptied after the geometry is built and before startEvent() copies it. Copy number 0 then has
  // no voxel in the record: the hit is kept, and the tally must be skipped and not indexed.
  geometryVoxels.clear();
  startEvent();
  HandStep step(G4Electron::Definition(), G4ThreeVector(0, 0, 0), G4ThreeVector(0, 0, 1));
  EXPECT_TRUE(hit(step, 0.5));
  EXPECT_EQ((*hits())[0]->copyNumber, 0);
  EXPECT_TRUE(record().voxels.isEmpty());
}

// The window repaints during a run, but not more often than the yield
// interval: a repaint costs the run as much as thousands of hits.
TEST_F(SensitiveDetectorTest, EndOfEventLetsTheWindowRepaintOncePerInterval)
{
  const auto geometry = buildGeometry();
  HandStep step(G4Electron::Definition(), G4ThreeVector(0, 0, 0), G4ThreeVector(0, 0, 1));
  int passes = 0;
  // Declared after passes and so destroyed before it, which ends the connection while the counter
  // it writes to still exists.
  QObject counter;
  QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::awake, &counter,
                   [&passes] { ++passes; });
  const auto eventOf250Hits = [&] {
    delete m_hce;
    startEvent();
    for (int i = 0; i < 250; ++i)
      hit(step, 0.01);
    // Reset just before the end of the event, so that turns of the event loop during the hits are
    // not counted.
    passes = 0;
    endEvent();
    // Each hit must have its dose whether or not the loop paused to let the window repaint.
    for (std::size_t i = 0; i < hits()->entries(); ++i)
      ASSERT_GT((*hits())[i]->dose, 0.0);
  };
  // Sleeps past the interval, so a turn is due at the first hit whenever an earlier test had the
  // last one.
  QTest::qSleep(yieldIntervalMs + 20);
  eventOf250Hits();
  EXPECT_EQ(passes, 1);  // at hit 0; hits 100 and 200 come within the interval
  eventOf250Hits();
  EXPECT_EQ(passes, 0);  // the last turn was just now
  QTest::qSleep(yieldIntervalMs + 20);
  eventOf250Hits();
  EXPECT_EQ(passes, 1);
}

} // namespace
