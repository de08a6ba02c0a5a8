/*
 * Turns a run's events into coloured hit clouds and trajectory lines and answers radius queries on
 * the hits. A load colours the hits, writes the cloud, fills indexedHits in the same order and
 * queues the tree build, whose result is accepted only if no newer load has begun. The rebuild
 * methods pick hits or trajectories by displayMode and announce a new actor. The deposit limits
 * have to be set before a load, the selection and display mode before a rebuild. Long loops yield
 * to the event loop, so members may be read by other handlers in the middle of the work.
 */
#include "HitManager.h"

#include "DoseColor.h"
#include "EventLoopYield.h"
#include "SettingsFile.h"
#include "ThemeManager.h"

#include <QFutureWatcher>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <vtkActor.h>
#include <vtkCellArray.h>
#include <vtkFloatArray.h>
#include <vtkIdList.h>
#include <vtkKdTreePointLocator.h>
#include <vtkPointData.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkPolyDataMapper.h>
#include <vtkProperty.h>
#include <vtkTypeInt32Array.h>
#include <vtkUnsignedCharArray.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <unordered_set>

namespace {


// Floor for deposits and for the lower end of the scale, since log10 of 0 is minus infinity. A
// minDeposit of 0 therefore starts the scale at 1e-6, whose logarithm is -6.
constexpr double smallestDeposit = 1e-6;  // MeV

// The selected colour scale is looked up at each call. Hits store the result at load time, while
// trajectories ask again at each rebuild, so a new selection reaches the lines first and the hits
// with the next load.
QColor mapColor(double t)
{
  return ThemeManager::instance()->doseColorLookup(static_cast<DoseColor::Type>(selectedDoseColor), t);
}

// The array comes back empty with room reserved. A caller either appends tuples or sets the tuple
// count itself before writing through a raw pointer. Hits use four components with alpha, lines
// three.
vtkSmartPointer<vtkUnsignedCharArray> makeColors(int components, vtkIdType tuples)
{
  auto colors = vtkSmartPointer<vtkUnsignedCharArray>::New();
  colors->SetName("colors");
  colors->SetNumberOfComponents(components);
  colors->Allocate(components * tuples, 1000);
  return colors;
}

// n vertex cells, cell k on point k.
vtkSmartPointer<vtkCellArray> makeVertexCells(vtkIdType n)
{
  auto offsets = vtkSmartPointer<vtkTypeInt32Array>::New();
  auto connectivity = vtkSmartPointer<vtkTypeInt32Array>::New();
  // Cell k covers the connectivity from offset k up to offset k + 1, hence one offset more than
  // cells. Three points give offsets 0 1 2 3 and connectivity 0 1 2. Ids are 32 bits wide, so n
  // has to fit that range.
  offsets->SetNumberOfValues(n + 1);
  connectivity->SetNumberOfValues(n);
  for (vtkIdType k = 0; k < n; ++k) {
    offsets->SetValue(k, static_cast<vtkTypeInt32>(k));
    connectivity->SetValue(k, static_cast<vtkTypeInt32>(k));
  }
  offsets->SetValue(n, static_cast<vtkTypeInt32>(n));
  auto cells = vtkSmartPointer<vtkCellArray>::New();
  cells->SetData(offsets, connectivity);
  return cells;
}

// The actor refers to the given arrays and does not copy them, so several actors can share one
// cloud and the arrays must not be changed while an actor shows them.
vtkSmartPointer<vtkActor> makeHitActor(vtkPoints* points, vtkCellArray* cells, vtkUnsignedCharArray* colors)
{
  auto data = vtkSmartPointer<vtkPolyData>::New();
  data->SetPoints(points);
  data->SetVerts(cells);
  data->GetPointData()->SetScalars(colors);
  auto mapper = vtkSmartPointer<vtkPolyDataMapper>::New();
  mapper->SetInputData(data);
  mapper->SetScalarMode(VTK_SCALAR_MODE_USE_POINT_DATA);
  // The bytes are the final colours; without this the mapper could send them through a lookup
  // table.
  mapper->SetColorModeToDirectScalars();
  mapper->ScalarVisibilityOn();
  auto actor = vtkSmartPointer<vtkActor>::New();
  actor->SetMapper(mapper);
  actor->PickableOn();
  vtkProperty* property = actor->GetProperty();
  property->SetRepresentationToPoints();
  property->SetPointSize(10);
  // With lighting off and ambient light alone, a point shows its stored colour unchanged from
  // every viewing angle.
  property->LightingOff();
  property->SetAmbient(1.0);
  property->SetDiffuse(0.0);
  property->SetSpecular(0.0);
  return actor;
}

// Segments of trajectories: every segment carries its own two points so that
// it can be coloured per point without a lookup table.
struct LineBuilder
{
  vtkSmartPointer<vtkPoints> points = vtkSmartPointer<vtkPoints>::New();
  vtkSmartPointer<vtkCellArray> lines = vtkSmartPointer<vtkCellArray>::New();
  vtkSmartPointer<vtkUnsignedCharArray> colors;
  vtkSmartPointer<vtkTypeInt32Array> offsets = vtkSmartPointer<vtkTypeInt32Array>::New();
  vtkSmartPointer<vtkTypeInt32Array> connectivity = vtkSmartPointer<vtkTypeInt32Array>::New();
  vtkIdType filled = 0;
  // Every array is sized once for the known number of segment points and
  // written in place through these: tens of thousands of segments a run.
  float* xyz = nullptr;
  unsigned char* rgbOut = nullptr;
  vtkTypeInt32* offsetOut = nullptr;
  vtkTypeInt32* idOut = nullptr;

