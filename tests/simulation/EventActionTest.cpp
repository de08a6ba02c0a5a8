/*
 * Hands hand-built Geant4 events straight to the end-of-event action and checks what reaches the
 * global run records, then checks how a single hit draws and prints itself. The event tests build
 * the geometry first, since that registers the detector whose collection the events are filled
 * through. A helper assembles an event from hits and trajectories, the action copies it, and the
 * test reads the copy back from the first run record. The hit tests need no geometry: they use a
 * bare hit, a recording visualisation manager and captured standard output.
 */
#include "EventAction.h"
#include "Hit.h"
#include "SensitiveDetector.h"
#include "SimulationTestSupport.h"

#include "G4Event.hh"
#include "G4HCofThisEvent.hh"
#include "G4SDManager.hh"
#include "G4TrajectoryContainer.hh"
#include "G4TrajectoryPoint.hh"
#include "G4Circle.hh"
#include "G4SystemOfUnits.hh"
#include "G4VVisManager.hh"
#include "G4VisAttributes.hh"
#include "G4VTrajectory.hh"

namespace {

// A trajectory of any kind, with the charge and points a test gives it.
class PlainTrajectory : public G4VTrajectory
{
public:
  // Wraps each point in a G4TrajectoryPoint of its own, since the interface hands points out by
  // pointer. An empty list is allowed and gives a trajectory with no points.
  PlainTrajectory(int trackID, double charge, QVector<G4ThreeVector> points)
    : m_trackID(trackID), m_charge(charge)
  {
    for (const G4ThreeVector& p : points)
      m_points.push_back(std::make_unique<G4TrajectoryPoint>(p));
  }
  G4int GetTrackID() const override { return m_trackID; }
  // Derived from the track number, so a test can predict it: track 1 gives 0, Geant4's parent
  // number for a primary, and track 3 gives 2.
  G4int GetParentID() const override { return m_trackID - 1; }
  G4String GetParticleName() const override { return "e-"; }
  G4double GetCharge() const override { return m_charge; }
  G4int GetPDGEncoding() const override { return 11; }
  // A momentum of 1 MeV along z. With the electron's mass of 0.511 MeV that is a kinetic energy of
  // sqrt(1 + 0.261) - 0.511, about 0.612 MeV.
  G4ThreeVector GetInitialMomentum() const override { return G4ThreeVector(0, 0, 1.0); }
  G4int GetPointEntries() const override { return static_cast<G4int>(m_points.size()); }
  // The trajectory keeps ownership of the point. The index must lie below GetPointEntries(), as it
  // is not checked.
  G4VTrajectoryPoint* GetPoint(G4int i) const override { return m_points[static_cast<std::size_t>(i)].get(); }
  // The points are fixed at construction, so steps and merges leave them unchanged.
  void AppendStep(const G4Step*) override {}
  void MergeTrajectory(G4VTrajectory*) override {}

private:
  int m_trackID;
  double m_charge;
  std::vector<std::unique_ptr<G4TrajectoryPoint>> m_points;
};

class EventActionTest : public SimulationTest
{
protected:
  void SetUp() override
  {
    SimulationTest::SetUp();
    m_geometry = buildGeometry();  // registers DetectorSD
  }
  // An event with the detector's collection holding these hits and a
  // trajectory container holding these trajectories.
  std::unique_ptr<G4Event> event(int id, QVector<Hit*> hits, QVector<G4VTrajectory*> trajectories)
  {
    auto made = std::make_unique<G4Event>(id);
    // PrepareNewEvent makes the container and has the registered sensitive detectors set up their
    // collections in it. The geometry must therefore exist by now, or the lookup by name below
    // would find no collection to fill.
    G4HCofThisEvent* hce = G4SDManager::GetSDMpointer()->PrepareNewEvent();
    auto* collection = static_cast<HitsCollection*>(
      hce->GetHC(G4SDManager::GetSDMpointer()->GetCollectionID("DetectorSD/HitsCollection")));
    for (Hit* hit : hits)
      collection->insert(hit);
    // The event owns the container from here on and deletes the hits with it, so callers pass hits
    // made with new and do not delete them. The same holds for trajectories.
    made->SetHCofThisEvent(hce);
    // Without trajectories the event has no container at all rather than an empty one, so the hit
    // test also covers a null trajectory container.
    if (!trajectories.isEmpty()) {
      auto* container = new G4TrajectoryContainer;
      for (G4VTrajectory* t : trajectories)
        container->push_back(t);
      made->SetTrajectoryContainer(container);
    }
    return made;
  }

