/*
 * Hosts the Geant4 kernel and its VTK viewer in one Qt widget and turns a finished run into a
 * scene whose hits can be picked. The constructor builds the kernel and the overlay; openViewer
 * moves the Geant4 viewer's renderer into the widget's own render window; loadRunResults gives the
 * events to the hit manager and installs the picking style. The hit manager returns actors through
 * signals. onEventIndexChanged then keeps actors, title and the style's lists in step, while
 * renderView gathers the frames asked for during a hold into one.
 */
#include "SimulationVTKWidget.h"

#include "ActionInitialization.h"
#include "ColorLegend.h"
#include "ConfigurationNames.h"
#include "DetectorConstruction.h"
#include "EventLoopYield.h"
#include "HitManager.h"
#include "HitsInteractorStyle.h"
#include "KernelSetup.h"
#include "RunConfiguration.h"
#include "ThemeManager.h"
#include "ZTRSceneGraph.h"

#include "G4RunManager.hh"
#include "G4Scene.hh"
#include "G4UImanager.hh"
#include "G4VGraphicsSystem.hh"
#include "G4VModel.hh"
#include "G4VSceneHandler.hh"
#include "G4VisExecutive.hh"
#include "G4VtkViewer.hh"
#include "G4ios.hh"

#include <QColor>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QPushButton>
#include <QResizeEvent>
#include <QSet>
#include <QVBoxLayout>

#include <vtkAxesActor.h>
#include <vtkCamera.h>
#include <vtkCaptionActor2D.h>
#include <vtkGenericOpenGLRenderWindow.h>
#include <vtkInteractorStyleTrackballCamera.h>
#include <vtkLightKit.h>
#include <vtkNew.h>
#include <vtkOrientationMarkerWidget.h>
#include <vtkPropAssembly.h>
#include <vtkPropCollection.h>
#include <vtkProperty.h>
#include <vtkRenderWindowInteractor.h>
#include <vtkRenderer.h>
#include <vtkRendererCollection.h>
#include <vtkTextActor.h>
#include <vtkTextProperty.h>

#include <algorithm>
#include <cstdio>
#include <exception>

namespace {

// The command's result code is dropped, so a caller that depends on the outcome looks at the state
// afterwards, as openViewer does with the current viewer.
void apply(const QString& command)
{
  G4UImanager::GetUIpointer()->ApplyCommand(command.toStdString());
}

QString legendTitle()
{
  return QStringLiteral("<html>E<sub>dep</sub> (%1)</html>")
    .arg(QString::fromStdString(unitName(runConfiguration.unitScale)));
}

QString plural(const char* word, long long count)
{
  return count == 1 ? QString::fromLatin1(word) : QString::fromLatin1(word) + QLatin1Char('s');
}

// Whether OpenGL is drawn by the processor here (Mesa's llvmpipe and kin, as
// on virtual machines and remote displays). Asked once, of a context of its
// own, when the first view is made.
bool softwareRasterizer()
{
  static const bool software = [] {
    QOffscreenSurface surface;
    surface.create();
    QOpenGLContext context;
    // Without a context the renderer cannot be asked for its name. The answer is then false, as
    // for graphics hardware, and stays so for the rest of the program.
    if (!context.create() || !context.makeCurrent(&surface))
      return false;
    const auto* text = reinterpret_cast<const char*>(context.functions()->glGetString(GL_RENDERER));
    // glGetString may return null, which is read as an empty name. Lower case makes the
    // comparisons below independent of the driver's spelling.
    const QByteArray renderer = QByteArray(text != nullptr ? text : "").toLower();
    context.doneCurrent();
    return renderer.contains("llvmpipe") || renderer.contains("softpipe") || renderer.contains("swrast")
           || renderer.contains("software");
  }();
  return software;
}

void setAxisLabelFontSize(vtkAxesActor* axes, int size)
{
  for (vtkCaptionActor2D* caption :
       {axes->GetXAxisCaptionActor2D(), axes->GetYAxisCaptionActor2D(), axes->GetZAxisCaptionActor2D()}) {
    // With its default scaling a caption fits the text to its box and the font size has no effect.
    caption->GetTextActor()->SetTextScaleModeToNone();
    caption->GetCaptionTextProperty()->SetFontSize(std::max(0, size));
  }
}

} // namespace

SimulationVTKWidget::SimulationVTKWidget(QWidget* parent)
  : QVTKOpenGLNativeWidget(parent)
{
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAutoFillBackground(true);
  QPalette pal = palette();
  QColor window = ThemeManager::instance()->primary();
  window.setAlpha(255);
  pal.setBrush(QPalette::All, QPalette::Window, window);
  setPalette(pal);
  setEnableHiDPI(true);
  // The result is ignored here; the call fills the cached answer early, because the probe makes
  // another OpenGL context current.
  softwareRasterizer();

  // The order matters: buildOverlay connects to the hit manager's signals and, through
  // updateAppearance, asks the visualization manager for its viewer.
  hitManager = new HitManager(this);
  buildKernel();
  buildOverlay();
}

SimulationVTKWidget::~SimulationVTKWidget()
{
  delete m_runManager;
  delete m_visManager;
}

vtkGenericOpenGLRenderWindow* SimulationVTKWidget::genericRenderWindow() const
{
  // What the run asks of it is a frame; a hidden view draws its frame when it
  // is shown, and one drawn now would only hold the event loop.
  return isVisible() ? m_genericRenderWindow.Get() : nullptr;
}