  // pointCount has to be the sum of segmentPointCount over the trajectories to be added: add()
  // writes through raw pointers without a bounds check, and actor() hands the arrays over at their
  // full size.
  explicit LineBuilder(vtkIdType pointCount)
  {
    // Float has to be chosen before the points are sized, because the cast below yields null for
    // an array of another type.
    points->SetDataTypeToFloat();
    points->SetNumberOfPoints(pointCount);
    colors = makeColors(3, pointCount);
    colors->SetNumberOfTuples(pointCount);
    offsets->SetNumberOfValues(pointCount / 2 + 1);
    offsets->SetValue(0, 0);
    connectivity->SetNumberOfValues(pointCount);
    xyz = vtkArrayDownCast<vtkFloatArray>(points->GetData())->GetPointer(0);
    rgbOut = colors->GetPointer(0);
    offsetOut = offsets->GetPointer(0);
    idOut = connectivity->GetPointer(0);
  }

  // Appends two points for each pair of neighbouring corners. A trajectory of 3 points gives 2
  // segments and 4 points with ids 0 to 3, and the offsets become 0 2 4. Inner corners are stored
  // twice. Fewer than 2 points add nothing.
  void add(const TrajectoryRecord& trajectory, const std::array<unsigned char, 3>& rgb)
  {
    const int n = trajectory.points.size();
    const G4ThreeVector* corner = trajectory.points.constData();
    for (int k = 0; k + 1 < n; ++k) {
      for (const G4ThreeVector* point : {corner + k, corner + k + 1}) {
        float* out = xyz + 3 * filled;
        out[0] = static_cast<float>(point->x());
        out[1] = static_cast<float>(point->y());
        out[2] = static_cast<float>(point->z());
        std::copy(rgb.begin(), rgb.end(), rgbOut + 3 * filled);
        idOut[filled] = static_cast<vtkTypeInt32>(filled);
        ++filled;
      }
      // After segment j, counted from 1, filled is 2j, so this closes the segment at offset j.
      offsetOut[filled / 2] = static_cast<vtkTypeInt32>(filled);
    }
  }

  bool empty() const { return filled == 0; }

