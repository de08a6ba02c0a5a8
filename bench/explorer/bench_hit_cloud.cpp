// A million hits from a run record to the hit cloud on screen, the neighbour
// index over them, one neighbour query, and the memory all of it takes.
// Needs a display for the view (xvfb-run is enough).
#include "HitManager.h"
#include "RunRecord.h"
#include "SimulationVTKWidget.h"

#include <QApplication>
#include <QElapsedTimer>

#include <vtkGenericOpenGLRenderWindow.h>
#include <vtkKdTreePointLocator.h>
#include <vtkProperty.h>

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <chrono>
#include <cmath>
#include <random>

namespace {

constexpr int eventCount = 10000;
constexpr int hitsPerEvent = 100;
constexpr long long hitCount = static_cast<long long>(eventCount) * hitsPerEvent;

// Hits strung along short tracks in a 40 mm water block, deposits spread
// over four decades, two ten-point tracks an event.
const RunRecord& millionHitRecord()
{
  static const RunRecord record = [] {
    RunRecord made;
    made.runID = currentRunKey();
    std::mt19937 random(42);
    std::normal_distribution<double> spread(0.0, 8.0);
    std::normal_distribution<double> step(0.0, 0.3);
    std::uniform_real_distribution<double> decade(-4.0, 0.0);
    made.events.resize(eventCount);
    for (int e = 0; e < eventCount; ++e) {
      EventData& event = made.events[e];
      event.eventID = e;
      event.hits.resize(hitsPerEvent);
      double x = spread(random), y = spread(random), z = spread(random);
      for (int h = 0; h < hitsPerEvent; ++h) {
        EventHit& hit = event.hits[h];
        hit.eventID = e;
        hit.trackID = 1 + h / 50;
        x += step(random);
        y += step(random);
        z += step(random);
        hit.x = x;
        hit.y = y;
        hit.z = z;
        hit.energyDeposited = std::pow(10.0, decade(random));
      }
      for (int t = 0; t < 2; ++t) {
        TrajectoryRecord track;
        track.eventID = e;
        track.trackID = t + 1;
        track.parentID = t;
        track.pdgEncoding = t == 0 ? 22 : 11;
        track.charge = t == 0 ? 0 : -1;
        track.initialKineticEnergy = 6.0 / (t + 1);
        for (int p = 0; p < 10; ++p)
          track.points.append(G4ThreeVector(x + p, y, z - 5 * p));
        event.trajectories.append(track);
      }
    }
    made.minEdep = 1e-4;
    made.maxEdep = 1.0;
    made.primaryEnergy = 6.0;
    return made;
  }();
  return record;
}

std::vector<EventData> eventsOf(const RunRecord& record)
{
  return std::vector<EventData>(record.events.begin(), record.events.end());
}

// Heap in use, mapped blocks included.
double heapBytes()
{
  const struct mallinfo2 info = mallinfo2();
  return static_cast<double>(info.uordblks + info.hblkhd);
}

bool waitForIndex(HitManager& manager)
{
  QElapsedTimer clock;
  clock.start();
  while (!manager.hasSpatialIndex() && clock.elapsed() < 120000)
    QApplication::processEvents(QEventLoop::AllEvents, 10);
  return manager.hasSpatialIndex();
}

// The page's 3-D view with the kernel's viewer adopted, as after a run start.
SimulationVTKWidget& shownView()
{
  static SimulationVTKWidget* view = [] {
    auto* made = new SimulationVTKWidget;
    made->resize(1200, 800);
    made->show();
    QApplication::processEvents();
    made->openViewer();
    return made;
  }();
  return *view;
}

// From the run record to the hit cloud, tracks, title and picking handed to
// the renderer (what the program computes), and then the first frame of it
// (what the OpenGL driver draws; under Xvfb a software rasteriser).
void BM_MillionHitsFromRecordToScreen(benchmark::State& state)
{
  const RunRecord& record = millionHitRecord();
  SimulationVTKWidget& view = shownView();
  double frameSeconds = 0;
  for (auto _ : state) {
    runRecords = {record};
    QVector<EventData> events = runRecords[0].events;
    const auto start = std::chrono::steady_clock::now();
    view.holdRenders();
    view.loadRunResults(events);
    const auto loaded = std::chrono::steady_clock::now();
    view.releaseRenders();
    view.repaint();  // the frame the release asked for, drawn now
    QApplication::processEvents();
    const auto shown = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(loaded - start).count());
    frameSeconds += std::chrono::duration<double>(shown - loaded).count();
    waitForIndex(*view.hitManager);
  }
  state.counters["hits"] = static_cast<double>(hitCount);
  state.counters["first_frame_ms"] = 1000.0 * frameSeconds / static_cast<double>(state.iterations());
  runRecords.clear();
}
BENCHMARK(BM_MillionHitsFromRecordToScreen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_KdTreeBuildOverAMillionHits(benchmark::State& state)
{
  const RunRecord& record = millionHitRecord();
  std::vector<double> xyz;
  xyz.reserve(3 * hitCount);
  for (const EventData& event : record.events)
    for (const EventHit& hit : event.hits)
      xyz.insert(xyz.end(), {hit.x, hit.y, hit.z});
  for (auto _ : state)
    benchmark::DoNotOptimize(HitManager::buildSpatialIndex(xyz));
}
BENCHMARK(BM_KdTreeBuildOverAMillionHits)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_NeighbourQueryOneMillimetre(benchmark::State& state)
{
  static HitManager* manager = [] {
    auto* made = new HitManager;
    made->minDeposit = 1e-4;
    made->maxDeposit = 1.0;
    made->loadDataFromRun(eventsOf(millionHitRecord()));
    waitForIndex(*made);
    return made;
  }();
  std::mt19937 random(3);
  std::uniform_int_distribution<int> event(0, eventCount - 1);
  std::uniform_int_distribution<int> hit(0, hitsPerEvent - 1);
  double found = 0;
  long long queries = 0;
  for (auto _ : state) {
    const NeighborResult result = manager->findNeighbors(event(random), hit(random), 1.0);
    found += static_cast<double>(result.neighbors.size());
    ++queries;
  }
  state.counters["neighbours"] = found / std::max(1LL, queries);
}
BENCHMARK(BM_NeighbourQueryOneMillimetre)->Unit(benchmark::kMicrosecond);

// Heap taken by the hit manager's copy, cloud, pair lists and published index,
// and with the view by its actors as well, per hit; the record is not counted.
void BM_MemoryPerHit(benchmark::State& state)
{
  const RunRecord& record = millionHitRecord();
  double managerBytes = 0;
  double viewBytes = 0;
  for (auto _ : state) {
    {
      const std::vector<EventData> events = eventsOf(record);
      const double before = heapBytes();
      HitManager manager;
      vtkSmartPointer<vtkActor> cloud;
      QObject::connect(&manager, &HitManager::actorShouldUpdateTo,
                       [&cloud](vtkSmartPointer<vtkActor> actor) { cloud = actor; });
      manager.minDeposit = 1e-4;
      manager.maxDeposit = 1.0;
      manager.loadDataFromRun(events);
      waitForIndex(manager);
      managerBytes = heapBytes() - before;
    }
    runRecords = {record};
    QVector<EventData> events = runRecords[0].events;
    SimulationVTKWidget& view = shownView();
    view.hitManager->loadDataFromRun({});
    view.onEventIndexChanged(-1);  // drops the actors of the last load
    const double before = heapBytes();
    view.loadRunResults(events);
    view.repaint();
    waitForIndex(*view.hitManager);
    viewBytes = heapBytes() - before;
    runRecords.clear();
  }
  state.counters["manager_bytes_per_hit"] = managerBytes / hitCount;
  state.counters["view_bytes_per_hit"] = viewBytes / hitCount;
}
BENCHMARK(BM_MemoryPerHit)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