vtkRenderer* SimulationVTKWidget::viewerRenderer() const
{
  return m_viewerRenderer;
}

const std::vector<EventData>& SimulationVTKWidget::loadedEvents() const
{
  return hitManager->events;
}

void SimulationVTKWidget::buildKernel()
{
  // The widget owns the two managers from here on and deletes them in its destructor.
  const SimulationKernelObjects kernel = buildSimulationKernel(this);
  m_visManager = kernel.visManager;
  m_runManager = kernel.runManager;
  m_detectorConstruction = kernel.detectorConstruction;
  m_actionInitialization = kernel.actionInitialization;
  createSceneHandler();
}

// Prepares a scene that holds the world volume before a viewer is opened. The graphics system is
// found by its name among those registered; when there is no VtkQt, or it makes no handler, the
// function returns and no scene is created here.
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
  // The handler existed before the scene did, so it is given the scene explicitly once the
  // commands have made it.
  if (G4Scene* scene = m_visManager->GetCurrentScene()) {
    scene->AddWorldIfEmpty(false);
    handler->SetScene(scene);
  }
}


void SimulationVTKWidget::buildOverlay()
{
  setAttribute(Qt::WA_AcceptTouchEvents);
  setAttribute(Qt::WA_MouseTracking);

  auto* layout = new QVBoxLayout(this);
  layout->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  layout->setContentsMargins(0, 15, 0, 0);

  titleLabel = new QLabel(this);
  titleLabel->setAutoFillBackground(false);
  titleLabel->setAttribute(Qt::WA_TranslucentBackground);
  titleLabel->setWordWrap(true);
  titleLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
  titleLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
  QFont titleFont = titleLabel->font();
  titleFont.setPointSize(14);
  titleLabel->setFont(titleFont);
  titleLabel->setStyleSheet(QStringLiteral(
    "color: white; padding-left: 50px; padding-right: 50px; padding-top: 10px; padding-bottom: 10px;"));
  titleLabel->setAlignment(Qt::AlignCenter);
  titleLabel->hide();
  layout->addWidget(titleLabel);

  // The legend starts hidden with an empty range; loadRunResults gives it limits, colours and a
  // title.
  colorLegend = new ColorLegend(0, false, this, 0.0, 0.0);
  colorLegend->setTitle(legendTitle());
  colorLegend->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
  colorLegend->hide();
  layout->addWidget(colorLegend);

  // Takes up the spare height, which keeps the title and legend at the top and pushes the buttons
  // to the foot.
  layout->addStretch();

  auto* buttons = new QHBoxLayout;
  buttons->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
  buttons->setSpacing(5);
  buttons->setContentsMargins(10, 10, 10, 10);
  layout->addLayout(buttons);
  // Each direction is the way the camera looks. resetCamera compares it for exact equality with
  // the same six unit vectors, so a new entry here needs a branch there.
  const struct
  {
    const char* text;
    G4ThreeVector direction;
  } directions[] = {
    {"+Z", {0, 0, 1}}, {"-Z", {0, 0, -1}}, {"+Y", {0, 1, 0}},
    {"-Y", {0, -1, 0}}, {"+X", {1, 0, 0}}, {"-X", {-1, 0, 0}},
  };
  for (const auto& entry : directions) {
    auto* button = new QPushButton(QString::fromLatin1(entry.text), this);
    button->setMinimumSize(25, 20);
    // The table ends with this function, so the lambda captures a copy of the direction rather
    // than a reference to the entry.
    const G4ThreeVector direction = entry.direction;
    connect(button, &QPushButton::clicked, this, [this, direction] { setViewDirection(direction); });
    buttons->addWidget(button);
    m_viewButtons.append(button);
  }

  connect(ThemeManager::instance(), &ThemeManager::themeChanged, this, &SimulationVTKWidget::updateAppearance);
  connect(hitManager, &HitManager::actorShouldUpdateTo, this, &SimulationVTKWidget::onHitActorUpdated);
  connect(hitManager, &HitManager::trajActorShouldUpdateTo, this, &SimulationVTKWidget::onTrajectoryActorUpdated);
  connect(hitManager, &HitManager::shouldRedraw, this, &SimulationVTKWidget::onRedrawRequested);
  updateAppearance();
}

void SimulationVTKWidget::updateAppearance()
{
  // A theme changed before the page was first shown finds no viewer yet;
  // the viewer takes the background when it opens.
  if (m_visManager != nullptr && m_visManager->GetCurrentViewer() != nullptr) {
    apply(QStringLiteral("/vis/viewer/select viewer-0"));
    apply(viewerBackgroundCommand());
  }
  QColor primary = ThemeManager::instance()->primary();
  // An alpha of 140 out of 255 lets the scene show through the buttons. It survives only in the
  // HexArgb form of the name; HexRgb drops it.
  primary.setAlpha(140);
  QColor secondary = ThemeManager::instance()->secondary();
  secondary.setAlpha(255);
  setStyleSheet(QStringLiteral("QPushButton { background-color: %1; color: %2; border: 1px solid %2; "
                               "border-radius: 2px; }")
                  .arg(primary.name(QColor::HexArgb), secondary.name(QColor::HexRgb)));
}

