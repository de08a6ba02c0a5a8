#include "SimulationVTKWidget.h"

#include "ActionInitialization.h"
#include "DetectorConstruction.h"
#include "PhysicsListFactory.h"
#include "PhysicsListManager.h"
#include "RunConfiguration.h"
#include "SteppingAction.h"
#include "ThemeManager.h"

#include "G4IonBinaryCascadePhysics.hh"
#include "G4OpticalPhysics.hh"
#include "G4RadioactiveDecayPhysics.hh"
#include "G4RunManager.hh"
#include "G4Scene.hh"
#include "G4SystemOfUnits.hh"
#include "G4UImanager.hh"
#include "G4VGraphicsSystem.hh"
#include "G4VSceneHandler.hh"
#include "G4VisExecutive.hh"
#include "G4VtkViewer.hh"
#include "G4ios.hh"

#include <QColor>

#include <vtkGenericOpenGLRenderWindow.h>
#include <vtkInteractorStyleTrackballCamera.h>
#include <vtkLightKit.h>
#include <vtkNew.h>
#include <vtkRenderWindowInteractor.h>
#include <vtkRenderer.h>
#include <vtkRendererCollection.h>

#include <algorithm>
#include <exception>

namespace {

void apply(const QString& command)
{
  G4UImanager::GetUIpointer()->ApplyCommand(command.toStdString());
}

QString blackBackgroundCommand()
{
  return QStringLiteral("/vis/viewer/set/background ") + hexToRgbTriplet(QColor(Qt::black).name());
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
  m_visManager = new G4VisExecutive("warnings");
  m_visManager->Initialise();

  m_runManager = new G4RunManager;
  m_detectorConstruction = new DetectorConstruction;
  m_runManager->SetUserInitialization(m_detectorConstruction);

  std::unique_ptr<G4VModularPhysicsList> created = createPhysicsList(PhysicsListManager::instance()->type());
  const bool hasPhysics = created != nullptr;
  if (hasPhysics) {
    G4VModularPhysicsList* physics = created.release();
    m_runManager->SetUserInitialization(physics);
    const double cut = runConfiguration.productionCuts == 0.0 ? 0.7 : runConfiguration.productionCuts;
    physics->SetDefaultCutValue(cut * mm);
    physics->RegisterPhysics(new G4OpticalPhysics(0, "Optical"));
    physics->RegisterPhysics(new G4RadioactiveDecayPhysics(1));
    physics->RegisterPhysics(new G4IonBinaryCascadePhysics(0));
    m_runManager->SetUserInitialization(physics);
  }

  m_actionInitialization = new ActionInitialization(this);
  m_runManager->SetUserInitialization(m_actionInitialization);
  if (hasPhysics) {
    // A configuration restored at start may describe a geometry that cannot
    // be built: the program must still come up. The geometry is built again
    // at the run, which then reports why it cannot start.
    try {
      m_runManager->Initialize();
    } catch (const std::exception& error) {
      G4cerr << "The geometry could not be built: " << error.what() << G4endl;
    }
  } else {
    // Without a list the kernel cannot be initialised; a run reports it.
    G4cerr << "No physics list could be made for the selected type." << G4endl;
  }

  if (SteppingAction* stepping = currentSteppingAction()) {
    stepping->worldVolume = m_detectorConstruction->worldPhysical;
    stepping->scoringVolume = m_detectorConstruction->scoringVolume;
  }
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
  apply(blackBackgroundCommand());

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
