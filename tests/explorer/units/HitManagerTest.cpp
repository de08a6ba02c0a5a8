/*
 * Drives HitManager from loaded runs to the VTK actors it announces and to its neighbour search.
 * smallRun() gives a run small enough to count by hand, and the fixture catches the actors from
 * the manager's signals, so a test reads the point cloud or line set that a viewer would receive.
 * Loading colours the hits and draws them at once, while the spatial index is built in the
 * background. Neighbour queries therefore return nothing until waitForIndex() has seen it
 * published. Colours depend on the global selectedDoseColor and on the manager's scale fields,
 * which must be set before loading.
 */
#include "HitManager.h"
#include "SettingsFile.h"
#include "ThemeManager.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSignalSpy>

#include <vtkActor.h>
#include <vtkCellArray.h>
#include <vtkDataArray.h>
#include <vtkMapper.h>
#include <vtkPointData.h>
#include <vtkPolyData.h>
#include <vtkProperty.h>
#include <vtkUnsignedCharArray.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

namespace {

EventHit makeHit(int event, int track, double x, double y, double z, double edep)
{
  EventHit hit;
  hit.eventID = event;
  hit.trackID = track;
  hit.x = x;
  hit.y = y;
  hit.z = z;
  hit.energyDeposited = edep;
  return hit;
}

TrajectoryRecord makeTrack(int event, int track, int pdg, int charge, int points, double energy = 1.0,
                           int parent = 0)
{
  // The points lie one unit apart along x, so a track with n points draws n - 1 segments and a
  // track with one point draws none.
  TrajectoryRecord trajectory;
  trajectory.eventID = event;
  trajectory.trackID = track;
  trajectory.parentID = parent;
  trajectory.pdgEncoding = pdg;
  trajectory.charge = charge;
  trajectory.initialKineticEnergy = energy;
  for (int i = 0; i < points; ++i)
    trajectory.points.append(G4ThreeVector(i, track, event));
  return trajectory;
}

// The result is borrowed from the actor's mapper and must not be used after the actor is gone.
vtkPolyData* polyData(const vtkSmartPointer<vtkActor>& actor)
{
  return vtkPolyData::SafeDownCast(actor->GetMapper()->GetInput());
}

// Waits for the background index build of the last load to be published.
bool waitForIndex(HitManager& manager)
{
  // Runs the event loop instead of sleeping, so that results queued for this thread can arrive. It
  // gives up after 20 seconds and returns false, which callers assert on.
  QElapsedTimer clock;
  clock.start();
  while (!manager.hasSpatialIndex() && clock.elapsed() < 20000)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  return manager.hasSpatialIndex();
}

// Looks up the expected colour at position t, from 0 to 1, in the same map the manager uses, so
// the tests hold no colour values of that map.
QColor mapColor(double t)
{
  return ThemeManager::instance()->doseColorLookup(static_cast<DoseColor::Type>(selectedDoseColor), t);
}

// Three events: 2 hits, none, 3 hits; tracks with 2, 1 and 3 points.
std::vector<EventData> smallRun()
{
  std::vector<EventData> events(3);
  for (int e = 0; e < 3; ++e)
    events[static_cast<std::size_t>(e)].eventID = e;
  // With the fixture's scale from 1e-3 to 1 these deposits sit exactly on the minimum and the
  // maximum. Event 2 adds a value between them, a zero and one above the maximum.
  events[0].hits = {makeHit(0, 1, 0, 0, 0, 1e-3), makeHit(0, 2, 1, 0, 0, 1.0)};
  events[0].trajectories = {makeTrack(0, 1, 22, 0, 2), makeTrack(0, 2, 11, -1, 1)};
  events[2].hits = {makeHit(2, 3, 0, 1, 0, 0.1), makeHit(2, 1, 0, 0, 1, 0.0), makeHit(2, 3, 5, 5, 5, 2.0)};
  events[2].trajectories = {makeTrack(2, 3, 2212, 1, 3), makeTrack(2, 1, 22, 0, 2)};
  return events;
}

class HitManagerTest : public ::testing::Test
{
protected:
  // Fixes the colour map and the scales that the expected values are worked out from. The
  // connections keep the latest actor of each kind, and the smart pointers hold it alive.
  void SetUp() override
  {
    selectedDoseColor = 0;
    manager.minDeposit = 1e-3;
    manager.maxDeposit = 1.0;
    manager.trajectoryEnergyScale = 10.0;
    QObject::connect(&manager, &HitManager::actorShouldUpdateTo,
                     [this](vtkSmartPointer<vtkActor> actor) { hitActor = actor; });
    QObject::connect(&manager, &HitManager::trajActorShouldUpdateTo,
                     [this](vtkSmartPointer<vtkActor> actor) { trajectoryActor = actor; });
  }