  // To be called after the last add(), when the places counted in advance are filled. The actor
  // shares the builder's arrays and keeps them alive after the builder is gone.
  vtkSmartPointer<vtkActor> actor() const
  {
    lines->SetData(offsets, connectivity);
    auto data = vtkSmartPointer<vtkPolyData>::New();
    data->SetPoints(points);
    data->SetLines(lines);
    data->GetPointData()->SetScalars(colors);
    auto mapper = vtkSmartPointer<vtkPolyDataMapper>::New();
    mapper->SetInputData(data);
    mapper->SetScalarMode(VTK_SCALAR_MODE_USE_POINT_DATA);
    mapper->ScalarVisibilityOn();
    mapper->SetColorModeToDirectScalars();
    auto result = vtkSmartPointer<vtkActor>::New();
    result->SetMapper(mapper);
    // Lines are left out of picking, so that a click on the scene reaches the hits behind them.
    result->PickableOff();
    result->GetProperty()->SetLineWidth(1.0f);
    result->GetProperty()->LightingOff();
    return result;
  }
};

vtkIdType segmentPointCount(const TrajectoryRecord& trajectory)
{
  // Five points make 4 segments and so 8 points. The test keeps an empty trajectory from counting
  // as -2.
  return trajectory.points.size() >= 2 ? 2 * (trajectory.points.size() - 1) : 0;
}

// The spatial index over a snapshot of hit positions, point k for entry k.
// The tree keeps single-precision coordinates whatever it is given, so the
// points are single precision from the start, and queries round their centre
// the same way: a hit then lies at distance 0 from itself.
vtkSmartPointer<vtkKdTreePointLocator> buildLocator(const std::vector<double>& xyz)
{
  // Three doubles make one point; an incomplete triple at the end is ignored.
  const vtkIdType n = static_cast<vtkIdType>(xyz.size() / 3);
  auto points = vtkSmartPointer<vtkPoints>::New();
  points->SetDataTypeToFloat();
  points->Allocate(n, 1000);
  for (vtkIdType k = 0; k < n; ++k)
    points->InsertNextPoint(&xyz[3 * k]);
  auto data = vtkSmartPointer<vtkPolyData>::New();
  data->SetPoints(points);
  auto locator = vtkSmartPointer<vtkKdTreePointLocator>::New();
  locator->SetDataSet(data);
  locator->BuildLocator();
  return locator;
}

} // namespace

vtkSmartPointer<vtkKdTreePointLocator> HitManager::buildSpatialIndex(const std::vector<double>& xyz)
{
  return buildLocator(xyz);
}

HitManager::HitManager(QObject* parent)
  : QObject(parent)
{
  // Registration lets the actor pointer travel as a signal argument through queued connections.
  qRegisterMetaType<vtkSmartPointer<vtkActor>>();
}

HitManager::~HitManager() = default;

// Places a deposit on the logarithmic scale from minDeposit to maxDeposit. With limits 0.001 and
// 10 the logarithms are -3 and 1, so a deposit of 0.1 lies at (-1 + 3) / 4 = 0.5. Deposits outside
// the limits end at 0 or 1.
double HitManager::depositScale(double deposit) const
{
  const double d = std::max(deposit, smallestDeposit);
  const double low = std::log10(std::max(minDeposit, smallestDeposit));
  // With nothing deposited the upper end is minus infinity, which makes the width unusable and
  // leads to the branch below.
  const double high = maxDeposit > 0.0 ? std::log10(maxDeposit) : -HUGE_VAL;
  const double width = high - low;
  // A scale without width (one hit, all deposits equal, nothing deposited)
  // puts the largest deposits at the top and everything else at the bottom.
  if (!(width > 0.0) || !std::isfinite(width))
    return (maxDeposit > 0.0 && d >= maxDeposit) ? 1.0 : 0.0;
  const double t = (std::log10(d) - low) / width;
  // Written as a negated comparison so that NaN also ends at 0.
  if (!(t > 0.0))
    return 0.0;
  return std::min(t, 1.0);
}

// Copying the list stays cheap for the hits, because QVector shares its data until one side
// writes.
void HitManager::loadDataFromRun(const std::vector<EventData>& newEvents)
{
  loadDataFromRun(std::vector<EventData>(newEvents));
}

