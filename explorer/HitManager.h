#pragma once

#include "HitSelection.h"
#include "RunRecord.h"

#include <QObject>

#include <vtkCellArray.h>
#include <vtkPoints.h>
#include <vtkSmartPointer.h>
#include <vtkUnsignedCharArray.h>

#include <array>
#include <cstdint>
#include <vector>

class vtkActor;
class vtkCellArray;
class vtkPoints;
class vtkUnsignedCharArray;
class vtkKdTreePointLocator;

// The explorer's copy of one run's results, and the VTK actors made from it:
// the hit cloud, coloured on a logarithmic scale of deposited energy, and the
// trajectory lines in one of four colour modes, for one event, all events or a
// selection handed over by the hit cards. Radius queries are answered from a
// k-d tree built on the thread pool after each load; until it is published
// they find nothing. The manager renders nothing and keeps no actor: the view
// receives them through the signals. GUI thread only, except the tree build,
// which works on its own snapshot.
class HitManager : public QObject
{
  Q_OBJECT
public:
  explicit HitManager(QObject* parent = nullptr);
  ~HitManager() override;

  // Takes a copy of the run's events, recolours its hits, announces the whole
  // cloud and queues the index build.
  void loadDataFromRun(const std::vector<EventData>& events);
  // The same for a list the caller gives up, which is then not copied.
  void loadDataFromRun(std::vector<EventData>&& events);
  // A copy of the selection drawn in the selection modes; draws nothing.
  void setFilteredHitMap(const std::vector<HitIndexPair>& pairs);
  // Emits shouldRedraw when the mode changes.
  void setDrawMode(int mode);
  // Build the actors of the current display mode and announce them; nothing
  // is emitted when there is nothing to draw.
  void rebuildHitActor();
  void rebuildTrajectoryActor();
  // The hits within radius (mm) of the given hit, itself included; empty
  // until the index is published or for indices outside the run.
  NeighborResult findNeighbors(std::size_t eventIndex, std::size_t hitIndex, double radius);
  // Every trajectory of the run (onlyTrack false) or only the one track of
  // one event, as a line actor; null when there is nothing to draw.
  vtkSmartPointer<vtkActor> buildTrackHighlight(bool onlyTrack, int eventId, int trackId, bool highlight,
                                                double opacity, float lineWidth);
  std::array<unsigned char, 3> trajectoryColor(const TrajectoryRecord& trajectory) const;

  // Installs a finished index if it belongs to the current load.
  void publishSpatialIndex(vtkSmartPointer<vtkKdTreePointLocator> locator, unsigned generation);
  // Whether a complete index for the current events is installed.
  bool hasSpatialIndex() const { return pointLocator != nullptr; }

  // The index over hit positions (x, y, z per hit), point k for hit k, as the
  // background build makes it.
  static vtkSmartPointer<vtkKdTreePointLocator> buildSpatialIndex(const std::vector<double>& xyz);

  // Colour parameter of a deposit on the current scale, always in [0, 1].
  double depositScale(double deposit) const;

  int currentEventIndex = 0;
  double minDeposit = 0.0;
  double maxDeposit = 0.0;
  double trajectoryEnergyScale = 0.0;
  int displayMode = AllEvents;
  std::vector<EventData> events;
  // Every hit of the run in load order: point k of the index and of the
  // all-events cloud. Refilled in place, never replaced: the picker keeps
  // its address.
  std::vector<HitIndexPair> indexedHits;
  std::vector<HitIndexPair> filteredHits;
  std::vector<TrajectoryIndexPair> selectedTrajectories;
  int drawMode = 0;

signals:
  void actorShouldUpdateTo(vtkSmartPointer<vtkActor> actor);
  void trajActorShouldUpdateTo(vtkSmartPointer<vtkActor> trajActor);
  void shouldRedraw();

private:
  // Queues the index build over the positions of indexedHits (x, y, z each).
  void startSpatialIndexBuild(std::vector<double> snapshot);

  vtkSmartPointer<vtkKdTreePointLocator> pointLocator;
  unsigned loadGeneration = 0;
  // The all-events cloud of the last load, shared by every actor drawn from it.
  vtkSmartPointer<vtkPoints> allEventsPoints;
  vtkSmartPointer<vtkUnsignedCharArray> allEventsColors;
  vtkSmartPointer<vtkCellArray> allEventsCells;
};

Q_DECLARE_METATYPE(vtkSmartPointer<vtkActor>)