  HitManager manager;
  vtkSmartPointer<vtkActor> hitActor;
  vtkSmartPointer<vtkActor> trajectoryActor;
};

TEST_F(HitManagerTest, LoadColoursHitsOnALogarithmicScaleAndAnnouncesTheWholeCloud)
{
  manager.loadDataFromRun(smallRun());
  ASSERT_NE(hitActor, nullptr);
  vtkPolyData* cloud = polyData(hitActor);
  // 2 + 0 + 3 hits. The vertex count checked next matters as much, because VTK draws cells and a
  // point without one stays invisible.
  ASSERT_EQ(cloud->GetNumberOfPoints(), 5);
  EXPECT_EQ(cloud->GetNumberOfVerts(), 5);
  auto* colors = vtkUnsignedCharArray::SafeDownCast(cloud->GetPointData()->GetScalars());
  ASSERT_NE(colors, nullptr);
  EXPECT_STREQ(colors->GetName(), "colors");
  EXPECT_EQ(colors->GetNumberOfComponents(), 4);
  // Direct scalars make the mapper use the stored RGBA bytes as they are, instead of passing them
  // through a lookup table.
  EXPECT_EQ(hitActor->GetMapper()->GetColorMode(), VTK_COLOR_MODE_DIRECT_SCALARS);
  EXPECT_TRUE(hitActor->GetPickable());
  EXPECT_EQ(hitActor->GetProperty()->GetRepresentation(), VTK_POINTS);
  EXPECT_EQ(hitActor->GetProperty()->GetPointSize(), 10.0f);

  // At the minimum: the first colour; at the maximum: the last; 0.1 MeV lies
  // two thirds up a scale from 1e-3 to 1; below the minimum: the first.
  const std::vector<EventData>& events = manager.events;
  EXPECT_EQ(events[0].hits[0].color, mapColor(0.0));
  EXPECT_EQ(events[0].hits[1].color, mapColor(1.0));
  EXPECT_EQ(events[2].hits[0].color, mapColor(2.0 / 3.0));
  EXPECT_EQ(events[2].hits[1].color, mapColor(0.0));
  EXPECT_EQ(events[2].hits[2].color, mapColor(1.0));
  // Point k of the cloud carries hit k's colour.
  const QColor third = events[2].hits[0].color;
  // Point 2 is the first hit of event 2: event 0 fills points 0 and 1, and event 1 adds none.
  EXPECT_EQ(colors->GetComponent(2, 0), third.red());
  EXPECT_EQ(colors->GetComponent(2, 1), third.green());
  EXPECT_EQ(colors->GetComponent(2, 2), third.blue());
  EXPECT_EQ(colors->GetComponent(2, 3), 255);

  // Each pair holds an event's position and a hit's position within it. Entry k describes point k
  // of the cloud, so this order and the point order must change together.
  std::vector<HitIndexPair> expected = {{0, 0}, {0, 1}, {2, 0}, {2, 1}, {2, 2}};
  EXPECT_EQ(manager.indexedHits, expected);
}

TEST_F(HitManagerTest, DegenerateScalesNeverLeaveTheColourMap)
{
  struct Case
  {
    double minDeposit, maxDeposit, deposit, expected;
  };
  const Case cases[] = {
    {1.0, 1.0, 1.0, 1.0},    // one hit: the scale has no width
    {0.5, 0.5, 0.2, 0.0},    // below an empty scale
    {1e-6, 0.0, 0.0, 0.0},   // nothing deposited anywhere
    {1e-6, 0.0, 5.0, 0.0},
    {1e-6, 1.0, 0.0, 0.0},   // no deposit counts as 1e-6 MeV
    {1e-3, 1.0, 50.0, 1.0},  // above the maximum
  };
  for (const Case& c : cases) {
    manager.minDeposit = c.minDeposit;
    manager.maxDeposit = c.maxDeposit;
    // depositScale() reads the two limits from the fields at the time of the call, so no reload is
    // needed between cases.
    const double t = manager.depositScale(c.deposit);
    EXPECT_DOUBLE_EQ(t, c.expected) << c.minDeposit << " " << c.maxDeposit << " " << c.deposit;
  }
  manager.minDeposit = 2.0;
  manager.maxDeposit = 2.0;
  // The same rule through a whole load: one hit sets both ends of the scale and must still get the
  // last colour.
  manager.loadDataFromRun({EventData{0, {makeHit(0, 1, 0, 0, 0, 2.0)}, {}}});
  EXPECT_EQ(manager.events[0].hits[0].color, mapColor(1.0));
}

TEST_F(HitManagerTest, EachDisplayModeDrawsItsHitsAndTracks)
{
  manager.loadDataFromRun(smallRun());

  struct Case
  {
    int mode;
    int eventIndex;
    std::vector<HitIndexPair> selection;
    int hits;  // -1: nothing drawn
    std::vector<TrajectoryIndexPair> trajectories;
    int segments;
  };
  // Event positions 3 and -1 lie just outside the run of three. In the first case the one-point
  // track is selected but adds no segment, so two tracks give 1. All events give 1 + 0 + 2 + 1 =
  // 4.
  const Case cases[] = {
    {SingleEvent, 0, {}, 2, {{0, 0}, {0, 1}}, 1},
    {SingleEvent, 1, {}, -1, {}, 0},
    {SingleEvent, 3, {}, -1, {}, 0},
    {SingleEvent, -1, {}, -1, {}, 0},
    {AllEvents, -1, {}, 5, {{0, 0}, {0, 1}, {2, 0}, {2, 1}}, 4},
    // Tracks 1 and 3 of the selected events: track 1 of event 0 and both
    // tracks of event 2; the one-point track never.
    {NearestNeighbors, -2, {{0, 0}, {2, 0}, {9, 9}, {2, 7}}, 2, {{0, 0}, {2, 0}, {2, 1}}, 4},
    {FilteredEvent, 2, {{2, 1}}, 1, {{2, 1}}, 1},
    {FilteredNeighbors, -2, {}, -1, {}, 0},
    {7, 0, {}, -1, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "mode " << c.mode << " index " << c.eventIndex);
    manager.displayMode = c.mode;
    manager.currentEventIndex = c.eventIndex;
    // Only the neighbour and filtered modes use the selection. Pairs that point outside the run,
    // such as {9, 9} and {2, 7}, are skipped, which leaves 2 hits of the 4 pairs.
    manager.setFilteredHitMap(c.selection);
    // Cleared after the setters and before the rebuild, so an actor left from the previous case
    // cannot pass for a new one.
    hitActor = nullptr;
    trajectoryActor = nullptr;
    manager.rebuildHitActor();
    manager.rebuildTrajectoryActor();
    if (c.hits < 0) {
      EXPECT_EQ(hitActor, nullptr);
    } else {
      ASSERT_NE(hitActor, nullptr);
      EXPECT_EQ(polyData(hitActor)->GetNumberOfPoints(), c.hits);
      EXPECT_EQ(polyData(hitActor)->GetNumberOfVerts(), c.hits);
    }
    // Pairs of event position and trajectory position. In the filtered case hit {2, 1} belongs to
    // track 1, which is the second trajectory of event 2, hence {2, 1}.
    EXPECT_EQ(manager.selectedTrajectories, c.trajectories);
    if (c.segments == 0) {
      EXPECT_EQ(trajectoryActor, nullptr);
    } else {
      ASSERT_NE(trajectoryActor, nullptr);
      vtkPolyData* lines = polyData(trajectoryActor);
      EXPECT_EQ(lines->GetNumberOfLines(), c.segments);
      // Each segment has two points of its own, so a joint between segments is stored twice.
      EXPECT_EQ(lines->GetNumberOfPoints(), 2 * c.segments);
      EXPECT_EQ(lines->GetPointData()->GetScalars()->GetNumberOfComponents(), 3);
      // Unlike the hit cloud, tracks cannot be picked, so a click on a line does not select it.
      EXPECT_FALSE(trajectoryActor->GetPickable());
    }
  }
}

TEST_F(HitManagerTest, TrajectoryColoursByMode)
{
  struct Case
  {
    int mode;
    TrajectoryRecord track;
    std::array<unsigned char, 3> rgb;
  };
  // Converts a position in the colour map to the three bytes that trajectoryColor() returns.
  auto colorOf = [](double t) {
    const QColor c = mapColor(t);
    return std::array<unsigned char, 3>{static_cast<unsigned char>(c.red()), static_cast<unsigned char>(c.green()),
                                        static_cast<unsigned char>(c.blue())};
  };
  // Mode 0 colours by the sign of the charge, mode 1 by particle code, mode 2 by energy and mode 3
  // by whether the track has a parent. In mode 2 the scale is 10, so 5 lands at 0.5 and 50 is held
  // at 1.
  const Case cases[] = {
    {0, makeTrack(0, 1, 11, -1, 2), {255, 0, 0}},
    {0, makeTrack(0, 1, 22, 0, 2), {0, 255, 0}},
    {0, makeTrack(0, 1, 2212, 1, 2), {0, 0, 255}},
    {1, makeTrack(0, 1, -11, 1, 2), {0, 0, 255}},
    {1, makeTrack(0, 1, 22, 0, 2), {255, 255, 0}},
    {1, makeTrack(0, 1, -211, -1, 2), {255, 0, 255}},
    {1, makeTrack(0, 1, 13, -1, 2), {0, 255, 255}},
    {1, makeTrack(0, 1, 2112, 0, 2), {128, 128, 128}},
    {1, makeTrack(0, 1, -2112, 0, 2), {255, 255, 255}},
    {1, makeTrack(0, 1, -2212, -1, 2), {255, 165, 0}},
    {2, makeTrack(0, 1, 22, 0, 2, 5.0), colorOf(0.5)},
    {2, makeTrack(0, 1, 22, 0, 2, 50.0), colorOf(1.0)},
    {3, makeTrack(0, 1, 22, 0, 2, 1.0, 0), {255, 215, 0}},
    {3, makeTrack(0, 2, 11, -1, 2, 1.0, 1), {128, 0, 128}},
  };
  for (const Case& c : cases) {
    manager.drawMode = c.mode;
    EXPECT_EQ(manager.trajectoryColor(c.track), c.rgb) << "mode " << c.mode << " pdg " << c.track.pdgEncoding;
  }
  // Without an energy scale: any energy is off the top, none at the bottom.
  manager.drawMode = 2;
  // With a scale of zero the ratio cannot be formed, so the two outcomes are fixed: 1 for a
  // positive energy and 0 for none.
  manager.trajectoryEnergyScale = 0.0;
  EXPECT_EQ(manager.trajectoryColor(makeTrack(0, 1, 22, 0, 2, 3.0)), colorOf(1.0));
  EXPECT_EQ(manager.trajectoryColor(makeTrack(0, 1, 22, 0, 2, 0.0)), colorOf(0.0));
}

TEST_F(HitManagerTest, DrawModeChangesAnnounceOneRedraw)
{
  QSignalSpy redraws(&manager, &HitManager::shouldRedraw);
  // Mode 0 is already active on a new manager, so setting it announces nothing. The repeated 2
  // below is ignored in the same way.
  manager.setDrawMode(0);
  EXPECT_EQ(redraws.count(), 0);
  manager.setDrawMode(2);
  manager.setDrawMode(2);
  EXPECT_EQ(redraws.count(), 1);
}

TEST_F(HitManagerTest, TrackHighlightHoldsOnlyThatEventsTrack)
{
  std::vector<EventData> events = smallRun();
  // Four points give the 3 segments expected below. Matching on the track number alone would add
  // the 2 segments of the track appended to event 0.
  events[2].trajectories.append(makeTrack(2, 2, 11, -1, 4));
  events[0].trajectories.append(makeTrack(0, 2, 11, -1, 3));  // the same track number in another event
  manager.loadDataFromRun(events);
  vtkSmartPointer<vtkActor> bright = manager.buildTrackHighlight(true, 2, 2, true, 1.0, 5.0f);
  ASSERT_NE(bright, nullptr);
  EXPECT_EQ(polyData(bright)->GetNumberOfLines(), 3);
  EXPECT_EQ(bright->GetProperty()->GetLineWidth(), 5.0f);
  auto* colors = polyData(bright)->GetPointData()->GetScalars();
  EXPECT_EQ(colors->GetComponent(0, 0), 255);
  EXPECT_EQ(colors->GetComponent(0, 2), 100);

  // With the first argument false the event and track numbers do not restrict the result, and the
  // tracks of all events are drawn.
  vtkSmartPointer<vtkActor> context = manager.buildTrackHighlight(false, 0, -1, false, 0.25, 1.0f);
  ASSERT_NE(context, nullptr);
  // 1 + 2 + 1 + 3 + 2 segments of the tracks with two points or more.
  EXPECT_EQ(polyData(context)->GetNumberOfLines(), 9);
  EXPECT_DOUBLE_EQ(context->GetProperty()->GetOpacity(), 0.25);
  // Event 1 has no tracks, so the result is null and not an empty actor.
  EXPECT_EQ(manager.buildTrackHighlight(true, 1, 1, true, 1.0, 5.0f), nullptr);
}

TEST_F(HitManagerTest, NeighboursMatchABruteForceSearchOnceTheIndexIsPublished)
{
  // A fixed seed repeats the same points on every run, so a failure can be reproduced.
  std::mt19937 random(7);
  std::uniform_real_distribution<double> coordinate(-10.0, 10.0);
  std::vector<EventData> events(20);
  for (int e = 0; e < 20; ++e) {
    events[static_cast<std::size_t>(e)].eventID = e;
    for (int h = 0; h < 250; ++h)
      events[static_cast<std::size_t>(e)].hits.append(
        makeHit(e, 1, coordinate(random), coordinate(random), coordinate(random), 0.01));
  }
  // Two hits on one spot: both are neighbours at radius 0.
  events[3].hits[7] = makeHit(3, 1, 1.5, 2.5, 3.5, 0.1);
  // The twin is in another event, so the search has to look across events to find it.
  events[11].hits[2] = makeHit(11, 1, 1.5, 2.5, 3.5, 0.2);

  manager.loadDataFromRun(events);
  // The query returns empty at once instead of waiting for the build. No events are processed
  // between the load and this line.
  EXPECT_TRUE(manager.findNeighbors(3, 7, 5.0).neighbors.empty());  // before publication
  ASSERT_TRUE(waitForIndex(manager));

  // The reference answer: every hit is tested, and the limit is inclusive, which radius 0 needs in
  // order to find the hit itself and its twin.
  auto bruteForce = [&](std::size_t e, std::size_t h, double radius) {
    std::set<HitIndexPair> found;
    const EventHit& centre = events[e].hits[static_cast<int>(h)];
    for (std::size_t i = 0; i < events.size(); ++i) {
      for (int j = 0; j < events[i].hits.size(); ++j) {
        const EventHit& other = events[i].hits[j];
        const double d2 = (other.x - centre.x) * (other.x - centre.x) + (other.y - centre.y) * (other.y - centre.y)
                          + (other.z - centre.z) * (other.z - centre.z);
        if (d2 <= radius * radius)
          found.insert({i, static_cast<std::size_t>(j)});
      }
    }
    return found;
  };
  // The cases take in the very first and the very last hit, and a radius of 30 that exceeds the
  // cube's side of 20.
  for (const auto& [e, h, radius] : std::vector<std::tuple<std::size_t, std::size_t, double>>{
         {0, 0, 1.0}, {5, 100, 2.5}, {19, 249, 4.0}, {3, 7, 0.0}, {10, 10, 30.0}}) {
    const NeighborResult result = manager.findNeighbors(e, h, radius);
    // Compared as sets because the order of the neighbours is not part of the contract.
    const std::set<HitIndexPair> got(result.neighbors.begin(), result.neighbors.end());
    EXPECT_EQ(got, bruteForce(e, h, radius)) << e << " " << h << " r " << radius;
    // Both lists run in parallel: hits[i] is the hit that neighbors[i] points to.
    ASSERT_EQ(result.hits.size(), result.neighbors.size());
    for (std::size_t i = 0; i < result.hits.size(); ++i)
      EXPECT_EQ(result.hits[i].x, events[result.neighbors[i].first].hits[static_cast<int>(result.neighbors[i].second)].x);
    EXPECT_TRUE(got.count({e, h}));  // the hit itself
  }
  // The raw list is counted here, so a pair reported twice would show, which the sets above would
  // hide.
  EXPECT_EQ(manager.findNeighbors(3, 7, 0.0).neighbors.size(), 2u);
  // Both queries are one past the end: events run from 0 to 19 and the hits of an event from 0 to
  // 249.
  EXPECT_TRUE(manager.findNeighbors(20, 0, 1.0).neighbors.empty());
  EXPECT_TRUE(manager.findNeighbors(0, 250, 1.0).neighbors.empty());
}

TEST_F(HitManagerTest, AStaleIndexBuildNeverReplacesANewerLoad)
{
  std::vector<EventData> first(1);
  // Many hits keep the first build busy for longer, which makes it likelier to be still running
  // when the second load arrives.
  for (int h = 0; h < 5000; ++h)
    first[0].hits.append(makeHit(0, 1, h, 0, 0, 0.01));
  manager.loadDataFromRun(first);
  // A second load before the first build is published: only its own index counts.
  std::vector<EventData> second(1);
  // The two points are 1 apart, within the radius of 1.5. The first run's hits all have y = z = 0,
  // over 141 units away, so an answer from the old index would not have 2 neighbours.
  second[0].hits = {makeHit(0, 1, 100, 100, 100, 0.01), makeHit(0, 1, 100, 100, 101, 0.01)};
  manager.loadDataFromRun(second);
  ASSERT_TRUE(waitForIndex(manager));
  const NeighborResult result = manager.findNeighbors(0, 0, 1.5);
  EXPECT_EQ(result.neighbors.size(), 2u);
  // Loading nothing drops the index and draws nothing.
  hitActor = nullptr;
  // The index has to be gone as soon as the call returns, since its pairs would refer to events
  // that are no longer loaded.
  manager.loadDataFromRun({});
  EXPECT_FALSE(manager.hasSpatialIndex());
  EXPECT_EQ(hitActor, nullptr);
  EXPECT_TRUE(manager.indexedHits.empty());
}

} // namespace