void HitManager::loadDataFromRun(std::vector<EventData>&& newEvents)
{
  // The old index, hit list and cloud are dropped before the return for an empty run, so nothing
  // of the previous load outlives its events.
  events = std::move(newEvents);
  // Marks builds still running for earlier loads as outdated.
  ++loadGeneration;
  pointLocator = nullptr;
  indexedHits.clear();
  // The arrays are released, not emptied: an actor still on display holds its own references to
  // them.
  allEventsPoints = nullptr;
  allEventsColors = nullptr;
  allEventsCells = nullptr;
  if (events.empty())
    return;

  // Counting first lets the arrays be sized once and then filled through raw pointers that stay
  // valid.
  std::size_t total = 0;
  for (const EventData& event : events)
    total += static_cast<std::size_t>(event.hits.size());

  auto points = vtkSmartPointer<vtkPoints>::New();
  points->SetDataTypeToFloat();
  points->SetNumberOfPoints(static_cast<vtkIdType>(total));
  float* xyz = vtkArrayDownCast<vtkFloatArray>(points->GetData())->GetPointer(0);
  auto colors = makeColors(4, static_cast<vtkIdType>(total));
  colors->SetNumberOfTuples(static_cast<vtkIdType>(total));
  unsigned char* rgba = colors->GetPointer(0);
  vtkIdType k = 0;
  for (EventData& event : events) {
    // The copy still shares its hits with the run record; the recoloured
    // list is built at its exact size rather than detached with the
    // record's growth slack.
    const QVector<EventHit> shared = event.hits;
    QVector<EventHit> coloured;
    coloured.reserve(shared.size());
    for (const EventHit& source : shared) {
      coloured.append(source);
      EventHit& hit = coloured.last();
      xyz[3 * k] = static_cast<float>(hit.x);
      xyz[3 * k + 1] = static_cast<float>(hit.y);
      xyz[3 * k + 2] = static_cast<float>(hit.z);
      // The colour is fixed here from the current minDeposit and maxDeposit. Changing them later
      // does not recolour hits that are already loaded.
      hit.color = mapColor(depositScale(hit.energyDeposited));
      rgba[4 * k] = static_cast<unsigned char>(hit.color.red());
      rgba[4 * k + 1] = static_cast<unsigned char>(hit.color.green());
      rgba[4 * k + 2] = static_cast<unsigned char>(hit.color.blue());
      rgba[4 * k + 3] = static_cast<unsigned char>(hit.color.alpha());
      ++k;
      if (k % 1000 == 0)
        yieldToEventLoop();
    }
    event.hits = std::move(coloured);
  }
  // Events without a single hit leave no cloud and no index, and no actor is announced.
  if (total == 0)
    return;

  // Installed only once complete. Until then the pointer is null, and a rebuild in AllEvents mode
  // during one of the yields above draws nothing.
  allEventsPoints = points;
  allEventsColors = colors;
  allEventsCells = makeVertexCells(static_cast<vtkIdType>(total));
  emit actorShouldUpdateTo(makeHitActor(allEventsPoints, allEventsCells, allEventsColors));

  // Must walk events and hits in the same order as the loop that wrote the points, since a point's
  // number is the position in this list. With 2, 0 and 3 hits in three events, point 2 is the pair
  // (2, 0).
  indexedHits.reserve(total);
  for (std::size_t e = 0; e < events.size(); ++e) {
    for (std::size_t h = 0; h < static_cast<std::size_t>(events[e].hits.size()); ++h)
      indexedHits.emplace_back(e, h);
    if ((e + 1) % 1000 == 0)
      yieldToEventLoop();
  }
  // The cloud's points are the hits in the order of indexedHits, rounded as
  // the tree rounds them.
  startSpatialIndexBuild(std::vector<double>(xyz, xyz + 3 * total));
}

void HitManager::startSpatialIndexBuild(std::vector<double> snapshot)
{
  // The number is captured now, so that the finished build can be matched against the load that
  // started it.
  const unsigned generation = loadGeneration;
  // The watcher is the manager's child: a result that arrives after the
  // manager is gone goes nowhere. Nobody waits for the future.
  auto* watcher = new QFutureWatcher<vtkSmartPointer<vtkKdTreePointLocator>>(this);
  // Connected before the future is set, so that a build that finishes at once is not missed.
  connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, generation] {
    publishSpatialIndex(watcher->result(), generation);
    watcher->deleteLater();
  });
  // The positions move into the task, which touches no member of the manager while it runs on the
  // pool thread.
  watcher->setFuture(QtConcurrent::run(QThreadPool::globalInstance(),
                                       [points = std::move(snapshot)] { return buildLocator(points); }));
}