void SimulationVTKWidget::reloadGeometry()
{
  // ReinitializeGeometry only marks the geometry as out of date, and the new detector is
  // constructed at the next initialization. The first argument, false, leaves the existing solids
  // and volumes in their stores.
  m_detectorConstruction = new DetectorConstruction;
  m_runManager->SetUserInitialization(m_detectorConstruction);
  m_runManager->ReinitializeGeometry(false, true);
}

void SimulationVTKWidget::openViewer()
{
  emit runStarted();
  // The native window the view is drawn in, which is the top-level's: a
  // view made native of its own shows its frames only now and then, since
  // its window is composed apart from the rest (it stayed the page's
  // background after a run until it was clicked, or for good).
  const WId window = this->window()->winId();
  if (window == 0)
    return;
  apply(QStringLiteral("/vis/open VtkQt windowID %1").arg(window));
  // The open command returns no viewer, so success is judged by whether the manager now has a
  // current one.
  m_currentViewer = m_visManager->GetCurrentViewer();
  if (m_currentViewer == nullptr)
    return;
  apply(QStringLiteral("/vis/viewer/set/picking false"));
  apply(viewerBackgroundCommand());

  auto* renderWindow = vtkGenericOpenGLRenderWindow::SafeDownCast(QVTKOpenGLNativeWidget::renderWindow());
  if (renderWindow == nullptr)
    return;
  m_genericRenderWindow = renderWindow;
  // Anti-aliasing multiplies the cost of every frame by its sample count when
  // the processor draws it: a frame of a run's hits and tracks took a quarter
  // of a second. Graphics hardware keeps it.
  if (softwareRasterizer())
    renderWindow->SetMultiSamples(0);
  if (vtkRenderWindowInteractor* interactor = renderWindow->GetInteractor()) {
    // A plain trackball serves while the run goes on, so a click does not pick hits.
    // loadRunResults replaces it with the picking style.
    vtkNew<vtkInteractorStyleTrackballCamera> style;
    interactor->SetInteractorStyle(style);
  }
  // The scene is drawn in layer 0; the orientation axes use a renderer in the layer above it.
  renderWindow->SetNumberOfLayers(2);

  auto* viewer = dynamic_cast<G4VtkViewer*>(m_currentViewer);
  if (viewer == nullptr || viewer->GetRenderer() == nullptr)
    return;
  // The viewer's renderer must be the first in the window, because didFocusOnPosition takes the
  // first one. The loop removes the head of the shrinking list until none is left, and that
  // includes the renderer of the axes.
  vtkRendererCollection* renderers = renderWindow->GetRenderers();
  while (renderers->GetNumberOfItems() > 0)
    renderWindow->RemoveRenderer(renderers->GetFirstRenderer());
  renderWindow->AddRenderer(viewer->GetRenderer());
  m_viewerRenderer = viewer->GetRenderer();
  // The text scale follows the screen: a ratio of 1 gives 72 DPI, where a point is one pixel, and
  // a ratio of 2 gives 144.
  renderWindow->SetDPI(std::max(1, static_cast<int>(devicePixelRatio()) * 72));
  // The kit ends with this function, but its lights stay, since the renderer holds references to
  // them.
  vtkNew<vtkLightKit> lights;
  lights->SetKeyLightIntensity(1.0);
  lights->AddLightsToRenderer(m_viewerRenderer);
  // Until this run's results are loaded the view shows the scene's volumes:
  // the last run's hits are not this run's, and every frame of the run
  // would draw them again.
  removeRunActors();
}