  std::unique_ptr<DetectorConstruction> m_geometry;
  EventAction m_action;
};

// The fields get mostly different values, so that two of them swapped in the copy would show. For
// instance the track is 9 and its parent 2, the process subtype 12 and the creator's 13.
TEST_F(EventActionTest, CopiesEveryHitField)
{
  auto* hit = new Hit;
  hit->setPosition({1, 2, 3});
  hit->setEdep(0.5);
  hit->setDensity(7.0);
  hit->setEventID(4);
  hit->setTrackID(9);
  hit->setParentID(2);
  hit->setPdgEncoding(22);
  hit->setDose(1e-9);
  hit->setIncidentAngle(60.0);
  hit->setCopyNumber(17);
  hit->setProcess(2, 12);
  hit->setCreator(2, 13);
  const auto made = event(4, {hit}, {});
  m_action.EndOfEventAction(made.get());

  ASSERT_EQ(runRecords.size(), 1);
  ASSERT_EQ(runRecords[0].events.size(), 1);
  const EventData& data = runRecords[0].events[0];
  EXPECT_EQ(data.eventID, 4);
  ASSERT_EQ(data.hits.size(), 1);
  const EventHit& h = data.hits[0];
  EXPECT_EQ(h.eventID, 4);
  EXPECT_EQ(h.trackID, 9);
  EXPECT_EQ(h.parentID, 2);
  EXPECT_EQ(h.pdgEncoding, 22);
  EXPECT_EQ(G4ThreeVector(h.x, h.y, h.z), G4ThreeVector(1, 2, 3));
  EXPECT_EQ(h.energyDeposited, 0.5);
  EXPECT_EQ(h.density, 7.0);
  // No setter above gives a colour, so white is what a hit has from the start.
  EXPECT_EQ(h.color, QColor(Qt::white));
  EXPECT_EQ(h.doseContribution, 1e-9);
  EXPECT_EQ(h.incidentAngle, 60.0);
  EXPECT_EQ(h.volumeID, 17);
  EXPECT_EQ(h.processType, 2);
  EXPECT_EQ(h.processSubType, 12);
  EXPECT_EQ(h.creatorType, 2);
  EXPECT_EQ(h.creatorSubType, 13);
  EXPECT_TRUE(data.trajectories.isEmpty());
}

// Charges of 0.5 and -0.5 tell truncation from other conversions: both become 0, where rounding
// down would turn -0.5 into -1.
TEST_F(EventActionTest, CopiesTrajectoriesWithTruncatedCharges)
{
  const auto made = event(0, {},
                          {new PlainTrajectory(1, -1.0, {{0, 0, 0}, {0, 0, 5}}), new PlainTrajectory(2, 0.5, {}),
                           new PlainTrajectory(3, -0.5, {{1, 1, 1}})});
  m_action.EndOfEventAction(made.get());
  ASSERT_EQ(runRecords[0].events.size(), 1);
  const EventData& data = runRecords[0].events[0];
  EXPECT_TRUE(data.hits.isEmpty());  // the collection was there, empty
  ASSERT_EQ(data.trajectories.size(), 3);
  EXPECT_EQ(data.trajectories[0].charge, -1);
  EXPECT_EQ(data.trajectories[1].charge, 0);
  EXPECT_EQ(data.trajectories[2].charge, 0);
  EXPECT_EQ(data.trajectories[0].points, (QVector<G4ThreeVector>{{0, 0, 0}, {0, 0, 5}}));
  EXPECT_EQ(data.trajectories[2].trackID, 3);
  EXPECT_EQ(data.trajectories[2].parentID, 2);
  EXPECT_EQ(data.trajectories[2].pdgEncoding, 11);
  // Not a G4Trajectory: its starting energy comes from its momentum and mass.
  EXPECT_NEAR(data.trajectories[0].initialKineticEnergy, std::sqrt(1.0 + 0.51099895 * 0.51099895) - 0.51099895,
              1e-6);
}

// The action gets the same event twice, first with no hits container and then with one whose slots
// are empty. The event carries a trajectory both times, so trajectories alone must not cause a
// record.
TEST_F(EventActionTest, EventsWithoutTheCollectionLeaveNothing)
{
  G4Event bare(3);
  auto* container = new G4TrajectoryContainer;
  container->push_back(new PlainTrajectory(1, 0, {}));
  bare.SetTrajectoryContainer(container);
  m_action.EndOfEventAction(&bare);
  bare.SetHCofThisEvent(new G4HCofThisEvent(8));  // a container without the detector's collection
  m_action.EndOfEventAction(&bare);
  // Either no run record or one without events will do. The emptiness test comes first, so that
  // the first element is not read from an empty list.
  EXPECT_TRUE(runRecords.isEmpty() || runRecords[0].events.isEmpty());
}

} // namespace