void HitManager::publishSpatialIndex(vtkSmartPointer<vtkKdTreePointLocator> locator, unsigned generation)
{
  // If load 6 begins while the tree of load 5 is being built, the late result carries 5 and is
  // dropped. Its point numbers would not match the new indexedHits.
  if (generation != loadGeneration)
    return;
  pointLocator = locator;
}

void HitManager::setFilteredHitMap(const std::vector<HitIndexPair>& pairs)
{
  if (&pairs == &filteredHits)
    return;
  filteredHits = pairs;
}

// Only trajectoryColor depends on the mode. The lines themselves are not rebuilt here; that takes
// a call of rebuildTrajectoryActor.
void HitManager::setDrawMode(int mode)
{
  if (mode == drawMode)
    return;
  drawMode = mode;
  emit shouldRedraw();
}

// Gathers the hits of the current mode, then copies their positions and stored colours into a new
// cloud. Only AllEvents reuses the arrays of the load.
void HitManager::rebuildHitActor()
{
  std::vector<const EventHit*> shown;
  switch (displayMode) {
  case SingleEvent:
    if (currentEventIndex >= 0 && currentEventIndex < static_cast<int>(events.size())) {
      for (const EventHit& hit : events[static_cast<std::size_t>(currentEventIndex)].hits)
        shown.push_back(&hit);
    }
    break;
  case AllEvents:
    // Every hit in load order: the cloud of the load, whose colours are the
    // hits' stored ones, serves again.
    if (allEventsPoints != nullptr) {
      emit actorShouldUpdateTo(makeHitActor(allEventsPoints, allEventsCells, allEventsColors));
      return;
    }
    break;
  case NearestNeighbors:
  case FilteredNeighbors:
  case FilteredEvent:
    shown.reserve(filteredHits.size());
    for (const HitIndexPair& pair : filteredHits) {
      // A load does not clear filteredHits, so pairs may refer to an earlier run; those out of
      // range are skipped.
      if (pair.first < events.size() && pair.second < static_cast<std::size_t>(events[pair.first].hits.size()))
        shown.push_back(&events[pair.first].hits.at(static_cast<int>(pair.second)));
    }
    break;
  default:
    break;
  }
  if (shown.empty())
    return;

  const auto n = static_cast<vtkIdType>(shown.size());
  auto points = vtkSmartPointer<vtkPoints>::New();
  points->Allocate(n, 1000);
  auto colors = makeColors(4, n);
  for (vtkIdType k = 0; k < n; ++k) {
    const EventHit& hit = *shown[static_cast<std::size_t>(k)];
    points->InsertNextPoint(hit.x, hit.y, hit.z);
    const unsigned char rgba[4] = {static_cast<unsigned char>(hit.color.red()),
                                   static_cast<unsigned char>(hit.color.green()),
                                   static_cast<unsigned char>(hit.color.blue()),
                                   static_cast<unsigned char>(hit.color.alpha())};
    colors->InsertNextTypedTuple(rgba);
    if ((k + 1) % 1000 == 0)
      yieldToEventLoop();
  }
  emit actorShouldUpdateTo(makeHitActor(points, makeVertexCells(n), colors));
}