void SimulationVTKWidget::loadRunResults(QVector<EventData>& runEvents)
{
  // Copied first: the list may live in the results store, which the record
  // look-up below can reallocate.
  std::vector<EventData> events(runEvents.begin(), runEvents.end());
  // The steps below ask for several frames; they are put off until this object goes out of scope
  // at the function's end.
  const RenderHold hold(this);
  const RunRecord& record = findOrCreateRunRecord(currentRunKey());
  // What the titles say of the run; its events live in the hit manager.
  m_loadedRun = record;
  m_loadedRun.events.clear();
  const double smallest = record.minEdep;
  const double largest = record.maxEdep;
  const double primaryEnergy = record.primaryEnergy;

  // The hit manager gets a small positive lower limit when the smallest deposit is zero, while the
  // legend below shows the figure as it was recorded.
  hitManager->minDeposit = smallest > 0.0 ? smallest : 1e-6;
  hitManager->maxDeposit = largest;
  // The factor is the number of MeV in one display unit, so dividing converts to that unit: with a
  // factor of 0.001, a deposit of 0.05 MeV reads 50.
  const double f = unitScaleToMeV(runConfiguration.unitScale);
  colorLegend->setRange(smallest / f, largest / f);
  colorLegend->setTitle(legendTitle());
  colorLegend->setColors(ThemeManager::instance()->currentDoseColorTable());
  if (m_legendVisible)
    colorLegend->show();

  hitManager->trajectoryEnergyScale = f * primaryEnergy;
  hitManager->loadDataFromRun(std::move(events));

  if (m_viewerRenderer != nullptr) {
    // Kept, so that the next run replaces them rather than piling up copies.
    vtkPropCollection* props = m_viewerRenderer->GetViewProps();
    // addObjectActors does not say how many actors it adds, so they are found by position. With 4
    // props before and 7 after, those at 4, 5 and 6 are kept for removeRunActors. The collection
    // is the renderer's live list, not a copy.
    const int before = props->GetNumberOfItems();
    ZTRSceneGraph& scene = ZTRSceneGraph::instance();
    if (vtkSmartPointer<vtkActor> detector = scene.makeDetectorActor())
      m_viewerRenderer->AddActor(detector);
    scene.addObjectActors(m_viewerRenderer);
    for (int i = before; i < props->GetNumberOfItems(); ++i)
      m_sceneMeshActors.emplace_back(vtkProp::SafeDownCast(props->GetItemAsObject(i)));
  }

  // New hands over an object with one reference, which Take adopts without adding another. Each
  // load makes a new style, so its signal, lists and renderer must all be set again.
  interactorStyle = vtkSmartPointer<HitsInteractorStyle>::Take(HitsInteractorStyle::New());
  connect(interactorStyle.Get(), &HitsInteractorStyle::mouseRotated, this, &SimulationVTKWidget::mouseDidRotateView);
  interactorStyle->events = &hitManager->events;
  interactorStyle->view = this;
  // This may still be the last run's actor; onEventIndexChanged below passes on the new one.
  interactorStyle->hitActor = m_hitActor;
  // The style would otherwise have no renderer until the first mouse press, and showMarker does
  // nothing without one.
  if (m_viewerRenderer != nullptr)
    interactorStyle->SetCurrentRenderer(m_viewerRenderer);

  vtkRenderWindowInteractor* interactor = interactorOrNull();
  if (interactor != nullptr) {
    interactor->SetDesiredUpdateRate(60);
    interactor->SetStillUpdateRate(60);
    interactor->SetInteractorStyle(interactorStyle);
  }
  // Needs the style made above, because it ends by giving it the marker widget.
  installOrientationAxes();

  // An index of -1 stands for no single event. This builds the actors first, so that the camera
  // set next is fitted to bounds that contain them.
  onEventIndexChanged(-1);
  setViewDirection(m_viewDirection);
  // The run's end shows its frame from here, whatever the steps above drew.
  if (m_genericRenderWindow != nullptr)
    renderView();
  emit runResultsLoaded();
}

// Usable before openViewer has run, too: it then falls back to the window the base widget made.
// The result is null when there is no window or the window has no interactor.
vtkRenderWindowInteractor* SimulationVTKWidget::interactorOrNull() const
{
  vtkRenderWindow* window = m_genericRenderWindow != nullptr ? m_genericRenderWindow.Get() : nullptr;
  if (window == nullptr)
    window = const_cast<SimulationVTKWidget*>(this)->QVTKOpenGLNativeWidget::renderWindow();
  return window != nullptr ? window->GetInteractor() : nullptr;
}

void SimulationVTKWidget::installOrientationAxes()
{
  vtkRenderWindowInteractor* interactor = interactorOrNull();
  // The axes of the last run serve again, shown as new ones would be: made
  // anew, their geometry and labels were built and uploaded again at every
  // run's end. The viewer's adoption took their renderer off the window, so
  // the widget is switched off and on to put it back.
  const bool reuse = m_orientationMarker != nullptr && m_orientationMarker->GetInteractor() == interactor;
  if (reuse) {
    m_axesActor->SetVisibility(true);
  } else {
    // On this path the widget is missing or tied to another interactor. An old one is switched off
    // before its pointer is replaced, so it lets go of its window.
    if (m_orientationMarker != nullptr)
      m_orientationMarker->SetEnabled(0);
    m_axesActor = vtkSmartPointer<vtkAxesActor>::New();
    m_axesActor->SetNormalizedLabelPosition(0.7, 0.7, 0.7);
    m_axesActor->SetShaftTypeToCylinder();
    setAxisLabelFontSize(m_axesActor, 4);
    m_axesAssembly = vtkSmartPointer<vtkPropAssembly>::New();
    m_axesAssembly->AddPart(m_axesActor);
    m_orientationMarker = vtkSmartPointer<vtkOrientationMarkerWidget>::New();
  }
  if (interactor != nullptr) {
    // Each of these renders at once; the frame of the load follows them.
    const bool rendering = interactor->GetEnableRender();
    interactor->EnableRenderOff();
    if (reuse) {
      // Every run's viewer brings a renderer of its own, whose camera the
      // axes follow.
      m_orientationMarker->SetEnabled(0);
      m_orientationMarker->SetCurrentRenderer(m_viewerRenderer);
    } else {
      m_orientationMarker->SetInteractor(interactor);
      m_orientationMarker->SetOrientationMarker(m_axesAssembly);
    }
    // The widget can be switched on only when it has an interactor and a marker, which were set
    // just above or kept from the last run.
    m_orientationMarker->SetEnabled(1);
    m_orientationMarker->InteractiveOff();
    // The limits are fractions of the window, which puts the axes in its lower left corner.
    m_orientationMarker->SetViewport(0.01, -0.01, 0.15, 0.15);
    m_orientationMarker->SetZoom(1.6);
    interactor->SetEnableRender(rendering);
  }
  interactorStyle->orientationMarker = m_orientationMarker;
}

