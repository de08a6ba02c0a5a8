#pragma once

#include "AxisModeSelector.h"
#include "HitSelection.h"
#include "RunRecord.h"
#include "RunView.h"

#include "G4ThreeVector.hh"

#include <QPointer>
#include <QString>
#include <QVTKOpenGLNativeWidget.h>
#include <vtkActor.h>
#include <vtkAxesActor.h>
#include <vtkSmartPointer.h>

#include <vector>

class ActionInitialization;
class ColorLegend;
class DetectorConstruction;
class G4RunManager;
class G4VisExecutive;
class HitManager;
class HitsInteractorStyle;
class QLabel;
class QPushButton;
class vtkOrientationMarkerWidget;
class vtkPropAssembly;
class vtkRenderWindowInteractor;
class vtkRenderer;

// The 3-D view of the simulation page. It builds the process's kernel once
// (visualisation manager, run manager, detector construction, physics list,
// user actions, the VtkQt scene handler) and keeps it for the life of the
// process; at every run start the run action has it open the kernel's VtkQt
// viewer inside this widget and adopt the viewer's renderer, and at the end
// hand over the run's events, which the hit manager turns into the hit cloud
// and trajectory lines. Over the scene float a title, the energy legend and
// six view-direction buttons; once results are loaded a click picks a hit.
class SimulationVTKWidget : public QVTKOpenGLNativeWidget, public RunView
{
  Q_OBJECT
public:
  explicit SimulationVTKWidget(QWidget* parent = nullptr);
  ~SimulationVTKWidget() override;

  void openViewer() override;
  void loadRunResults(QVector<EventData>& events) override;
  G4VViewer* currentViewer() const override { return m_currentViewer; }
  // The adopted render window while the view is shown; null otherwise.
  vtkGenericOpenGLRenderWindow* genericRenderWindow() const override;

  // The events of the last run, as the hit manager keeps them.
  const std::vector<EventData>& loadedEvents() const;
  // The record of the run whose results are loaded, without its events.
  const RunRecord& loadedRun() const { return m_loadedRun; }
  G4RunManager* runManager() const { return m_runManager; }
  DetectorConstruction* detectorConstruction() const { return m_detectorConstruction; }
  // The renderer of the kernel's viewer once adopted; null before the first run.
  vtkRenderer* viewerRenderer() const;
  vtkActor* hitActor() const { return m_hitActor; }
  vtkActor* trajectoryActor() const { return m_trajectoryActor; }
  vtkActor* trackHighlightActor() const { return m_trackHighlightActor; }
  vtkActor* contextTracksActor() const { return m_contextTracksActor; }
  vtkAxesActor* axesActor() const { return m_axesActor; }
  int highlightedTrackId() const { return m_highlightedTrackId; }
  G4ThreeVector viewDirection() const { return m_viewDirection; }
  bool titleVisible() const { return m_titleVisible; }
  bool legendVisible() const { return m_legendVisible; }
  // The six view-direction buttons: "+Z", "-Z", "+Y", "-Y", "+X", "-X".
  const QVector<QPushButton*>& viewButtons() const { return m_viewButtons; }

  void setTitle(const QString& title);
  void setTitleVisible(bool visible);
  void setLegendVisible(bool visible);
  // Looks along the direction and frames the scene; only once results are
  // loaded, otherwise the direction is not even kept.
  void setViewDirection(const G4ThreeVector& direction);
  void resetCamera(bool reposition);
  void removeAxesModels();

  // Frames asked for between these two are made once, at the last release.
  void holdRenders();
  void releaseRenders();
  struct RenderHold
  {
    explicit RenderHold(SimulationVTKWidget* view) : view(view) { view->holdRenders(); }
    ~RenderHold() { view->releaseRenders(); }
    RenderHold(const RenderHold&) = delete;
    RenderHold& operator=(const RenderHold&) = delete;
    SimulationVTKWidget* view;
  };

  // The "/vis/scene/add/axes" command for the configured detector.
  static QString sceneAxesCommand();

  QPointer<HitManager> hitManager;
  // The active filter of the hits list card, named in the overlay title.
  QString filterDescription;
  vtkSmartPointer<HitsInteractorStyle> interactorStyle;
  ColorLegend* colorLegend = nullptr;
  QLabel* titleLabel = nullptr;
  QString customTitle;
  QString autoTitle;

signals:
  void focusMovedTo(EventHit hit, int hitIndex);
  void hideHitDetailsCard();
  // The events of a run have been loaded, whoever started the run.
  void runResultsLoaded();
  // The kernel has begun a run, whoever started it.
  void runStarted();

public slots:
  void updateAppearance();
  void onEventIndexChanged(int newIndex);
  void didFocusOnHit(EventHit hit, int hitIndex);
  void didFocusOnPosition(G4ThreeVector position);
  void highlightTrajectoryFromHit(EventHit hit);
  void clearTrajectoryHighlight();
  void setFilteredHitMap(const std::vector<HitIndexPair>* filtered);
  void mouseDidRotateView();
  // A new detector construction, built from the configuration of that moment
  // at the next run.
  void reloadGeometry();
  void applyAxisMode(AxisModeSelector::AxisMode mode);

  void onHitActorUpdated(vtkSmartPointer<vtkActor> actor);
  void onTrajectoryActorUpdated(vtkSmartPointer<vtkActor> actor);
  void onRedrawRequested();

protected:
  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  void buildKernel();
  void createSceneHandler();
  void buildOverlay();
  void installOrientationAxes();
  void updateAutoTitle(int newIndex);
  void renderView();
  // Takes the last run's hits, tracks and scene meshes out of the view.
  void removeRunActors();
  vtkRenderWindowInteractor* interactorOrNull() const;

  RunRecord m_loadedRun;
  G4VViewer* m_currentViewer = nullptr;
  vtkSmartPointer<vtkGenericOpenGLRenderWindow> m_genericRenderWindow;
  G4VisExecutive* m_visManager = nullptr;
  G4RunManager* m_runManager = nullptr;
  ActionInitialization* m_actionInitialization = nullptr;
  DetectorConstruction* m_detectorConstruction = nullptr;
  vtkSmartPointer<vtkRenderer> m_viewerRenderer;
  vtkSmartPointer<vtkActor> m_hitActor;
  vtkSmartPointer<vtkActor> m_trajectoryActor;
  vtkSmartPointer<vtkAxesActor> m_axesActor;
  vtkSmartPointer<vtkPropAssembly> m_axesAssembly;
  vtkSmartPointer<vtkOrientationMarkerWidget> m_orientationMarker;
  vtkSmartPointer<vtkActor> m_contextTracksActor;
  vtkSmartPointer<vtkActor> m_trackHighlightActor;
  // The scene meshes added when a run's results were loaded.
  std::vector<vtkSmartPointer<vtkProp>> m_sceneMeshActors;
  int m_highlightedTrackId = -1;
  bool m_trackHighlighted = false;
  bool m_legendVisible = false;
  bool m_titleVisible = true;
  bool m_cameraUpdating = false;
  G4ThreeVector m_viewDirection{0.0, 0.0, 1.0};
  QVector<QPushButton*> m_viewButtons;
  int m_renderHolds = 0;
  bool m_renderPending = false;
};
