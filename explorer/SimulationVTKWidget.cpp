#include "SimulationVTKWidget.h"

#include "ActionInitialization.h"
#include "DetectorConstruction.h"
#include "KernelSetup.h"

#include "G4RunManager.hh"
#include "G4Scene.hh"
#include "G4UImanager.hh"
#include "G4VGraphicsSystem.hh"
#include "G4VSceneHandler.hh"
#include "G4VisExecutive.hh"
#include "G4VtkViewer.hh"

#include <vtkGenericOpenGLRenderWindow.h>
#include <vtkInteractorStyleTrackballCamera.h>
#include <vtkLightKit.h>
#include <vtkNew.h>
#include <vtkRenderWindowInteractor.h>
#include <vtkRenderer.h>
#include <vtkRendererCollection.h>

#include <algorithm>

namespace {

void apply(const QString& command)
{
  G4UImanager::GetUIpointer()->ApplyCommand(command.toStdString());
}

} // namespace

SimulationVTKWidget::SimulationVTKWidget(QWidget* parent)
  : QVTKOpenGLNativeWidget(parent)
{
  buildKernel();
}

SimulationVTKWidget::~SimulationVTKWidget()
{
  delete m_runManager;
  delete m_visManager;
}

vtkGenericOpenGLRenderWindow* SimulationVTKWidget::genericRenderWindow() const
{
  return m_genericRenderWindow;
}

vtkRenderer* SimulationVTKWidget::viewerRenderer() const
{
  return m_viewerRenderer;
}

void SimulationVTKWidget::buildKernel()
{
  const SimulationKernelObjects kernel = buildSimulationKernel(this);
  m_visManager = kernel.visManager;
  m_runManager = kernel.runManager;
  m_detectorConstruction = kernel.detectorConstruction;
  m_actionInitialization = kernel.actionInitialization;
  createSceneHandler();
}

void SimulationVTKWidget::createSceneHandler()
{
  G4VGraphicsSystem* vtkQt = nullptr;
  for (G4VGraphicsSystem* system : m_visManager->GetAvailableGraphicsSystems()) {
    if (system->GetName() == "VtkQt") {
      vtkQt = system;
      break;
    }
  }
  if (vtkQt == nullptr)
    return;
  G4VSceneHandler* handler = vtkQt->CreateSceneHandler("Scene Handler");
  if (handler == nullptr)
    return;
  m_visManager->SetCurrentSceneHandler(handler);
  apply(QStringLiteral("/vis/scene/create"));
  apply(QStringLiteral("/vis/scene/add/volume world"));
  if (G4Scene* scene = m_visManager->GetCurrentScene()) {
    scene->AddWorldIfEmpty(false);
    handler->SetScene(scene);
  }
}

void SimulationVTKWidget::reloadGeometry()
{
  m_detectorConstruction = new DetectorConstruction;
  m_runManager->SetUserInitialization(m_detectorConstruction);
  m_runManager->ReinitializeGeometry(false, true);
}

void SimulationVTKWidget::openViewer()
{
  const WId window = winId();
  if (window == 0)
    return;
  apply(QStringLiteral("/vis/open VtkQt windowID %1").arg(window));
  m_currentViewer = m_visManager->GetCurrentViewer();
  if (m_currentViewer == nullptr)
    return;
  apply(QStringLiteral("/vis/viewer/set/picking false"));
  apply(viewerBackgroundCommand());

  auto* renderWindow = vtkGenericOpenGLRenderWindow::SafeDownCast(QVTKOpenGLNativeWidget::renderWindow());
  if (renderWindow == nullptr)
    return;
  m_genericRenderWindow = renderWindow;
  if (vtkRenderWindowInteractor* interactor = renderWindow->GetInteractor()) {
    vtkNew<vtkInteractorStyleTrackballCamera> style;
    interactor->SetInteractorStyle(style);
  }
  renderWindow->SetNumberOfLayers(2);

  auto* viewer = dynamic_cast<G4VtkViewer*>(m_currentViewer);
  if (viewer == nullptr || viewer->GetRenderer() == nullptr)
    return;
  vtkRendererCollection* renderers = renderWindow->GetRenderers();
  while (renderers->GetNumberOfItems() > 0)
    renderWindow->RemoveRenderer(renderers->GetFirstRenderer());
  renderWindow->AddRenderer(viewer->GetRenderer());
  m_viewerRenderer = viewer->GetRenderer();
  renderWindow->SetDPI(std::max(1, static_cast<int>(devicePixelRatio()) * 72));
  vtkNew<vtkLightKit> lights;
  lights->SetKeyLightIntensity(1.0);
  lights->AddLightsToRenderer(m_viewerRenderer);
}

void SimulationVTKWidget::loadRunResults(QVector<EventData>& events)
{
  m_events = events;
}