// Takes everything a loaded run added out of the renderer. The four actor pointers stay set, and
// onEventIndexChanged and clearTrajectoryHighlight replace or drop them later; the mesh list is
// emptied because the next load fills it from the start.
void SimulationVTKWidget::removeRunActors()
{
  if (m_viewerRenderer == nullptr)
    return;
  for (vtkActor* actor : {m_hitActor.Get(), m_trajectoryActor.Get(), m_contextTracksActor.Get(),
                          m_trackHighlightActor.Get()}) {
    if (actor != nullptr)
      m_viewerRenderer->RemoveActor(actor);
  }
  for (const vtkSmartPointer<vtkProp>& prop : m_sceneMeshActors)
    m_viewerRenderer->RemoveViewProp(prop);
  m_sceneMeshActors.clear();
}

// Does not take off the actor it replaces. onEventIndexChanged removes the old one before it asks
// for a rebuild; without that both clouds would be drawn.
void SimulationVTKWidget::onHitActorUpdated(vtkSmartPointer<vtkActor> actor)
{
  m_hitActor = actor;
  if (m_viewerRenderer != nullptr)
    m_viewerRenderer->AddActor(actor);
}

void SimulationVTKWidget::onTrajectoryActorUpdated(vtkSmartPointer<vtkActor> actor)
{
  m_trajectoryActor = actor;
  if (m_viewerRenderer != nullptr) {
    m_viewerRenderer->AddActor(actor);
    m_viewerRenderer->Modified();
  }
  if (m_genericRenderWindow != nullptr)
    renderView();
}

// Rebuilds only the trajectories; the hit cloud stays as it is. The old actor is removed first
// because the slot that receives the new one only adds.
void SimulationVTKWidget::onRedrawRequested()
{
  if (m_viewerRenderer != nullptr && m_trajectoryActor != nullptr) {
    m_viewerRenderer->RemoveActor(m_trajectoryActor);
    m_trajectoryActor = nullptr;
  }
  hitManager->rebuildTrajectoryActor();
  if (m_viewerRenderer != nullptr)
    m_viewerRenderer->Modified();
  renderView();
}

void SimulationVTKWidget::holdRenders()
{
  ++m_renderHolds;
}

void SimulationVTKWidget::releaseRenders()
{
  // Holds nest: with two in force the first release counts down to 1 and returns, and the second
  // reaches 0 and draws, provided a frame was asked for meanwhile.
  if (--m_renderHolds > 0 || !m_renderPending)
    return;
  m_renderPending = false;
  // A paint of the widget only shows the frame drawn last, so a shown view
  // draws the new one now (a run typed in the terminal ends with the view in
  // sight); a hidden one draws it when it is shown again.
  if (m_genericRenderWindow != nullptr && !isVisible())
    return;
  renderView();
}

void SimulationVTKWidget::renderView()
{
  // Inside one change of the shown hits every step asks for a frame; a frame
  // of a million points is slow, so they make one at the end.
  if (m_renderHolds > 0) {
    m_renderPending = true;
    return;
  }
  if (m_genericRenderWindow != nullptr)
    m_genericRenderWindow->Render();
  else if (vtkRenderWindow* window = QVTKOpenGLNativeWidget::renderWindow())
    window->Render();
}

// Rebuilds what is shown for a new event index, for the current display mode. It also serves when
// the index stays the same but the mode or filter has changed. The old actors go first, then the
// hit manager delivers new ones through the slots above, and the title, the style's lists and the
// camera follow.
void SimulationVTKWidget::onEventIndexChanged(int newIndex)
{
  const RenderHold hold(this);
  // The ring belongs to a hit of the event shown before, so it goes when the index changes. In the
  // NearestNeighbors mode it stays.
  if (hitManager->displayMode != NearestNeighbors && newIndex != hitManager->currentEventIndex
      && interactorStyle != nullptr)
    interactorStyle->clearMarker();
  hitManager->currentEventIndex = newIndex;
  clearTrajectoryHighlight();
  emit hideHitDetailsCard();

  // The pointer is cleared before the rebuild, so when the hit manager delivers no actor, no old
  // tracks stay in view.
  if (m_trajectoryActor != nullptr && m_viewerRenderer != nullptr) {
    m_viewerRenderer->RemoveActor(m_trajectoryActor);
    m_trajectoryActor = nullptr;
  }
  hitManager->rebuildTrajectoryActor();
  if (m_hitActor != nullptr && m_viewerRenderer != nullptr) {
    m_viewerRenderer->RemoveActor(m_hitActor);
    m_hitActor = nullptr;
  }
  hitManager->rebuildHitActor();

  // Before the first results are loaded there is no style to bring up to date, so only the camera
  // is refreshed.
  if (interactorStyle == nullptr) {
    resetCamera(false);
    return;
  }
  // Picks are restricted to this actor, so the style has to learn of the new one.
  if (m_hitActor != nullptr)
    interactorStyle->hitActor = m_hitActor;
  // Must run even when a custom title hides its text, because it also points the style at the
  // lists that match the new cloud.
  updateAutoTitle(newIndex);
  titleLabel->setText(customTitle.isEmpty() ? autoTitle : customTitle);
  resetCamera(false);
}