// Works in three passes: choose the trajectories for the mode, count their segment points, then
// fill a builder of exactly that size. selectedTrajectories is replaced along with the actor.
void HitManager::rebuildTrajectoryActor()
{
  struct Chosen
  {
    const TrajectoryRecord* trajectory;
    std::int64_t position;  // in its event's trajectory list
  };
  std::vector<Chosen> chosen;
  // Takes a whole event, including trajectories too short to draw. These add no lines but still
  // enter the recorded list.
  auto takeEvent = [&chosen](const EventData& event) {
    for (int t = 0; t < event.trajectories.size(); ++t)
      chosen.push_back({&event.trajectories.at(t), t});
  };

  switch (displayMode) {
  case SingleEvent:
    if (currentEventIndex >= 0 && currentEventIndex < static_cast<int>(events.size()))
      takeEvent(events[static_cast<std::size_t>(currentEventIndex)]);
    break;
  case AllEvents:
    for (std::size_t e = 0; e < events.size(); ++e) {
      takeEvent(events[e]);
      if ((e + 1) % 1000 == 0)
        yieldToEventLoop();
    }
    break;
  case NearestNeighbors:
  case FilteredNeighbors:
  case FilteredEvent: {
    // The set names an event once however many of its hits are selected, so no trajectory is taken
    // twice, and it keeps the events in load order.
    std::set<std::size_t> eventIndices;
    std::unordered_set<int> trackIds;
    std::size_t count = 0;
    for (const HitIndexPair& pair : filteredHits) {
      if (++count % 1000 == 0)
        yieldToEventLoop();
      if (pair.first >= events.size() || pair.second >= static_cast<std::size_t>(events[pair.first].hits.size()))
        continue;
      eventIndices.insert(pair.first);
      trackIds.insert(events[pair.first].hits.at(static_cast<int>(pair.second)).trackID);
    }
    for (std::size_t e : eventIndices) {
      const EventData& event = events[e];
      for (int t = 0; t < event.trajectories.size(); ++t) {
        const TrajectoryRecord& trajectory = event.trajectories.at(t);
        if (trajectory.points.size() >= 2 && trackIds.count(trajectory.trackID) != 0)
          chosen.push_back({&trajectory, t});
      }
    }
    break;
  }
  default:
    break;
  }

  // Has to be exact, because the builder does not check its bounds.
  vtkIdType pointCount = 0;
  for (const Chosen& d : chosen)
    pointCount += segmentPointCount(*d.trajectory);

  // Collected aside and moved in at the end, so that handlers run by the yields still see the
  // previous list whole.
  std::vector<TrajectoryIndexPair> recorded;
  recorded.reserve(chosen.size());
  LineBuilder builder(pointCount);
  std::size_t count = 0;
  for (const Chosen& d : chosen) {
    // The pair holds the record's own eventID, not the event's place in events, together with the
    // place in that event's trajectory list.
    recorded.emplace_back(d.trajectory->eventID, d.position);
    if (d.trajectory->points.size() >= 2)
      builder.add(*d.trajectory, trajectoryColor(*d.trajectory));
    if (++count % 1000 == 0)
      yieldToEventLoop();
  }
  if (builder.empty()) {
    selectedTrajectories.clear();
    return;
  }
  selectedTrajectories = std::move(recorded);
  emit trajActorShouldUpdateTo(builder.actor());
}

// Searches the whole run by the ids stored in the records, not by position. With onlyTrack false
// both ids are ignored. The actor is returned to the caller: no signal is emitted and
// selectedTrajectories stays as it is.
vtkSmartPointer<vtkActor> HitManager::buildTrackHighlight(bool onlyTrack, int eventId, int trackId, bool highlight,
                                                          double opacity, float lineWidth)
{
  std::vector<const TrajectoryRecord*> chosen;
  vtkIdType pointCount = 0;
  for (const EventData& event : events) {
    for (const TrajectoryRecord& trajectory : event.trajectories) {
      if (trajectory.points.size() < 2)
        continue;
      if (onlyTrack && (trajectory.eventID != eventId || trajectory.trackID != trackId))
        continue;
      chosen.push_back(&trajectory);
      pointCount += segmentPointCount(trajectory);
    }
  }
  if (chosen.empty())
    return nullptr;
  LineBuilder builder(pointCount);
  const std::array<unsigned char, 3> bright = {255, 255, 100};
  for (const TrajectoryRecord* trajectory : chosen)
    builder.add(*trajectory, highlight ? bright : trajectoryColor(*trajectory));
  vtkSmartPointer<vtkActor> actor = builder.actor();
  // Replaces the builder's line width of 1 and full opacity for this actor alone.
  actor->GetProperty()->SetOpacity(opacity);
  actor->GetProperty()->SetLineWidth(lineWidth);
  return actor;
}