namespace {

// A visualisation manager that keeps the circles it is asked to draw.
class CircleRecorder : public G4VVisManager
{
public:
  // Registers itself as the manager that drawing code finds, and the destructor withdraws it so
  // that later drawing cannot reach a dead object. Only one should live at a time, as the instance
  // is global.
  CircleRecorder() { SetConcreteInstance(this); }
  ~CircleRecorder() override { SetConcreteInstance(nullptr); }
  void Draw(const G4Circle& circle, const G4Transform3D&) override { circles.push_back(circle); }
  void Draw(const G4Polyline&, const G4Transform3D&) override {}
  void Draw(const G4Text&, const G4Transform3D&) override {}
  std::vector<G4Circle> circles;

protected:
  // Geant4 hands out the registered manager only while it says it is ready, so false here would
  // make drawing do nothing.
  G4bool IsReadyToDraw() const override { return true; }
};

// The hit is drawn once before the recorder exists and once after, and exactly one circle must be
// recorded.
TEST(HitTest, DrawsAWhiteCircleWhenSomethingCanBeDrawn)
{
  Hit hit;
  hit.setPosition({4, 5, 6});
  hit.Draw();  // no visualisation manager: nothing happens
  CircleRecorder recorder;
  hit.Draw();
  ASSERT_EQ(recorder.circles.size(), 1u);
  const G4Circle& circle = recorder.circles[0];
  EXPECT_EQ(circle.GetPosition(), G4Point3D(4, 5, 6));
  EXPECT_EQ(circle.GetScreenSize(), 20.0);
  EXPECT_EQ(circle.GetWorldSize(), 0.0);
  const G4Colour& colour = circle.GetVisAttributes()->GetColour();
  // No channel exceeds 1, so a sum of 4 means that all four are 1: opaque white.
  EXPECT_EQ(colour.GetRed() + colour.GetGreen() + colour.GetBlue() + colour.GetAlpha(), 4.0);
}

TEST(HitTest, PrintsOneLineInKeVAndGramsPerCubicCentimetre)
{
  Hit hit;
  hit.setPosition({1, 2.5, -3});
  hit.setEdep(0.5);
  // Stored in Geant4's internal units, hence the factors. Printing has to divide them out again to
  // show 11.35, just as the internal 0.5 MeV has to come out as 500 keV.
  hit.setDensity(11.35 * CLHEP::g / CLHEP::cm3);
  testing::internal::CaptureStdout();
  hit.Print();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Hit Info: Position (1,2.5,-3) (mm), Edep: 500 keV, Density: 11.35 g/cm3\n");
}

} // namespace