// Does two jobs at once: it words the automatic title and sets the style's list pointers. Each
// branch sets all of them, nulls included, so hitForPoint cannot read a list left over from
// another mode. When no branch applies, as for SingleEvent with an index out of range, the title
// and lists stay as they were.
void SimulationVTKWidget::updateAutoTitle(int newIndex)
{
  HitManager& manager = *hitManager;
  HitsInteractorStyle& style = *interactorStyle;
  const int mode = manager.displayMode;
  // The run the view shows, as it was made; the forms may say otherwise now.
  const RunConfiguration& run = m_loadedRun.configuration.value_or(runConfiguration);
  const QString particle = m_loadedRun.configuration ? m_loadedRun.particleName
                                                     : QString::fromStdString(particleDisplayName(run.particleType));
  if (mode == SingleEvent && newIndex >= 0 && newIndex < static_cast<int>(manager.events.size())) {
    const EventData& event = manager.events[static_cast<std::size_t>(newIndex)];
    autoTitle = QStringLiteral("Event %1: %2 %3 %4 in %5 Detector - %6 %7 (%8)")
                  .arg(newIndex)
                  .arg(run.gunEnergy)
                  .arg(QString::fromStdString(unitName(run.unitScale)))
                  .arg(particle)
                  .arg(QString::fromStdString(materialDisplayName(run.detectorMaterialType)))
                  .arg(event.hits.size())
                  .arg(plural("Hit", event.hits.size()))
                  .arg(QString::fromStdString(physicsListName(run.physicsListType)));
    // Points into the hit manager's own event list and holds only until that list is replaced.
    style.eventHits = &event.hits;
    style.events = nullptr;
    style.indexedPairs = nullptr;
    style.selectionPairs = nullptr;
    // An id of zero or more makes pickHitAt give up at once when this event has no hits.
    style.shownEventId = event.eventID;
  } else if (mode == AllEvents) {
    long long hits = 0;
    for (const EventData& event : manager.events)
      hits += event.hits.size();
    // A recorded run counts the events it finished, which after a stop are fewer than the number
    // configured.
    const int eventCount = m_loadedRun.configuration ? m_loadedRun.eventsDone : run.eventCount;
    autoTitle = QStringLiteral("All Events: %1 %2 %3 - %4 %5")
                  .arg(eventCount)
                  .arg(particle)
                  .arg(plural("Event", eventCount))
                  .arg(QLocale::system().toString(hits))
                  .arg(plural("Hit", hits));
    if (m_loadedRun.stopped)
      autoTitle += QStringLiteral(" (run stopped after %1 of %2 events)").arg(m_loadedRun.eventsDone).arg(run.eventCount);
    style.eventHits = nullptr;
    style.events = &manager.events;
    style.indexedPairs = &manager.indexedHits;
    style.selectionPairs = nullptr;
    style.shownEventId = -1;
  } else if (mode == NearestNeighbors || mode == FilteredNeighbors || mode == FilteredEvent) {
    QString prefix;
    if (mode == NearestNeighbors)
      prefix = QStringLiteral("Nearest Neighbors");
    else if (mode == FilteredNeighbors)
      prefix = QStringLiteral("Nearest Neighbors filtered by ") + filterDescription;
    else
      prefix = QStringLiteral("Event %1 filtered by ").arg(newIndex) + filterDescription;
    // Several pairs can name the same event: (3, 0), (3, 5) and (7, 1) make 2 events and 3 hits.
    QSet<std::size_t> distinctEvents;
    std::size_t count = 0;
    for (const HitIndexPair& pair : manager.filteredHits) {
      distinctEvents.insert(pair.first);
      // The list can be long, so the event loop gets a turn at the first pair and at every
      // thousandth after it.
      if (count++ % 1000 == 0)
        yieldToEventLoop();
    }
    const long long pairs = static_cast<long long>(manager.filteredHits.size());
    autoTitle = QStringLiteral("%1  ━  %2 %3, %4 %5")
                  .arg(prefix)
                  .arg(distinctEvents.size())
                  .arg(plural("Event", distinctEvents.size()))
                  .arg(QLocale::system().toString(pairs))
                  .arg(plural("Hit", pairs));
    style.eventHits = nullptr;
    style.events = &manager.events;
    style.indexedPairs = nullptr;
    style.selectionPairs = &manager.filteredHits;
    // Negative like the -1 of AllEvents, so pickHitAt skips its test for an empty single event.
    style.shownEventId = -2;
  }
}

// An empty title brings the automatic one back.
void SimulationVTKWidget::setTitle(const QString& title)
{
  customTitle = title;
  titleLabel->setText(title.isEmpty() ? autoTitle : title);
}

void SimulationVTKWidget::setTitleVisible(bool visible)
{
  m_titleVisible = visible;
  titleLabel->setVisible(visible);
}

void SimulationVTKWidget::setLegendVisible(bool visible)
{
  // Remembered as well as applied, because loadRunResults shows the legend again only when this is
  // set.
  m_legendVisible = visible;
  colorLegend->setVisible(visible);
}

// Before results are loaded the call is ignored, and the direction is not stored for later either.
void SimulationVTKWidget::setViewDirection(const G4ThreeVector& direction)
{
  if (interactorStyle == nullptr || m_viewerRenderer == nullptr)
    return;
  m_viewDirection = direction;
  resetCamera(true);
}