// Colours by charge sign in mode 0, particle type in mode 1, initial kinetic energy in mode 2 and
// primary or secondary origin in mode 3. Other modes give white.
std::array<unsigned char, 3> HitManager::trajectoryColor(const TrajectoryRecord& trajectory) const
{
  switch (drawMode) {
  case 0:
    if (trajectory.charge < 0)
      return {255, 0, 0};
    if (trajectory.charge == 0)
      return {0, 255, 0};
    return {0, 0, 255};
  case 1: {
    // PDG particle codes, in which an antiparticle has the negative number: std::abs gives
    // electron (11) and positron (-11) the same blue. Codes not listed become white.
    const int c = trajectory.pdgEncoding;
    if (std::abs(c) == 11)
      return {0, 0, 255};
    if (c == 22)
      return {255, 255, 0};
    if (std::abs(c) == 211)
      return {255, 0, 255};
    if (std::abs(c) == 13)
      return {0, 255, 255};
    if (c == 2112)
      return {128, 128, 128};
    if (std::abs(c) == 2212)
      return {255, 165, 0};
    return {255, 255, 255};
  }
  case 2: {
    // Linear, unlike the scale for deposits: an energy of 3 on a scale of 6 gives 0.5. Energies
    // beyond the scale take its top colour, and NaN takes the bottom one.
    const double energy = trajectory.initialKineticEnergy;
    double t;
    if (trajectoryEnergyScale > 0.0)
      t = energy / trajectoryEnergyScale;
    else
      t = energy > 0.0 ? 1.0 : 0.0;  // no scale: any energy is off the top
    if (!(t > 0.0))
      t = 0.0;
    t = std::min(t, 1.0);
    const QColor color = mapColor(t);
    return {static_cast<unsigned char>(color.red()), static_cast<unsigned char>(color.green()),
            static_cast<unsigned char>(color.blue())};
  }
  case 3:
    // Geant4 gives primary particles the parent ID 0.
    if (trajectory.parentID == 0)
      return {255, 215, 0};
    return {128, 0, 128};
  default:
    return {255, 255, 255};
  }
}

// Asks the tree for point numbers and translates them through indexedHits into event and hit
// pairs.
NeighborResult HitManager::findNeighbors(std::size_t eventIndex, std::size_t hitIndex, double radius)
{
  NeighborResult result;
  // The query keeps the index it started with, whatever is published meanwhile.
  const vtkSmartPointer<vtkKdTreePointLocator> locator = pointLocator;
  if (locator == nullptr || eventIndex >= events.size()
      || hitIndex >= static_cast<std::size_t>(events[eventIndex].hits.size()))
    return result;
  const EventHit& hit = events[eventIndex].hits.at(static_cast<int>(hitIndex));
  // Copied out before the loop, and rounded to float like the tree's points.
  const double position[3] = {static_cast<float>(hit.x), static_cast<float>(hit.y), static_cast<float>(hit.z)};
  auto ids = vtkSmartPointer<vtkIdList>::New();
  locator->FindPointsWithinRadius(radius, position, ids);
  const vtkIdType n = ids->GetNumberOfIds();
  result.neighbors.reserve(static_cast<std::size_t>(n));
  result.hits.reserve(static_cast<std::size_t>(n));
  for (vtkIdType i = 0; i < n; ++i) {
    if (i % 1000 == 0)
      yieldToEventLoop();
    const auto k = static_cast<std::size_t>(ids->GetId(i));
    // Both range checks come after the yield, because a handler run there may have started a load
    // that replaced the lists.
    if (k >= indexedHits.size())
      continue;
    const HitIndexPair pair = indexedHits[k];
    if (pair.first >= events.size() || pair.second >= static_cast<std::size_t>(events[pair.first].hits.size()))
      continue;
    // The two lists grow together, so entry i of one belongs to entry i of the other.
    result.neighbors.push_back(pair);
    result.hits.push_back(events[pair.first].hits.at(static_cast<int>(pair.second)));
  }
  return result;
}
