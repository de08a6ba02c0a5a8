#include "DoseMap.h"
#include "SimulationTestSupport.h"
#include "SteppingAction.h"
#include "VoxelGrid.h"

#include "G4ChargedGeantino.hh"
#include "G4Material.hh"
#include "G4ParticleGun.hh"
#include "G4ProcessType.hh"
#include "G4SystemOfUnits.hh"

#include <QSignalSpy>

#include <cmath>

// Whole runs through the kernel with the program's actions and a test
// double of the view. Charged geantinos lose TestLoss::lossPerMm in matter
// in steps of at most TestLoss::stepLimit, so every deposit is known.
namespace {

class KernelRunTest : public SimulationTest
{
protected:
  void shoot(int events, const G4ThreeVector& from, const G4ThreeVector& direction, double energy = 1.0 * MeV)
  {
    runConfiguration.emitterPosition = from;
    runConfiguration.beamDirection = direction;
    G4ParticleGun* gun = SimulationKernel::instance().gun();
    gun->SetParticleDefinition(G4ChargedGeantino::Definition());
    gun->SetParticleEnergy(energy);
    SimulationKernel::instance().beamOn(events);
  }
  static const RunRecord& record() { return runRecords.last(); }
};

TEST_F(KernelRunTest, SingleDetectorRecordsEveryDepositAndTrack)
{
  // Through 5 mm of lead along z: steps of 2, 2 and 1 mm.
  FakeRunView& view = SimulationKernel::instance().view;
  const int opened = view.openCount;
  shoot(3, G4ThreeVector(0, 0, -50), G4ThreeVector(0, 0, 1));

  ASSERT_EQ(runRecords.size(), 1);
  ASSERT_EQ(record().events.size(), 3);
  const double lead = G4Material::GetMaterial("G4_Pb")->GetDensity();
  for (const EventData& event : record().events) {
    ASSERT_EQ(event.hits.size(), 3);
    const double deposits[] = {0.002, 0.002, 0.001};
    const double ends[] = {-0.5, 1.5, 2.5};
    for (int i = 0; i < 3; ++i) {
      const EventHit& hit = event.hits[i];
      EXPECT_NEAR(hit.energyDeposited, deposits[i], 1e-12);
      EXPECT_NEAR(hit.z, ends[i], 1e-9);
      EXPECT_EQ(hit.eventID, event.eventID);
      EXPECT_EQ(hit.trackID, 1);
      EXPECT_EQ(hit.parentID, 0);
      EXPECT_EQ(hit.pdgEncoding, 0);
      EXPECT_EQ(hit.volumeID, 0);
      EXPECT_EQ(hit.creatorType, -1);
      EXPECT_DOUBLE_EQ(hit.density, lead);  // the last one too, though it ends in the world
      EXPECT_NEAR(hit.doseContribution, doseFromEnergy(lead, deposits[i]), 1e-20);
    }
    EXPECT_EQ(event.hits[0].processType, fUserDefined);
    EXPECT_EQ(event.hits[2].processType, fTransportation);
    EXPECT_NEAR(event.hits[0].incidentAngle, 0.0, 1e-6);

    // One trajectory, ended where the track left the detector.
    ASSERT_EQ(event.trajectories.size(), 1);
    const TrajectoryRecord& track = event.trajectories[0];
    EXPECT_EQ(track.charge, 1);
    EXPECT_DOUBLE_EQ(track.initialKineticEnergy, 1.0);
    EXPECT_EQ(track.points.first(), G4ThreeVector(0, 0, -50));
    EXPECT_NEAR(track.points.last().z(), 2.5, 1e-9);
  }
  EXPECT_EQ(record().events[2].eventID, 2);
  EXPECT_EQ(record().voxels[0].hitCount, 9);
  EXPECT_NEAR(record().voxels[0].edep, 0.015, 1e-12);
  // The step out of the detector into the world ends the track untallied.
  EXPECT_NEAR(record().totalEdep, 0.012, 1e-12);
  EXPECT_DOUBLE_EQ(record().primaryEnergy, 1.0);
  EXPECT_DOUBLE_EQ(record().minEdep, 0.001);
  EXPECT_DOUBLE_EQ(record().maxEdep, 0.002);

  // The view was opened once and handed the run's events.
  EXPECT_EQ(view.openCount, opened + 1);
  EXPECT_EQ(view.loadedEvents.size(), 3);
  ASSERT_EQ(doseMap.size(), 1u);
  EXPECT_EQ(doseMap.entries().begin()->first, runConfiguration.detectorPosition);
  EXPECT_NEAR(doseMap.entries().begin()->second, doseFromEnergy(lead, 0.015), 1e-20);
}

TEST_F(KernelRunTest, EntryAtSixtyDegreesFromTheNormal)
{
  const G4ThreeVector direction(std::sin(60 * deg), 0, std::cos(60 * deg));
  // Aimed at the centre of the front face, z = -2.5 mm.
  shoot(1, G4ThreeVector(0, 0, -2.5) - direction * 60.0, direction);
  ASSERT_EQ(record().events.size(), 1);
  ASSERT_FALSE(record().events[0].hits.isEmpty());
  EXPECT_NEAR(record().events[0].hits[0].incidentAngle, 60.0, 1e-6);
  EXPECT_EQ(record().events[0].hits[1].incidentAngle, 0.0);  // not an entry
}

TEST_F(KernelRunTest, GridScoresOnlyVoxelsInsideTheDetector)
{
  runConfiguration.gridSize = G4ThreeVector(3, 1, 1);
  runConfiguration.voxelSize = G4ThreeVector(10, 10, 10);
  runConfiguration.detectorSize = G4ThreeVector(20, 20, 20);
  shoot(2, G4ThreeVector(-50, 0, 0), G4ThreeVector(1, 0, 0));

  ASSERT_EQ(record().voxels.size(), 3);
  EXPECT_EQ(record().voxels[0].hitCount, 0);
  EXPECT_EQ(record().voxels[1].hitCount, 10);  // 10 mm of lead in 2 mm steps, twice
  EXPECT_EQ(record().voxels[2].hitCount, 0);
  for (const EventData& event : record().events) {
    for (const EventHit& hit : event.hits)
      EXPECT_EQ(hit.volumeID, 1);
  }
  ASSERT_EQ(doseMap.size(), 1u);
  EXPECT_EQ(doseMap.entries().begin()->first, G4ThreeVector(0, 0, 0));
  // The dose map holds the run's whole deposit in the detector.
  const double voxelMass = 1.0 * G4Material::GetMaterial("G4_Pb")->GetDensity() / (g / cm3) / 1000.0;
  const double joules = doseMap.entries().begin()->second * voxelMass;
  EXPECT_NEAR(joules / 1.602176634e-13, record().totalEdep, 1e-9);
  EXPECT_NEAR(record().totalEdep, 0.020, 1e-12);
}

TEST_F(KernelRunTest, ARunsDoseStaysOnItsGridWhenTheGridIsEditedAfterTheRun)
{
  runConfiguration.gridSize = G4ThreeVector(3, 3, 2);
  runConfiguration.voxelSize = G4ThreeVector(10, 10, 10);
  runConfiguration.detectorSize = G4ThreeVector(30, 30, 20);
  // Along the middle row of the lower layer.
  shoot(2, G4ThreeVector(-50, 0, -5), G4ThreeVector(1, 0, 0));
  const DoseMap viewerCopy = doseMap;  // as a dose view keeps one
  const DoseSlice slice = doseMapSlice(doseMap, 0, 'Z');
  const DoseVolume volume = doseMapToGridRange(doseMap, 'Z', 0, 1);
  ASSERT_EQ(slice.size(), 3u);
  ASSERT_EQ(slice[1].size(), 3u);
  for (double dose : slice[1])
    EXPECT_GT(dose, 0.0);
  EXPECT_EQ(slice[0], std::vector<double>(3, 0.0));
  const double lead = G4Material::GetMaterial("G4_Pb")->GetDensity();
  const double voxelDose = doseFromEnergy(lead, 1.0);
  const G4ThreeVector centre = voxelCentre(2, 1, 0);
  const G4ThreeVector clicked = slicePosition(0, 'Z', 2, 1).centre;
  const QString label = hitLocationLabel(5);
  EXPECT_EQ(label, QStringLiteral("Voxel 2-1-0"));

  // Edited after the run: more, smaller voxels elsewhere.
  runConfiguration.gridSize = G4ThreeVector(5, 4, 7);
  runConfiguration.voxelSize = G4ThreeVector(3, 3, 3);
  runConfiguration.gridOrigin = G4ThreeVector(7, -4, 2);

  EXPECT_EQ(doseMapSlice(doseMap, 0, 'Z'), slice);
  EXPECT_EQ(doseMapSlice(viewerCopy, 0, 'Z'), slice);
  EXPECT_EQ(doseMapToGridRange(viewerCopy, 'Z', 0, 1).values, volume.values);
  const DoseGridGeometry grid = doseGridGeometry();
  EXPECT_EQ(grid.nx * 100 + grid.ny * 10 + grid.nz, 332);
  EXPECT_EQ(grid.voxelSize, G4ThreeVector(10, 10, 10));
  EXPECT_EQ(voxelCentre(2, 1, 0), centre);
  EXPECT_EQ(slicePosition(0, 'Z', 2, 1).centre, clicked);
  EXPECT_DOUBLE_EQ(doseFromEnergy(lead, 1.0), voxelDose);
  EXPECT_EQ(hitLocationLabel(5), label);
  // The next run scores on the grid as edited.
  EXPECT_EQ(configuredDoseGrid().nz, 7);
  doseMap.clear();
  SimulationKernel::instance().reloadGeometry();  // as the page does on an edit
  shoot(1, G4ThreeVector(-50, 0, 0), G4ThreeVector(1, 0, 0));
  EXPECT_EQ(doseGridGeometry().nz, 7);
  EXPECT_EQ(doseMap.grid().nz, 7);
}

TEST_F(KernelRunTest, SecondariesCarryTheirParentAndCreator)
{
  TestLoss::makeSecondaries = true;
  runConfiguration.detectorSize = G4ThreeVector(20, 20, 20);
  shoot(20, G4ThreeVector(0, 0, -50), G4ThreeVector(0, 0, 1));
  int secondaryHits = 0;
  int trajectories = 0;
  for (const EventData& event : record().events) {
    trajectories += event.trajectories.size();
    for (const EventHit& hit : event.hits) {
      if (hit.parentID == 0)
        continue;
      ++secondaryHits;
      EXPECT_EQ(hit.parentID, 1);
      EXPECT_GT(hit.trackID, 1);
      EXPECT_EQ(hit.creatorType, fUserDefined);
      EXPECT_EQ(hit.creatorSubType, 901);
    }
  }
  EXPECT_GT(secondaryHits, 0);
  EXPECT_GT(trajectories, 20);  // every track has one
}

TEST_F(KernelRunTest, WithoutTheSensitiveDetectorNoEventIsRecordedButStepsStillCount)
{
  runConfiguration.useSensitiveDetector = false;
  QSignalSpy stepped(currentSteppingAction(), &SteppingAction::stepped);
  shoot(2, G4ThreeVector(0, 0, -50), G4ThreeVector(0, 0, 1));
  EXPECT_TRUE(record().events.isEmpty());
  EXPECT_NEAR(record().totalEdep, 0.008, 1e-12);
  EXPECT_GT(stepped.count(), 0);
  EXPECT_TRUE(doseMap.isEmpty());  // the voxels are tallied by the sensitive detector
}

TEST_F(KernelRunTest, RotatedDetectorFieldBendsTracksInsideIt)
{
  // The detector turned 90 degrees about x with its field along its z: 2 T
  // along -y, which bends a track along z inside the detector only.
  runConfiguration.detectorSize = G4ThreeVector(40, 40, 40);
  runConfiguration.detectorMaterialType = Material::Vacuum;
  runConfiguration.enableMagneticField = true;
  runConfiguration.detectorRotation = G4ThreeVector(90, 0, 0);
  runConfiguration.magneticFieldDirection = G4ThreeVector(0, 0, 1);
  runConfiguration.magneticFieldStrength = 2.0;
  runConfiguration.useSensitiveDetector = true;
  shoot(1, G4ThreeVector(0, 0, -50), G4ThreeVector(0, 0, 1), 1.0 * GeV);
  ASSERT_EQ(record().events.size(), 1);
  const QVector<G4ThreeVector>& points = record().events[0].trajectories[0].points;
  // Straight up to the detector, curved inside.
  for (const G4ThreeVector& p : points) {
    if (p.z() < -20.0) {
      EXPECT_NEAR(p.x(), 0.0, 1e-9);
    }
  }
  // A 1 GeV/c track on a 1.67 m radius moves sideways by about 0.5 mm in 40 mm.
  EXPECT_NEAR(std::abs(points.last().x()), 0.48, 0.05);
}

} // namespace