// With reposition the camera is placed along the stored direction and fitted to the whole scene;
// without it the pose stays, and only the clipping range is refreshed. The flag m_cameraUpdating
// turns away a call that arrives while one is still under way.
void SimulationVTKWidget::resetCamera(bool reposition)
{
  if (m_cameraUpdating || m_viewerRenderer == nullptr)
    return;
  m_cameraUpdating = true;
  vtkCamera* camera = m_viewerRenderer->GetActiveCamera();
  double focal[3];
  camera->GetFocalPoint(focal);
  double bounds[6];
  m_viewerRenderer->ComputeVisiblePropBounds(bounds);
  // VTK reports a minimum above the maximum when nothing is visible, and the distance then stays
  // at 10. Otherwise it is half the longest side: sides of 10, 20 and 40 give 20.
  double extent = 10.0;
  if (!(bounds[1] < bounds[0]))
    extent = 0.5 * std::max({bounds[1] - bounds[0], bounds[3] - bounds[2], bounds[5] - bounds[4]});

  if (reposition) {
    camera->SetFocalPoint(focal);
    // The camera stands on the side opposite to the way it looks. For +Z with the focus at the
    // origin and an extent of 20, it is placed at z = -20.
    const G4ThreeVector& d = m_viewDirection;
    const G4ThreeVector f(focal[0], focal[1], focal[2]);
    G4ThreeVector position = f;
    G4ThreeVector up(0, 1, 0);
    if (d == G4ThreeVector(0, 0, -1)) {
      position = f + G4ThreeVector(0, 0, extent);
    } else if (d == G4ThreeVector(0, 0, 1)) {
      position = f - G4ThreeVector(0, 0, extent);
    } else if (d == G4ThreeVector(1, 0, 0)) {
      position = f - G4ThreeVector(extent, 0, 0);
    } else if (d == G4ThreeVector(-1, 0, 0)) {
      position = f + G4ThreeVector(extent, 0, 0);
    } else if (d == G4ThreeVector(0, -1, 0)) {
      position = f + G4ThreeVector(0, extent, 0);
      // Looking along Y, the usual up vector would be parallel to the line of sight, so the Z axis
      // takes its place.
      up = G4ThreeVector(0, 0, -1);
    } else if (d == G4ThreeVector(0, 1, 0)) {
      position = f - G4ThreeVector(0, extent, 0);
      up = G4ThreeVector(0, 0, 1);
    }
    camera->SetPosition(position.x(), position.y(), position.z());
    camera->SetViewUp(up.x(), up.y(), up.z());
    // Fits the visible props by moving the camera along its line of sight and focusing on their
    // centre. The distance chosen above therefore settles only the direction.
    m_viewerRenderer->ResetCamera();
  } else {
    didFocusOnPosition(G4ThreeVector(focal[0], focal[1], focal[2]));
  }
  // The clipping planes depend on the camera's pose, so they are set after the move; planes from
  // the old pose could cut off parts of the scene.
  m_viewerRenderer->ResetCameraClippingRange();
  m_viewerRenderer->SetNearClippingPlaneTolerance(1e-5);
  m_cameraUpdating = false;
  renderView();
}

// The trackball has already moved the camera, so only the clipping range and the frame are brought
// up to date.
void SimulationVTKWidget::mouseDidRotateView()
{
  resetCamera(false);
}

// Moves the focal point alone: the camera keeps its place and turns towards the position. No frame
// is drawn here; that is left to the caller.
void SimulationVTKWidget::didFocusOnPosition(G4ThreeVector position)
{
  vtkRenderWindow* window = m_genericRenderWindow != nullptr ? m_genericRenderWindow.Get()
                                                              : QVTKOpenGLNativeWidget::renderWindow();
  if (window == nullptr)
    return;
  vtkRenderer* renderer = window->GetRenderers()->GetFirstRenderer();
  if (renderer == nullptr)
    return;
  renderer->GetActiveCamera()->SetFocalPoint(position.x(), position.y(), position.z());
}

// The signal comes last, when the old highlight is gone and the focus has moved.
void SimulationVTKWidget::didFocusOnHit(EventHit hit, int hitIndex)
{
  clearTrajectoryHighlight();
  didFocusOnPosition(G4ThreeVector(hit.x, hit.y, hit.z));
  emit focusMovedTo(hit, hitIndex);
}

void SimulationVTKWidget::highlightTrajectoryFromHit(EventHit hit)
{
  clearTrajectoryHighlight();
  const TrajectoryRecord* track = nullptr;
  for (const EventData& event : hitManager->events) {
    // The event is matched by its eventID rather than by its position in the list, and a track
    // number is looked up only within that event, since numbers repeat between events.
    if (event.eventID != hit.eventID)
      continue;
    for (const TrajectoryRecord& trajectory : event.trajectories) {
      if (trajectory.trackID == hit.trackID) {
        track = &trajectory;
        break;
      }
    }
    if (track != nullptr)
      break;
  }
  // A line needs two points. An earlier highlight has been cleared by now, so a hit without a
  // usable track leaves the normal view.
  if (track == nullptr || track->points.size() < 2)
    return;

  m_highlightedTrackId = track->trackID;
  m_trackHighlighted = true;
  if (m_trajectoryActor != nullptr) {
    // The ordinary tracks are faded rather than removed, so clearTrajectoryHighlight can bring
    // them back by restoring opacity and width without a rebuild.
    m_trajectoryActor->GetProperty()->SetOpacity(0.15);
    m_trajectoryActor->GetProperty()->SetLineWidth(0.5f);
  }
  m_contextTracksActor = hitManager->buildTrackHighlight(false, 0, -1, false, 0.25, 1.0f);
  m_trackHighlightActor = hitManager->buildTrackHighlight(true, hit.eventID, hit.trackID, true, 1.0, 5.0f);
  if (m_viewerRenderer != nullptr) {
    if (m_contextTracksActor != nullptr)
      m_viewerRenderer->AddActor(m_contextTracksActor);
    if (m_trackHighlightActor != nullptr)
      m_viewerRenderer->AddActor(m_trackHighlightActor);
  }
  // The focus goes to the plain mean of the track's points: z values of 0, 10 and 20 give 10.
  // Where points lie close together they draw the mean towards them.
  G4ThreeVector mean;
  for (const G4ThreeVector& point : track->points)
    mean += point;
  mean /= track->points.size();
  didFocusOnPosition(mean);
  renderView();
}

