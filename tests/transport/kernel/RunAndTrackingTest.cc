/*
 * Runs real events through small geometries and compares steps, hits, trajectories and command
 * replies with values worked out by hand. A typical test hands RunWith a geometry callback, a gun
 * and a stepping lambda, and after the run reads what the lambda recorded. The run manager,
 * command settings, magnetic field and sensitive detectors are shared by the whole process, so a
 * test that changes a setting puts it back. Event actions belong to the tests here, and each is
 * unregistered before its owner goes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "G4Box.hh"
#include "G4ChargedGeantino.hh"
#include "G4FieldManager.hh"
#include "G4Geantino.hh"
#include "G4HCofThisEvent.hh"
#include "G4LogicalVolume.hh"
#include "G4NavigationHistory.hh"
#include "G4NistManager.hh"
#include "G4PVPlacement.hh"
#include "G4PVParameterised.hh"
#include "G4RotationMatrix.hh"
#include "G4Run.hh"
#include "G4SDManager.hh"
#include "G4SystemOfUnits.hh"
#include "G4THitsCollection.hh"
#include "G4Track.hh"
#include "G4TrajectoryContainer.hh"
#include "G4Trajectory.hh"
#include "G4Transportation.hh"
#include "G4ProcessManager.hh"
#include "G4TransportationManager.hh"
#include "G4UIsession.hh"
#include "G4UImanager.hh"
#include "G4UIcommandStatus.hh"
#include "G4UniformMagField.hh"
#include "G4UserEventAction.hh"
#include "G4VHit.hh"
#include "G4VPVParameterisation.hh"
#include "G4VProcess.hh"
#include "G4VTouchable.hh"
#include "KernelFixture.hh"

namespace
{
G4Material* vacuum() { return G4NistManager::Instance()->FindOrBuildMaterial("G4_Galactic"); }

// World 1 m half-size; "Outer" 20 cm half-size at the centre; "Inner"
// (2 x 3 x 4 cm half-sizes) turned 90 degrees about y at z = 10 cm, so that
// it spans 8 to 12 cm in z.
G4LogicalVolume* gInner = nullptr;
// Builds the same shape in two ways. The transform turns the box itself, while the rotation
// pointer turns the frame of the mother volume as seen from the box, so the two are inverse
// rotations of 90 degrees. For a symmetric box both give the same extent, with the 2 cm local x
// half-size lying along z.
G4VPhysicalVolume* NestedGeometry(G4bool useTransform)
{
  auto* worldLV = new G4LogicalVolume(new G4Box("World", 1 * m, 1 * m, 1 * m), vacuum(), "World");
  auto* world = new G4PVPlacement(nullptr, G4ThreeVector(), worldLV, "World", nullptr, false, 0);
  auto* outerLV = new G4LogicalVolume(new G4Box("Outer", 20 * cm, 20 * cm, 20 * cm), vacuum(), "Outer");
  new G4PVPlacement(nullptr, G4ThreeVector(), outerLV, "Outer", worldLV, false, 0);
  // Set anew by each build, so a geometry callback has to call NestedGeometry before it attaches a
  // detector to gInner.
  gInner = new G4LogicalVolume(new G4Box("Inner", 2 * cm, 3 * cm, 4 * cm), vacuum(), "Inner");
  if (useTransform) {
    G4RotationMatrix rotation;
    rotation.rotateY(90 * deg);
    new G4PVPlacement(G4Transform3D(rotation, G4ThreeVector(0, 0, 10 * cm)), gInner, "Inner",
                      outerLV, false, 7);
  }
  else {
    // Lives on the heap because the placement keeps the pointer; the transform in the other branch
    // is copied.
    auto* rotation = new G4RotationMatrix;
    rotation->rotateY(90 * deg);
    new G4PVPlacement(rotation, G4ThreeVector(0, 0, 10 * cm), gInner, "Inner", outerLV, false, 7);
  }
  return world;
}

// The caller hands the gun on to RunWith, which takes it over. The start at z = -50 cm lies in
// World, 30 cm short of Outer.
GunAction* GeantinoAlongZ()
{
  auto* gun = new GunAction;
  gun->gun.SetParticleDefinition(G4Geantino::Definition());
  gun->gun.SetParticleEnergy(1 * GeV);
  gun->gun.SetParticlePosition(G4ThreeVector(0, 0, -50 * cm));
  gun->gun.SetParticleMomentumDirection(G4ThreeVector(0, 0, 1));
  return gun;
}

struct StepRecord
{
  std::string pre;
  std::string post;  // "" once outside the world
  G4double length;
  G4StepStatus postStatus;
  G4bool first;
  G4double preLocalX;
};

std::string nameOf(const G4StepPoint* point)
{
  // A step that leaves the world ends in no volume, hence the null check.
  const G4VPhysicalVolume* v = point->GetTouchableHandle()->GetVolume();
  return v != nullptr ? std::string(v->GetName()) : std::string();
}
}  // namespace

// Needs a process in which no run has taken place yet, so it has to stay ahead of the tests that
// call RunWith.
TEST(Run, BeamOnBeforeInitialisationIsRefused)
{
  TestRunManager();
  EXPECT_EQ(G4UImanager::GetUIpointer()->ApplyCommand("/run/beamOn 1"), 200);
  EXPECT_EQ(TestRunManager()->GetCurrentRun(), nullptr);
}

TEST(Tracking, GeantinoCrossesNestedRotatedVolumes)
{
  for (G4bool useTransform : {false, true}) {
    // Each pass has its own record; the lambda holds a reference to it and is not called again
    // after RunWith returns.
    std::vector<StepRecord> steps;
    RunWith([useTransform] { return NestedGeometry(useTransform); }, GeantinoAlongZ(),
            new LambdaStepping([&steps](const G4Step* step) {
              const G4StepPoint* pre = step->GetPreStepPoint();
              // The top transform takes global positions into the frame of the deepest volume,
              // here the one the step starts in.
              const G4ThreeVector local =
                pre->GetTouchable()->GetHistory()->GetTopTransform().TransformPoint(pre->GetPosition());
              steps.push_back({nameOf(pre), nameOf(step->GetPostStepPoint()), step->GetStepLength(),
                               step->GetPostStepPoint()->GetStepStatus(),
                               step->IsFirstStepInVolume(), local.x()});
            }),
            1);
    ASSERT_EQ(steps.size(), 5u);
    const char* pre[] = {"World", "Outer", "Inner", "Outer", "World"};
    const char* post[] = {"Outer", "Inner", "Outer", "World", ""};
    // From z = -50 cm the boundaries are at -20, 8, 12, 20 and 100 cm, and these are the distances
    // between them.
    const G4double lengths[] = {30 * cm, 28 * cm, 4 * cm, 8 * cm, 80 * cm};
    for (std::size_t i = 0; i < steps.size(); ++i) {
      EXPECT_EQ(steps[i].pre, pre[i]) << i;
      EXPECT_EQ(steps[i].post, post[i]) << i;
      EXPECT_NEAR(steps[i].length, lengths[i], 1e-6) << i;
      EXPECT_EQ(steps[i].postStatus, fGeomBoundary) << i;
      EXPECT_TRUE(steps[i].first) << i;
    }
    // Entering the turned box at z = 8 cm: its local x axis is the global -z
    // or +z axis, so the entry point sits on a local x face.
    EXPECT_NEAR(std::abs(steps[2].preLocalX), 2 * cm, 1e-6);
  }
}

// Inner has the detector, so of five steps one calls ProcessHits, and its entry must come before
// the stepping entry of that same step.
TEST(Tracking, SensitiveDetectorSeesOnlyItsVolumeBeforeTheSteppingAction)
{
  struct RecordingSD : public G4VSensitiveDetector
  {
    explicit RecordingSD(std::vector<std::string>* log) : G4VSensitiveDetector("orderSD"), fLog(log)
    {
      collectionName.push_back("steps");
    }
    G4bool ProcessHits(G4Step* step, G4TouchableHistory*) override
    {
      fLog->push_back("SD:" + nameOf(step->GetPreStepPoint()));
      return true;
    }
    std::vector<std::string>* fLog;
  };
  static std::vector<std::string> log;
  log.clear();
  RunWith(
    [] {
      G4VPhysicalVolume* world = NestedGeometry(false);
      auto* sd = new RecordingSD(&log);
      G4SDManager::GetSDMpointer()->AddNewDetector(sd);
      gInner->SetSensitiveDetector(sd);
      return world;
    },
    GeantinoAlongZ(),
    new LambdaStepping([](const G4Step* step) { log.push_back("STEP:" + nameOf(step->GetPreStepPoint())); }),
    1);
  const std::vector<std::string> expected = {"STEP:World", "STEP:Outer", "SD:Inner",
                                             "STEP:Inner", "STEP:Outer", "STEP:World"};
  EXPECT_EQ(log, expected);
}

TEST(Tracking, KillInSteppingActionKeepsSecondariesMadeSoFar)
{
  // Affects charged geantinos alone and is switched off after the run, so that later charged
  // tracks make no secondaries.
  SecondaryMaker::enabled = true;
  TestRunManager();
  ASSERT_EQ(G4UImanager::GetUIpointer()->ApplyCommand("/tracking/storeTrajectory 1"), 0);
  static G4int primarySteps = 0;
  static G4int secondariesAtKill = -1;
  struct Collect : public G4UserEventAction
  {
    void EndOfEventAction(const G4Event* event) override
    {
      // The primary has track ID 1, so parent ID 1 marks the secondaries it made directly.
      G4int fromPrimary = 0;
      for (std::size_t i = 0; i < event->GetTrajectoryContainer()->size(); ++i)
        if ((*event->GetTrajectoryContainer())[i]->GetParentID() == 1) ++fromPrimary;
      tracked = fromPrimary;
    }
    G4int tracked = -1;
  };
  auto collect = std::make_unique<Collect>();
  TestRunManager()->SetUserAction(collect.get());
  auto* gun = GeantinoAlongZ();
  // SecondaryMaker is attached to the charged geantino's process manager, so the plain geantino of
  // the helper would make nothing.
  gun->gun.SetParticleDefinition(G4ChargedGeantino::Definition());
  RunWith([] { return NestedGeometry(false); }, gun,
          new LambdaStepping([](const G4Step* step) {
            G4Track* track = step->GetTrack();
            // A secondary ends after its first step, yet it has been tracked and leaves a
            // trajectory to count.
            if (track->GetParentID() != 0) {
              track->SetTrackStatus(fStopAndKill);
              return;
            }
            if (++primarySteps == 12) {
              // Counts the secondaries made over the whole track up to now, not just in this step.
              // If 4 exist at step 12, 4 trajectories with parent ID 1 must follow.
              secondariesAtKill = static_cast<G4int>(step->GetSecondary()->size());
              track->SetTrackStatus(fStopAndKill);
            }
          }),
          1);
  SecondaryMaker::enabled = false;
  G4UImanager::GetUIpointer()->ApplyCommand("/tracking/storeTrajectory 0");
  // The manager still holds the raw pointer, so it is cleared before the unique_ptr deletes the
  // action.
  TestRunManager()->SetUserAction(static_cast<G4UserEventAction*>(nullptr));
  EXPECT_EQ(primarySteps, 12);
  ASSERT_GT(secondariesAtKill, 0);
  EXPECT_EQ(collect->tracked, secondariesAtKill);
}

TEST(Tracking, TrajectoriesHoldEveryPointAndRunStaysReadable)
{
  TestRunManager();
  ASSERT_EQ(G4UImanager::GetUIpointer()->ApplyCommand("/tracking/storeTrajectory 1"), 0);
  struct Keep : public G4UserEventAction
  {
    void EndOfEventAction(const G4Event* event) override
    {
      // The plain geantino makes no secondaries, so entry 0 is the primary's trajectory.
      auto* t = dynamic_cast<G4Trajectory*>((*event->GetTrajectoryContainer())[0]);
      for (G4int i = 0; i < t->GetPointEntries(); ++i) z.push_back(t->GetPoint(i)->GetPosition().z());
      energy = t->GetInitialKineticEnergy();
      pdg = t->GetPDGEncoding();
    }
    std::vector<G4double> z;
    G4double energy = 0;
    G4int pdg = -1;
  };
  auto keep = std::make_unique<Keep>();
  TestRunManager()->SetUserAction(keep.get());
  RunWith([] { return NestedGeometry(false); }, GeantinoAlongZ(), new LambdaStepping([](const G4Step*) {}), 3);
  G4UImanager::GetUIpointer()->ApplyCommand("/tracking/storeTrajectory 0");
  TestRunManager()->SetUserAction(static_cast<G4UserEventAction*>(nullptr));
  const std::vector<G4double> expected = {-50 * cm, -20 * cm, 8 * cm, 12 * cm, 20 * cm, 100 * cm};
  // Five steps give six points, the start included, and three events append to the same vector: 18
  // in all.
  ASSERT_EQ(keep->z.size(), expected.size() * 3);
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(keep->z[i], expected[i], 1e-6);
  EXPECT_DOUBLE_EQ(keep->energy, 1 * GeV);
  EXPECT_EQ(keep->pdg, 0);
  ASSERT_NE(TestRunManager()->GetCurrentRun(), nullptr);
  EXPECT_EQ(TestRunManager()->GetCurrentRun()->GetNumberOfEvent(), 3);
}

TEST(Tracking, VoxelGridGivesPreStepCopyNumbers)
{
  struct Row : public G4VPVParameterisation
  {
    void ComputeTransformation(const G4int copyNo, G4VPhysicalVolume* pv) const override
    {
      // Copies 0, 1 and 2 sit at x = -10, 0 and 10 mm; being 10 mm wide, they fill the 30 mm grid
      // with no gap, so Grid itself does not show up as a step's volume.
      pv->SetTranslation(G4ThreeVector((copyNo - 1) * 10 * mm, 0, 0));
      pv->SetRotation(nullptr);
    }
  };
  std::vector<std::pair<std::string, G4int>> seen;
  auto* gun = GeantinoAlongZ();
  gun->gun.SetParticlePosition(G4ThreeVector(-50 * cm, 0, 0));
  gun->gun.SetParticleMomentumDirection(G4ThreeVector(1, 0, 0));
  RunWith(
    [] {
      auto* worldLV = new G4LogicalVolume(new G4Box("World", 1 * m, 1 * m, 1 * m), vacuum(), "World");
      auto* world = new G4PVPlacement(nullptr, G4ThreeVector(), worldLV, "World", nullptr, false, 0);
      auto* gridLV = new G4LogicalVolume(new G4Box("Grid", 15 * mm, 5 * mm, 5 * mm), vacuum(), "Grid");
      new G4PVPlacement(nullptr, G4ThreeVector(), gridLV, "Grid", worldLV, false, 0);
      auto* voxelLV = new G4LogicalVolume(new G4Box("Voxel", 5 * mm, 5 * mm, 5 * mm), vacuum(), "Voxel");
      new G4PVParameterised("Voxel", voxelLV, gridLV, kUndefined, 3, new Row);
      return world;
    },
    gun,
    new LambdaStepping([&seen](const G4Step* step) {
      const G4StepPoint* pre = step->GetPreStepPoint();
      // One placement object stands for all copies and is moved from one to the next, so the
      // number must come from the pre-step touchable and still name the voxel the step began in.
      seen.emplace_back(nameOf(pre), pre->GetTouchable()->GetCopyNumber());
    }),
    1);
  const std::vector<std::pair<std::string, G4int>> expected = {
    {"World", 0}, {"Voxel", 0}, {"Voxel", 1}, {"Voxel", 2}, {"World", 0}};
  EXPECT_EQ(seen, expected);
}

TEST(Tracking, ChargedGeantinoFollowsACircleInAUniformField)
{
  auto* field = new G4UniformMagField(G4ThreeVector(0, 0, 1 * tesla));
  G4FieldManager* fieldManager = G4TransportationManager::GetTransportationManager()->GetFieldManager();
  fieldManager->SetDetectorField(field);
  fieldManager->CreateChordFinder(field);
  std::vector<G4ThreeVector> points;
  auto* gun = GeantinoAlongZ();
  gun->gun.SetParticleDefinition(G4ChargedGeantino::Definition());
  gun->gun.SetParticleEnergy(100 * MeV);
  gun->gun.SetParticlePosition(G4ThreeVector());
  gun->gun.SetParticleMomentumDirection(G4ThreeVector(1, 0, 0));
  RunWith(
    [] {
      auto* worldLV = new G4LogicalVolume(new G4Box("World", 20 * cm, 20 * cm, 20 * cm), vacuum(), "World");
      return new G4PVPlacement(nullptr, G4ThreeVector(), worldLV, "World", nullptr, false, 0);
    },
    gun,
    new LambdaStepping([&points](const G4Step* step) {
      points.push_back(step->GetPostStepPoint()->GetPosition());
    }),
    1);
  // The field manager is global, so a field left in place would bend charged tracks in later
  // tests.
  fieldManager->SetDetectorField(nullptr);
  // r = p / (e B c); a positive charge moving along +x in +z field bends to -y.
  const G4double radius = 100 * MeV / (1 * tesla * c_light);
  // The charged geantino has no mass, so its momentum equals its energy: 100 MeV in 1 T gives a
  // radius of about 334 mm. Starting along +x, it circles a point that far below the origin in y.
  const G4ThreeVector centre(0, -radius, 0);
  ASSERT_FALSE(points.empty());
  for (const G4ThreeVector& p : points)
    EXPECT_NEAR((p - centre).mag(), radius, fieldManager->GetDeltaOneStep() * 2) << p;
  // The larger coordinate must lie on a world face. Here x reaches 200 mm when y is about -67 mm,
  // so the track leaves through the +x face.
  EXPECT_NEAR(std::abs(points.back().x()) > std::abs(points.back().y()) ? std::abs(points.back().x())
                                                                        : std::abs(points.back().y()),
              20 * cm, 1e-6);
}

TEST(Tracking, LoopingTrackInAStrongFieldIsKilledAndItsEnergyTallied)
{
  // 100 MeV in 1e6 T: a circle of a third of a nanometre, which the field
  // propagator can never finish; before loopers were killed this event ran
  // without end.
  auto* field = new G4UniformMagField(G4ThreeVector(0, 0, 1e6 * tesla));
  G4FieldManager* fieldManager = G4TransportationManager::GetTransportationManager()->GetFieldManager();
  fieldManager->SetDetectorField(field);
  fieldManager->CreateChordFinder(field);
  auto* gun = GeantinoAlongZ();
  gun->gun.SetParticleDefinition(G4ChargedGeantino::Definition());
  gun->gun.SetParticleEnergy(150 * MeV);
  gun->gun.SetParticlePosition(G4ThreeVector());
  gun->gun.SetParticleMomentumDirection(G4ThreeVector(1, 0, 0));
  G4int steps = 0;
  G4double lastEnergy = 0;
  G4TrackStatus lastStatus = fAlive;
  RunWith(
    [] {
      auto* worldLV = new G4LogicalVolume(new G4Box("World", 20 * cm, 20 * cm, 20 * cm), vacuum(), "World");
      return new G4PVPlacement(nullptr, G4ThreeVector(), worldLV, "World", nullptr, false, 0);
    },
    gun,
    new LambdaStepping([&](const G4Step* step) {
      ++steps;
      lastEnergy = step->GetTrack()->GetKineticEnergy();
      lastStatus = step->GetTrack()->GetTrackStatus();
    }),
    1);
  fieldManager->SetDetectorField(nullptr);

  // Looked up through the particle because the tallies sit in its transportation process; the cast
  // gives null if the name or type does not match.
  auto* transportation = dynamic_cast<G4Transportation*>(
    G4ChargedGeantino::Definition()->GetProcessManager()->GetProcess("Transportation"));
  ASSERT_NE(transportation, nullptr);
  EXPECT_EQ(lastStatus, fStopAndKill);
  EXPECT_LE(steps, 20);
  // The tallies last as long as the process object, which the tests share, so count and sum are
  // checked as lower bounds. The maximum is exact, as it holds the energy of a single track.
  EXPECT_GE(transportation->GetNumberOfLoopersKilled(), 1);
  // Nothing is lost on the way: the whole kinetic energy is counted as killed.
  EXPECT_DOUBLE_EQ(lastEnergy, 150 * MeV);
  EXPECT_GE(transportation->GetSumEnergyKilled(), 150 * MeV);
  EXPECT_DOUBLE_EQ(transportation->GetMaxEnergyKilled(), 150 * MeV);
}

TEST(Run, ParticlesPerEventHaveACeiling)
{
  GunAction gun;
  G4UImanager* ui = G4UImanager::GetUIpointer();
  EXPECT_EQ(ui->ApplyCommand("/gun/number 100000"), 0);
  EXPECT_EQ(gun.gun.GetNumberOfParticles(), 100000);
  EXPECT_EQ(ui->ApplyCommand("/gun/number 100001"), fParameterOutOfRange);
  // Two thousand million still fits in a 32-bit integer, so this must fail on the range and not on
  // the conversion.
  EXPECT_EQ(ui->ApplyCommand("/gun/number 2000000000"), fParameterOutOfRange);
  EXPECT_EQ(gun.gun.GetNumberOfParticles(), 100000);
}

TEST(Run, GunEnergyMayNotBeNegative)
{
  GunAction gun;
  G4UImanager* ui = G4UImanager::GetUIpointer();
  EXPECT_EQ(ui->ApplyCommand("/gun/energy 2 MeV"), 0);
  EXPECT_EQ(ui->ApplyCommand("/gun/energy -5 MeV"), fParameterOutOfRange);
  // Even a tiny negative energy is refused, so the check does not round it to zero.
  EXPECT_EQ(ui->ApplyCommand("/gun/energy -1e-9 keV"), fParameterOutOfRange);
  EXPECT_DOUBLE_EQ(gun.gun.GetParticleEnergy(), 2 * MeV);
  // A particle at rest is a real source (a positron that annihilates).
  EXPECT_EQ(ui->ApplyCommand("/gun/energy 0 MeV"), 0);
  EXPECT_DOUBLE_EQ(gun.gun.GetParticleEnergy(), 0.);
}

TEST(Run, PauseAtEndOfEventReachesTheSession)
{
  struct Session : public G4UIsession
  {
    void PauseSessionStart(const G4String& prompt) override { prompts.push_back(prompt); }
    std::vector<std::string> prompts;
  };
  Session session;
  TestRunManager();
  G4UImanager* ui = G4UImanager::GetUIpointer();
  ui->SetSession(&session);
  ASSERT_EQ(ui->ApplyCommand("/run/breakAtEndOfEvent true"), 0);
  RunWith([] { return NestedGeometry(false); }, GeantinoAlongZ(), new LambdaStepping([](const G4Step*) {}), 2);
  ui->ApplyCommand("/run/breakAtEndOfEvent false");
  // Taken away before the checks below, as a failing ASSERT returns early and would leave the
  // manager with a pointer to a dead session.
  ui->SetSession(nullptr);
  ASSERT_EQ(session.prompts.size(), 2u);
  EXPECT_NE(session.prompts[0].find("EndOfEvent"), std::string::npos);
}

TEST(Hits, CollectionsAreNumberedAndMadePerEvent)
{
  struct CountingSD : public G4VSensitiveDetector
  {
    CountingSD() : G4VSensitiveDetector("countSD")
    {
      collectionName.push_back("first");
      collectionName.push_back("second");
    }
    // Called at the start of an event, so both collections are new for each one. The event takes
    // them over through hce, and current keeps plain pointers for ProcessHits to fill.
    void Initialize(G4HCofThisEvent* hce) override
    {
      for (G4int i = 0; i < 2; ++i) {
        current[i] = new G4THitsCollection<G4VHit>(SensitiveDetectorName, collectionName[i]);
        hce->AddHitsCollection(GetCollectionID(i), current[i]);
      }
    }
    G4bool ProcessHits(G4Step*, G4TouchableHistory*) override
    {
      current[0]->insert(new G4VHit);
      return true;
    }
    G4THitsCollection<G4VHit>* current[2] = {nullptr, nullptr};
  };
  struct Check : public G4UserEventAction
  {
    void EndOfEventAction(const G4Event* event) override
    {
      // One lookup uses the detector name and the other the bare collection name, which works as
      // long as no other detector has a collection called second.
      const G4int first = G4SDManager::GetSDMpointer()->GetCollectionID("countSD/first");
      const G4int second = G4SDManager::GetSDMpointer()->GetCollectionID("second");
      ids.emplace_back(first, second);
      sizes.push_back(event->GetHCofThisEvent()->GetHC(first)->GetSize());
    }
    std::vector<std::pair<G4int, G4int>> ids;
    std::vector<std::size_t> sizes;
  };
  auto check = std::make_unique<Check>();
  TestRunManager()->SetUserAction(check.get());
  RunWith(
    [] {
      G4VPhysicalVolume* world = NestedGeometry(false);
      auto* sd = new CountingSD;
      G4SDManager::GetSDMpointer()->AddNewDetector(sd);
      gInner->SetSensitiveDetector(sd);
      return world;
    },
    GeantinoAlongZ(), new LambdaStepping([](const G4Step*) {}), 2);
  TestRunManager()->SetUserAction(static_cast<G4UserEventAction*>(nullptr));
  ASSERT_EQ(check->ids.size(), 2u);
  // IDs are handed out in the order of collectionName. The first need not be 0, since other
  // detectors may have registered before.
  EXPECT_GE(check->ids[0].first, 0);
  EXPECT_EQ(check->ids[0].second, check->ids[0].first + 1);
  // A geantino takes one step through Inner, so each event has one hit; a collection carried over
  // would give 2 in the second.
  EXPECT_EQ(check->sizes, (std::vector<std::size_t>{1, 1}));
}
