#pragma once

#include "HitSelection.h"
#include "RunRecord.h"

#include <QObject>
#include <QVector>

#include <vtkInteractorStyleTrackballCamera.h>
#include <vtkSmartPointer.h>

#include <vector>

class SimulationVTKWidget;
class vtkActor;
class vtkOrientationMarkerWidget;

// The mouse of the 3-D view once results are loaded: VTK's trackball camera,
// plus a pick on every left press that puts a ring marker on the hit under the
// cursor and makes it the view's focus. While the trackball rotates it
// announces the rotation and keeps the orientation axes in step.
// The lists it reads belong to the hit manager; the view rewrites them, and
// the shown-hits context, whenever the shown hits change.
class HitsInteractorStyle : public QObject, public vtkInteractorStyleTrackballCamera
{
  Q_OBJECT
public:
  static HitsInteractorStyle* New();
  vtkTypeMacro(HitsInteractorStyle, vtkInteractorStyleTrackballCamera);

  void OnMouseMove() override;
  void OnLeftButtonDown() override;
  void OnLeftButtonUp() override;

  // Focuses the view on a hit chosen elsewhere and marks it; no focus signal.
  void highlightHit(const EventHit& hit);
  void clearMarker();
  void showMarker(const double position[3]);
  void pickHitAt();
  void notifyRotation();

  // The hit that point id of the shown cloud stands for, with its index in
  // its event; false when it stands for none.
  bool hitForPoint(vtkIdType id, EventHit& hit, int& hitIndex) const;

  vtkOrientationMarkerWidget* orientationMarker = nullptr;
  vtkActor* hitActor = nullptr;
  const QVector<EventHit>* eventHits = nullptr;
  const std::vector<EventData>* events = nullptr;
  const std::vector<HitIndexPair>* indexedPairs = nullptr;
  const std::vector<HitIndexPair>* selectionPairs = nullptr;
  int shownEventId = -1;
  SimulationVTKWidget* view = nullptr;
  vtkSmartPointer<vtkActor> marker;

signals:
  void mouseRotated();

protected:
  HitsInteractorStyle() = default;
  ~HitsInteractorStyle() override = default;

private:
  HitsInteractorStyle(const HitsInteractorStyle&) = delete;
  void operator=(const HitsInteractorStyle&) = delete;
};