void SimulationVTKWidget::clearTrajectoryHighlight()
{
  // This is called on every change of event and every focused hit, so without a highlight it must
  // not cost a frame.
  if (!m_trackHighlighted)
    return;
  if (m_viewerRenderer != nullptr) {
    m_viewerRenderer->RemoveActor(m_contextTracksActor);
    m_viewerRenderer->RemoveActor(m_trackHighlightActor);
    m_contextTracksActor = nullptr;
    m_trackHighlightActor = nullptr;
  }
  if (m_trajectoryActor != nullptr) {
    // These are the values highlightTrajectoryFromHit lowered; a change to the normal look of the
    // tracks has to be made here too.
    m_trajectoryActor->GetProperty()->SetOpacity(1.0);
    m_trajectoryActor->GetProperty()->SetLineWidth(1.0f);
  }
  m_highlightedTrackId = -1;
  m_trackHighlighted = false;
  renderView();
}

// The style is pointed at the hit manager's list and not at the caller's, which need not outlive
// this call. A null list changes nothing, and the cloud itself is not rebuilt here.
void SimulationVTKWidget::setFilteredHitMap(const std::vector<HitIndexPair>* filtered)
{
  if (filtered == nullptr)
    return;
  hitManager->setFilteredHitMap(*filtered);
  if (interactorStyle != nullptr)
    interactorStyle->selectionPairs = &hitManager->filteredHits;
}

QString SimulationVTKWidget::sceneAxesCommand()
{
  const G4ThreeVector& p = runConfiguration.detectorPosition;
  const G4ThreeVector& s = runConfiguration.detectorSize;
  char numbers[256];
  // The axes are as long as the mean of the detector's three sides: 10, 20 and 30 give 20 mm.
  // Geant4's internal length unit is the millimetre, so the values need no conversion.
  std::snprintf(numbers, sizeof numbers, "%f %f %f %f", p.x(), p.y(), p.z(), (s.x() + s.y() + s.z()) / 3.0);
  return QStringLiteral("/vis/scene/add/axes ") + QString::fromLatin1(numbers) + QStringLiteral(" mm");
}

// Two separate sets of axes are involved: the VTK actor in the corner, which is only shown or
// hidden, and a Geant4 model in the scene, which is added or removed by command. The corner actor
// does not exist until results have been loaded.
void SimulationVTKWidget::applyAxisMode(AxisModeSelector::AxisMode mode)
{
  switch (mode) {
  case AxisModeSelector::InCorner:
    if (m_axesActor != nullptr)
      m_axesActor->SetVisibility(true);
    removeAxesModels();
    break;
  case AxisModeSelector::InScene:
    if (m_axesActor != nullptr)
      m_axesActor->SetVisibility(false);
    apply(sceneAxesCommand());
    break;
  case AxisModeSelector::Hidden:
    if (m_axesActor != nullptr)
      m_axesActor->SetVisibility(false);
    removeAxesModels();
    break;
  default:
    break;
  }
  renderView();
}

void SimulationVTKWidget::removeAxesModels()
{
  G4Scene* scene = m_visManager->GetCurrentScene();
  if (scene == nullptr)
    return;
  // The names are gathered before anything is removed, because removing a model changes the list
  // that the first loop walks through.
  QStringList descriptions;
  for (const G4Scene::Model& model : scene->GetRunDurationModelList()) {
    const QString description = QString::fromStdString(model.fpModel->GetGlobalDescription());
    if (description.startsWith(QLatin1String("Axes: ")))
      descriptions.append(description);
  }
  for (const QString& description : qAsConst(descriptions))
    apply(QStringLiteral("/vis/scene/removeModel ") + description);
}

// Draws the frame that was held back while the view was hidden. The camera then returns to the
// last chosen direction, so a rotation made with the mouse does not survive hiding. Before a
// viewer has been opened only the base class acts.
void SimulationVTKWidget::showEvent(QShowEvent* event)
{
  QVTKOpenGLNativeWidget::showEvent(event);
  if (m_currentViewer != nullptr && m_genericRenderWindow != nullptr) {
    m_genericRenderWindow->Render();
    setViewDirection(m_viewDirection);
  }
}

void SimulationVTKWidget::resizeEvent(QResizeEvent* event)
{
  QVTKOpenGLNativeWidget::resizeEvent(event);
  // The render window exists here only after openViewer; it takes the new size before the viewer
  // draws into it.
  if (m_genericRenderWindow != nullptr) {
    m_genericRenderWindow->SetSize(event->size().width(), event->size().height());
    if (m_currentViewer != nullptr)
      m_currentViewer->DrawView();
  }
}

void SimulationVTKWidget::paintEvent(QPaintEvent* event)
{
  QVTKOpenGLNativeWidget::paintEvent(event);
}
