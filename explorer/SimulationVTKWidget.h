#pragma once

#include "RunRecord.h"
#include "RunView.h"

#include <QVTKOpenGLNativeWidget.h>
#include <vtkSmartPointer.h>

class ActionInitialization;
class DetectorConstruction;
class G4RunManager;
class G4VisExecutive;
class vtkRenderer;

// The 3-D view of the simulation page. It builds the process's kernel once
// (visualisation manager, run manager, detector construction, physics list,
// user actions, the VtkQt scene handler) and keeps it for the life of the
// process; at every run start the run action has it open the kernel's VtkQt
// viewer inside this widget and adopt the viewer's renderer, and at the end
// hand over the run's events.
class SimulationVTKWidget : public QVTKOpenGLNativeWidget, public RunView
{
  Q_OBJECT
public:
  explicit SimulationVTKWidget(QWidget* parent = nullptr);
  ~SimulationVTKWidget() override;

  void openViewer() override;
  void loadRunResults(QVector<EventData>& events) override;
  G4VViewer* currentViewer() const override { return m_currentViewer; }
  vtkGenericOpenGLRenderWindow* genericRenderWindow() const override;

  // The events of the last run, as handed over at its end.
  const QVector<EventData>& loadedEvents() const { return m_events; }
  G4RunManager* runManager() const { return m_runManager; }
  DetectorConstruction* detectorConstruction() const { return m_detectorConstruction; }
  // The renderer of the kernel's viewer once adopted; null before the first run.
  vtkRenderer* viewerRenderer() const;

public slots:
  // A new detector construction, built from the configuration of that moment
  // at the next run.
  void reloadGeometry();

private:
  void buildKernel();
  void createSceneHandler();

  G4VViewer* m_currentViewer = nullptr;
  vtkSmartPointer<vtkGenericOpenGLRenderWindow> m_genericRenderWindow;
  G4VisExecutive* m_visManager = nullptr;
  G4RunManager* m_runManager = nullptr;
  ActionInitialization* m_actionInitialization = nullptr;
  DetectorConstruction* m_detectorConstruction = nullptr;
  vtkSmartPointer<vtkRenderer> m_viewerRenderer;
  QVector<EventData> m_events;
};
