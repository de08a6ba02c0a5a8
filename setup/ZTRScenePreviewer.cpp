/*
 * Shows the configured run as a 3D scene in a Qt widget and turns clicks on its solids into
 * signals that ask for the matching control. The update methods read the global run configuration
 * and the meshes held by the scene graph, bring their actors up to date, refit the camera if the
 * scene's extent changed, and render. Three stacked renderers share the window: the world box
 * behind, the solids and the grid outline in the middle, field arrows on top. Configured objects
 * are merged into group actors, so picking has to work back from a cell to an object. Callers run
 * the matching update after changing the configuration or a mesh, since nothing here watches those
 * for changes.
 */
#include "ZTRScenePreviewer.h"

#include "AuxilliaryButton.h"
#include "DoseGridFit.h"
#include "PrimaryButton.h"
#include "RunConfiguration.h"
#include "ThemeManager.h"
#include "ZTRObjectConfiguration.h"
#include "ZTRSceneGraph.h"
#include "ZTRShapePreview.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

#include <QVTKOpenGLNativeWidget.h>
#include <vtkActor.h>
#include <vtkAppendPolyData.h>
#include <vtkAxesActor.h>
#include <vtkCallbackCommand.h>
#include <vtkCamera.h>
#include <vtkCaptionActor2D.h>
#include <vtkCellArray.h>
#include <vtkCellArrayIterator.h>
#include <vtkCellPicker.h>
#include <vtkCommand.h>
#include <vtkCubeSource.h>
#include <vtkCylinderSource.h>
#include <vtkDoubleArray.h>
#include <vtkGenericOpenGLRenderWindow.h>
#include <vtkGlyph3DMapper.h>
#include <vtkMath.h>
#include <vtkOrientationMarkerWidget.h>
#include <vtkOutlineSource.h>
#include <vtkPointData.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkPolyDataMapper.h>
#include <vtkPropPicker.h>
#include <vtkProperty.h>
#include <vtkRenderWindowInteractor.h>
#include <vtkRenderer.h>
#include <vtkTextActor.h>
#include <vtkTextProperty.h>
#include <vtkTransform.h>
#include <vtkTransformPolyDataFilter.h>

#include <QSet>

#include <algorithm>
#include <cmath>
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

constexpr double degreesPerRadian = 57.29577951308232;
// Objects per group actor: few enough that an edit re-sends little geometry,
// many enough that a large scene needs few draw calls.
constexpr std::size_t objectsPerGroup = 16;
// Up to this many faces the objects are drawn with their full meshes; a
// scene with more draws every curved solid by its twin with half the
// segments, where each solid takes up little of the view anyway. Drawing this
// many faces with their edges takes a few milliseconds in software OpenGL.
constexpr vtkIdType fullMeshFaceBudget = 25000;

// Passes on red, green and blue as fractions from 0 to 1. The colour's alpha is dropped, so
// opacity has to be set apart, as the style methods do.
void setColor(vtkProperty* property, const QColor& colour)
{
  property->SetColor(colour.redF(), colour.greenF(), colour.blueF());
}

// The mean of two colours, channel by channel, alpha included.
QColor meanColor(const QColor& a, const QColor& b)
{
  // Integer division rounds down: a channel of 128 averaged with 255 gives 191.
  return QColor((a.red() + b.red()) / 2, (a.green() + b.green()) / 2, (a.blue() + b.blue()) / 2,
                (a.alpha() + b.alpha()) / 2);
}

// Gives the colour as #rrggbb for use in a style sheet. The parameter is a copy, so the caller's
// colour keeps its alpha.
QString opaqueName(QColor colour)
{
  colour.setAlpha(255);
  return colour.name();
}

// Software OpenGL allocates megabytes while it bins a frame and frees them
// when the frame is drawn. glibc would hand that memory back to the kernel at
// every frame and fault it in again at the next, which on these machines costs
// more than the drawing; so freed memory up to 64 MB stays with the process,
// and only blocks above 32 MB are mapped apart. Set once, before the first view.
void keepFrameMemory()
{
#ifdef __GLIBC__
  // A local static is initialised once, at the first call, so further previewers skip the calls.
  // Setting either threshold also turns off glibc's own adjustment of the mmap threshold, which
  // would otherwise move with the sizes of freed blocks.
  static const bool kept = [] {
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
    return true;
  }();
  (void)kept;
#endif
}

} // namespace

// The order matters: the render window goes to the widget before its interactor is asked for, the
// renderers and the camera observer exist before an actor is built, and the camera is aimed once
// there are bounds to fit. applyTheme follows the actors because it restyles them, and the
// orientation axes come last because their captions take the edge colour it sets.
ZTRScenePreviewer::ZTRScenePreviewer(QWidget* parent)
  : QWidget(parent)
{
  keepFrameMemory();
  setAutoFillBackground(true);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
  connect(ThemeManager::instance(), &ThemeManager::themeChanged, this, &ZTRScenePreviewer::applyTheme);

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);
  m_titleLabel = new QLabel(QStringLiteral(" Scene Preview "), this);
  QFont titleFont = m_titleLabel->font();
  titleFont.setPointSize(14);
  m_titleLabel->setFont(titleFont);
  m_titleLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  m_titleLabel->setFixedHeight(28);
  outer->addWidget(m_titleLabel, 0, Qt::AlignTop);

  m_frame = new QFrame(this);
  m_frame->setFrameShape(QFrame::StyledPanel);
  outer->addWidget(m_frame, 1);
  auto* frameLayout = new QVBoxLayout(m_frame);
  frameLayout->setContentsMargins(0, 0, 0, 0);
  frameLayout->setSpacing(0);
  frameLayout->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

  m_vtkWidget = new QVTKOpenGLNativeWidget(m_frame);
  m_vtkWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  frameLayout->addWidget(m_vtkWidget, 1);
  auto* line = new QFrame(m_frame);
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Plain);
  line->setFixedHeight(1);
  frameLayout->addWidget(line);
  frameLayout->addSpacing(8);

  auto* buttons = new QHBoxLayout;
  buttons->setAlignment(Qt::AlignLeft);
  buttons->setContentsMargins(8, 0, 8, 0);
  buttons->setSpacing(8);
  auto* centerButton = new AuxilliaryButton(m_frame, false, true);
  centerButton->setObjectName(QStringLiteral("centerViewButton"));
  centerButton->setFixedSize(20, 20);
  centerButton->setToolTip(QStringLiteral("center view"));
  centerButton->setIconId(ButtonIcon::Focus);
  connect(centerButton, &QPushButton::clicked, this, [this] { aimCamera(); });
  buttons->addWidget(centerButton);
  buttons->addSpacing(20);
  // The label names the direction the camera looks in, not the side it stands on: +Z places it on
  // the negative Z side, looking towards +Z.
  const struct
  {
    const char* text;
    std::array<double, 3> axis;
  } axes[] = {{"+Z", {{0, 0, 1}}}, {"-Z", {{0, 0, -1}}}, {"+Y", {{0, 1, 0}}},
              {"-Y", {{0, -1, 0}}}, {"+X", {{1, 0, 0}}}, {"-X", {{-1, 0, 0}}}};
  for (const auto& axis : axes) {
    auto* button = new PrimaryButton(QString::fromLatin1(axis.text), m_frame);
    button->disablePadding();
    button->setFixedSize(20, 20);
    // Copied so that the button's lambda owns its direction; the table is a local of this
    // constructor and is gone by the time a button is clicked.
    const std::array<double, 3> direction = axis.axis;
    connect(button, &QPushButton::clicked, this, [this, direction] { onCameraRotationRequested(direction); });
    buttons->addWidget(button);
  }
  frameLayout->addLayout(buttons);
  frameLayout->addSpacing(8);

  m_renderWindow = vtkSmartPointer<vtkGenericOpenGLRenderWindow>::New();
  // Layers are numbered from 0, so the highest one used below, 2, needs a count of three. A higher
  // layer is drawn over the lower ones with a fresh depth buffer, which keeps field arrows visible
  // even when they lie inside a solid.
  m_renderWindow->SetNumberOfLayers(3);
  // Multisampling multiplies the cost of every frame where OpenGL runs in
  // software, and a scene of outlined solids gains little from it.
  m_renderWindow->SetMultiSamples(0);
  m_vtkWidget->setRenderWindow(m_renderWindow);
  m_backgroundRenderer = vtkSmartPointer<vtkRenderer>::New();
  m_sceneRenderer = vtkSmartPointer<vtkRenderer>::New();
  m_overlayRenderer = vtkSmartPointer<vtkRenderer>::New();
  m_backgroundRenderer->SetLayer(0);
  m_sceneRenderer->SetLayer(1);
  m_overlayRenderer->SetLayer(2);
  // Sharing the camera keeps the arrows aligned with the solids without copying anything. The
  // background renderer keeps a camera of its own because it needs a different clipping range;
  // syncBackgroundCamera makes it follow this one.
  m_overlayRenderer->SetActiveCamera(m_sceneRenderer->GetActiveCamera());
  m_renderWindow->AddRenderer(m_backgroundRenderer);
  m_renderWindow->AddRenderer(m_sceneRenderer);
  m_renderWindow->AddRenderer(m_overlayRenderer);

  // Changes made by mouse interaction reach the scene camera without passing through this class,
  // so the background camera is updated from the camera's own modified event.
  auto cameraCallback = vtkSmartPointer<vtkCallbackCommand>::New();
  cameraCallback->SetClientData(this);
  cameraCallback->SetCallback(&ZTRScenePreviewer::cameraModified);
  m_cameraObserver = m_sceneRenderer->GetActiveCamera()->AddObserver(vtkCommand::ModifiedEvent, cameraCallback, 0.0);
  if (vtkRenderWindowInteractor* interactor = m_renderWindow->GetInteractor())
    m_pressObserver =
      interactor->AddObserver(vtkCommand::LeftButtonPressEvent, this, &ZTRScenePreviewer::onLeftButtonPress, 0.0f);

  updateWorldActor();
  updateEmitterActor();
  updateDetectorActor();
  refreshObjectActors();
  updateGridOutline();
  aimCamera();
  applyTheme();
  setupOrientationAxes();
}

// Both observer tags come from the constructor and have to be removed from the same camera and
// interactor they were added to. Disabling the orientation widget detaches it from the interactor
// as well.
ZTRScenePreviewer::~ZTRScenePreviewer()
{
  // The observers point at this widget; the VTK objects may outlive it.
  m_sceneRenderer->GetActiveCamera()->RemoveObserver(m_cameraObserver);
  if (vtkRenderWindowInteractor* interactor = m_renderWindow->GetInteractor())
    interactor->RemoveObserver(m_pressObserver);
  if (m_orientationWidget != nullptr)
    m_orientationWidget->SetEnabled(0);
}

vtkRenderer* ZTRScenePreviewer::sceneRenderer() const { return m_sceneRenderer; }
vtkRenderer* ZTRScenePreviewer::overlayRenderer() const { return m_overlayRenderer; }
vtkRenderer* ZTRScenePreviewer::backgroundRenderer() const { return m_backgroundRenderer; }
vtkActor* ZTRScenePreviewer::worldActor() const { return m_worldActor; }
vtkActor* ZTRScenePreviewer::emitterActor() const { return m_emitterActor; }
vtkActor* ZTRScenePreviewer::detectorActor() const { return m_detectorActor; }
vtkActor* ZTRScenePreviewer::detectorArrows() const { return m_detectorArrows; }
vtkActor* ZTRScenePreviewer::gridOutline() const { return m_gridOutline; }

// Returns the actor of the group the object was merged into, which it may share with up to 15
// others: hiding or restyling it affects them all. Null means the object is not drawn. For one
// object's extent use objectBounds.
vtkActor* ZTRScenePreviewer::objectActor(const QString& uuid) const
{
  const auto it = m_objects.constFind(uuid);
  return it == m_objects.constEnd() ? nullptr : m_groups[it->group].actor.Get();
}

// All object fields share one arrow actor, so the uuid only decides whether that actor or null is
// returned: null for an unknown object or one whose field is off.
vtkActor* ZTRScenePreviewer::objectArrows(const QString& uuid) const
{
  const auto it = m_objects.constFind(uuid);
  return it == m_objects.constEnd() || it->arrows == nullptr ? nullptr : m_objectArrows.Get();
}

// Gives the box stored when the object was last placed, as min and max pairs for x, y and z. For
// an unknown uuid it returns false and leaves the caller's array untouched.
bool ZTRScenePreviewer::objectBounds(const QString& uuid, double bounds[6]) const
{
  const auto it = m_objects.constFind(uuid);
  if (it == m_objects.constEnd())
    return false;
  std::copy(it->bounds, it->bounds + 6, bounds);
  return true;
}

void ZTRScenePreviewer::render()
{
  m_renderWindow->Render();
}

// The source and mapper are made once and resized; the actor is replaced at each call. The box
// lives in the background renderer, so it counts neither in the bounds the camera is fitted to nor
// in picking, both of which look at the scene renderer alone.
void ZTRScenePreviewer::updateWorldActor()
{
  if (m_worldActor != nullptr) {
    m_backgroundRenderer->RemoveActor(m_worldActor);
    m_worldActor = nullptr;
  }
  if (m_worldSource == nullptr) {
    m_worldSource = vtkSmartPointer<vtkCubeSource>::New();
    m_worldMapper = vtkSmartPointer<vtkPolyDataMapper>::New();
    m_worldMapper->SetInputConnection(m_worldSource->GetOutputPort());
  }
  const G4ThreeVector& size = runConfiguration.worldSize;
  m_worldSource->SetXLength(size.x());
  m_worldSource->SetYLength(size.y());
  m_worldSource->SetZLength(size.z());
  m_worldSource->Update();
  m_worldActor = vtkSmartPointer<vtkActor>::New();
  // The source keeps the configured length and the actor scales it: a side of 2 m is drawn 2000 mm
  // long, in the unit of the other actors.
  m_worldActor->SetScale(1000, 1000, 1000);  // metres to mm
  m_worldActor->SetMapper(m_worldMapper);
  styleFlatActor(m_worldActor);
  // The box is one flat colour, so its far faces alone cover what the whole
  // box covers, from outside as from inside it, with each pixel drawn once
  // instead of two or three times.
  m_worldActor->GetProperty()->FrontfaceCullingOn();
  m_backgroundRenderer->AddActor(m_worldActor);
  render();
}

// The shape is built once, around the origin and pointing along +Z; later calls only rewrite the
// transform, which the actor refers to and follows.
void ZTRScenePreviewer::updateEmitterActor()
{
  if (m_emitterActor == nullptr) {
    auto body = vtkSmartPointer<vtkCubeSource>::New();
    body->SetXLength(2.5);
    body->SetYLength(4);
    body->SetZLength(6);
    // The cylinder source stands along Y: lay it on +Z, from z = 3 to 5.
    auto nozzle = vtkSmartPointer<vtkCylinderSource>::New();
    nozzle->SetRadius(0.8);
    nozzle->SetHeight(2);
    nozzle->SetResolution(12);
    auto place = vtkSmartPointer<vtkTransform>::New();
    // With PostMultiply the steps apply in the order written: turn, then shift. In VTK's default
    // order the shift would come first, and the turn would carry the nozzle from z = 4 to y = -4.
    place->PostMultiply();
    place->RotateX(90);
    place->Translate(0, 0, 4);
    auto placed = vtkSmartPointer<vtkTransformPolyDataFilter>::New();
    placed->SetInputConnection(nozzle->GetOutputPort());
    placed->SetTransform(place);
    m_emitterSource = vtkSmartPointer<vtkAppendPolyData>::New();
    m_emitterSource->AddInputConnection(body->GetOutputPort());
    m_emitterSource->AddInputConnection(placed->GetOutputPort());
    m_emitterMapper = vtkSmartPointer<vtkPolyDataMapper>::New();
    m_emitterMapper->SetInputConnection(m_emitterSource->GetOutputPort());
    m_emitterTransform = vtkSmartPointer<vtkTransform>::New();
    m_emitterActor = vtkSmartPointer<vtkActor>::New();
    m_emitterActor->SetMapper(m_emitterMapper);
    m_emitterActor->SetUserTransform(m_emitterTransform);
    styleOutlinedActor(m_emitterActor);
    m_sceneRenderer->AddActor(m_emitterActor);
  }

  // A zero direction is left as it is. Its z is 0 and the axis below has no length, so neither
  // rotation applies and the emitter keeps pointing along +Z.
  G4ThreeVector d = runConfiguration.beamDirection;
  if (d.mag2() > 0)
    d = d.unit();
  m_emitterTransform->Identity();
  m_emitterTransform->PostMultiply();
  // This is the cross product of +Z and the beam direction, the axis that turns one into the
  // other. For a beam along +X it is (0, 1, 0) and the angle is acos(0) = 90 degrees, which takes
  // +Z to +X.
  const G4ThreeVector axis(-d.y(), d.x(), 0);
  // Rounding can leave a unit vector's z slightly beyond 1, where acos would return NaN and spoil
  // the whole transform, hence the clamp.
  const double angle = std::acos(std::clamp(d.z(), -1.0, 1.0)) * degreesPerRadian;
  if (axis.mag() > 1e-6)
    m_emitterTransform->RotateWXYZ(angle, axis.x(), axis.y(), axis.z());
  else if (d.z() < 0)
    m_emitterTransform->RotateWXYZ(180, 1, 0, 0);
  const G4ThreeVector& p = runConfiguration.emitterPosition;
  // Comes after the rotation, so the shift runs along the scene's axes and not along the turned
  // ones.
  m_emitterTransform->Translate(p.x(), p.y(), p.z());
  refitIfExtentChanged();
  render();
}

// The actor and its arrows are built anew at each call, so pointers handed out earlier by the
// accessors no longer refer to what is drawn. The actor exists even without a mesh, but hidden,
// which also keeps it out of the bounds and out of picking. The arrows exist only while the
// magnetic field is enabled.
void ZTRScenePreviewer::updateDetectorActor()
{
  if (m_detectorActor != nullptr) {
    m_sceneRenderer->RemoveActor(m_detectorActor);
    m_detectorActor = nullptr;
  }
  if (m_detectorArrows != nullptr) {
    m_overlayRenderer->RemoveActor(m_detectorArrows);
    m_detectorArrows = nullptr;
  }
  ZTRSceneGraph& graph = ZTRSceneGraph::instance();
  m_detectorMesh = graph.detectorMesh;
  m_detectorMapper = vtkSmartPointer<vtkPolyDataMapper>::New();
  m_detectorMapper->SetInputData(m_detectorMesh);
  m_detectorActor = vtkSmartPointer<vtkActor>::New();
  m_detectorActor->SetMapper(m_detectorMapper);
  // Without a published mesh there is nothing to draw; a mapper without
  // input would only complain at every render.
  m_detectorActor->SetVisibility(m_detectorMesh != nullptr);
  m_detectorTransform = vtkSmartPointer<vtkTransform>::New();
  m_detectorActor->SetUserTransform(m_detectorTransform);
  styleOutlinedActor(m_detectorActor);
  m_sceneRenderer->AddActor(m_detectorActor);
  // The transform is filled after being given to the actor; this works because the actor keeps a
  // reference to it and not a copy.
  objectTransform(m_detectorTransform, runConfiguration.detectorPosition, runConfiguration.detectorRotation);
  if (runConfiguration.enableMagneticField) {
    m_detectorArrows = graph.makeFieldArrows(runConfiguration.detectorPosition, runConfiguration.detectorRotation,
                                             runConfiguration.magneticFieldDirection, m_detectorMesh);
    m_overlayRenderer->AddActor(m_detectorArrows);
  }
  refitIfExtentChanged();
  render();
}

namespace {

// The bounds of a mesh placed by a transform: the box around its turned
// bounding box, as an actor with that user transform reports them. The
// points are run through here: the data set's own bounds are computed in
// parallel, which for a mesh this small costs more than the loop.
void placedBounds(vtkPolyData* mesh, vtkTransform* transform, double out[6])
{
  // The zeros matter for a mesh without points: its eight corners all fall on the origin, so the
  // result is a box of no size at the object's position.
  double b[6] = {0, 0, 0, 0, 0, 0};
  const vtkIdType count = mesh->GetNumberOfPoints();
  for (vtkIdType i = 0; i < count; ++i) {
    double p[3];
    mesh->GetPoint(i, p);
    for (int axis = 0; axis < 3; ++axis) {
      b[2 * axis] = i == 0 ? p[axis] : std::min(b[2 * axis], p[axis]);
      b[2 * axis + 1] = i == 0 ? p[axis] : std::max(b[2 * axis + 1], p[axis]);
    }
  }
  // Starts inverted, with the minimum at the largest double and the maximum at the smallest, so
  // the first corner replaces both.
  out[0] = out[2] = out[4] = VTK_DOUBLE_MAX;
  out[1] = out[3] = out[5] = -VTK_DOUBLE_MAX;
  // The three bits of the corner number choose minimum or maximum for x, y and z. Corner 5, binary
  // 101, takes b[1], b[2] and b[5]: maximum x, minimum y, maximum z. The box of the turned corners
  // can be larger than the placed mesh: a square reaching from -1 to 1 and turned by 45 degrees
  // gives about -1.41 to 1.41.
  for (int corner = 0; corner < 8; ++corner) {
    double p[3] = {b[corner & 1], b[2 + ((corner >> 1) & 1)], b[4 + ((corner >> 2) & 1)]};
    transform->TransformPoint(p, p);
    for (int axis = 0; axis < 3; ++axis) {
      out[2 * axis] = std::min(out[2 * axis], p[axis]);
      out[2 * axis + 1] = std::max(out[2 * axis + 1], p[axis]);
    }
  }
}

} // namespace

// Works in stages that depend on each other: choose the level of detail, update the entries of
// configured objects, drop the others, then rebuild arrows and stale groups once with the final
// membership. The camera is refitted and the scene rendered a single time at the end. An object
// needs both a mesh and a configuration to be drawn.
void ZTRScenePreviewer::refreshObjectActors()
{
  // Every object is brought up to date with the configuration; only the
  // groups holding an object whose mesh or placement changed are rebuilt,
  // so that an edit of one object in a large scene does not send every mesh
  // to the graphics card again.
  ZTRSceneGraph& graph = ZTRSceneGraph::instance();
  // The configured objects by uuid, looked up once each below.
  QHash<QString, const ZTRObjectConfiguration*> configured;
  // The values point into the configuration's own list, so they hold only while that list is
  // unchanged; the table must not outlive this call.
  configured.reserve(runConfiguration.sceneObjects.size());
  for (const ZTRObjectConfiguration& object : runConfiguration.sceneObjects) {
    if (!configured.contains(object.uuid))  // the first of a uuid, as the lookup by uuid finds
      configured.insert(object.uuid, &object);
  }
  // Counts the full meshes even while the twins are drawn. Counting what is drawn would let a
  // scene near the limit switch back and forth, because the twins have fewer faces. Exactly 25000
  // faces still draws the full meshes.
  vtkIdType faces = 0;
  for (auto it = graph.objectMeshes.constBegin(); it != graph.objectMeshes.constEnd(); ++it) {
    if (it.value() != nullptr && configured.contains(it.key()))
      faces += it.value()->GetNumberOfPolys();
  }
  if ((faces > fullMeshFaceBudget) != m_drawTwins) {
    m_drawTwins = !m_drawTwins;
    for (ObjectGroup& group : m_groups)
      group.stale = true;
  }

  QSet<QString> shown;
  bool arrowsChanged = false;
  for (auto it = graph.objectMeshes.constBegin(); it != graph.objectMeshes.constEnd(); ++it) {
    vtkPolyData* mesh = it.value();
    const ZTRObjectConfiguration* object = configured.value(it.key());
    if (mesh == nullptr || object == nullptr)
      continue;
    shown.insert(it.key());
    // Creates the entry for an object seen for the first time; a negative group number marks one
    // that has not been placed in a group yet.
    ObjectEntry& entry = m_objects[it.key()];
    // A mesh changed in place by its publisher is placed again (and drawn
    // without its twin, which no longer matches it).
    const vtkMTimeType time = mesh->GetMTime();
    if (entry.group < 0 || entry.mesh != mesh || entry.meshTime != time || entry.position != object->position
        || entry.rotation != object->rotation) {
      entry.mesh = mesh;
      entry.meshTime = time;
      entry.position = object->position;
      entry.rotation = object->rotation;
      auto transform = vtkSmartPointer<vtkTransform>::New();
      objectTransform(transform, object->position, object->rotation);
      placedBounds(mesh, transform, entry.bounds);
      // An object keeps its group for as long as it is drawn. An edit then marks that one group
      // stale, and the entry's index and the group's member list stay in agreement.
      if (entry.group < 0) {
        entry.group = groupWithRoom();
        m_groups[entry.group].members.push_back(it.key());
      }
      m_groups[entry.group].stale = true;
    }

    // Tells three cases apart: matching arrows are kept, outdated ones are dropped here and made
    // again just below, and those of a field switched off are dropped without replacement. Each
    // change sets the flag that leads to one rebuild of the shared actor.
    const bool sameArrows = entry.arrows != nullptr && object->enableMagneticField
                            && entry.arrowPosition == object->position && entry.arrowRotation == object->rotation
                            && entry.arrowDirection == object->magneticFieldDirection;
    if (!sameArrows && entry.arrows != nullptr) {
      entry.arrows = nullptr;
      arrowsChanged = true;
    }
    if (object->enableMagneticField && entry.arrows == nullptr) {
      entry.arrows = graph.makeFieldArrows(object->position, object->rotation, object->magneticFieldDirection, mesh);
      entry.arrowPosition = object->position;
      entry.arrowRotation = object->rotation;
      entry.arrowDirection = object->magneticFieldDirection;
      arrowsChanged = true;
    }
  }
  // The keys are copied first because dropObject erases from the hash, which must not happen while
  // iterating over it.
  const QStringList drawn = m_objects.keys();
  for (const QString& uuid : drawn) {
    if (!shown.contains(uuid)) {
      // Read before the entry goes: once dropped, it can no longer tell that its arrows have to
      // leave the shared actor too.
      arrowsChanged = arrowsChanged || m_objects.value(uuid).arrows != nullptr;
      dropObject(uuid);
    }
  }
  if (arrowsChanged)
    rebuildObjectArrows();
  // Done at every refresh and not only after a rebuild, so that a change of theme reaches arrows
  // that are otherwise unchanged.
  if (m_objectArrows != nullptr)
    setColor(m_objectArrows->GetProperty(), ThemeManager::instance()->tertiary());
  // Groups are restyled even when they are not stale, which is how a new theme reaches them
  // without sending their geometry again.
  for (ObjectGroup& group : m_groups) {
    if (group.stale)
      rebuildGroup(group);
    styleOutlinedActor(group.actor);
  }
  refitIfExtentChanged();
  render();
}

void ZTRScenePreviewer::updateGridOutline()
{
  if (m_gridOutline == nullptr) {
    m_gridSource = vtkSmartPointer<vtkOutlineSource>::New();
    auto mapper = vtkSmartPointer<vtkPolyDataMapper>::New();
    mapper->SetInputConnection(m_gridSource->GetOutputPort());
    m_gridOutline = vtkSmartPointer<vtkActor>::New();
    m_gridOutline->SetMapper(mapper);
    // The grid is a frame around things, not a thing to pick.
    m_gridOutline->PickableOff();
    styleGridOutline();
  }
  // The origin is the centre of the grid: an origin of 10 with a half size of 5 gives an outline
  // from 5 to 15 on that axis.
  const G4ThreeVector half = doseGridHalfSize();
  const G4ThreeVector& o = runConfiguration.gridOrigin;
  m_gridSource->SetBounds(o.x() - half.x(), o.x() + half.x(), o.y() - half.y(), o.y() + half.y(), o.z() - half.z(),
                          o.z() + half.z());
  m_gridSource->Update();
  // Only a grid of voxels is drawn; the whole detector needs no frame.
  const bool shown = isDoseGridMode();
  // Being in the renderer is what marks the outline as shown. Taking it out, and not merely adding
  // it once, keeps a grid that is not in use from widening the bounds the camera is fitted to.
  if (shown && !m_sceneRenderer->HasViewProp(m_gridOutline))
    m_sceneRenderer->AddActor(m_gridOutline);
  else if (!shown && m_sceneRenderer->HasViewProp(m_gridOutline))
    m_sceneRenderer->RemoveActor(m_gridOutline);
  refitIfExtentChanged();
  render();
}

void ZTRScenePreviewer::styleGridOutline()
{
  vtkProperty* property = m_gridOutline->GetProperty();
  setColor(property, ThemeManager::instance()->tertiary());
  // With lighting off, full ambient and no diffuse part, the lines show the theme colour as it is
  // from every side.
  property->SetLineWidth(2);
  property->LightingOff();
  property->SetAmbient(1);
  property->SetDiffuse(0);
}

// Needs the object to be listed in its group, since the result of the search is erased without a
// check. An emptied group stays in the vector: entries store group positions, and removing one
// would shift those behind it. groupWithRoom fills it again later.
void ZTRScenePreviewer::dropObject(const QString& uuid)
{
  const auto it = m_objects.find(uuid);
  if (it == m_objects.end())
    return;
  ObjectGroup& group = m_groups[it->group];
  group.members.erase(std::find(group.members.begin(), group.members.end(), uuid));
  group.stale = true;
  m_objects.erase(it);
}

void ZTRScenePreviewer::rebuildObjectArrows()
{
  // Every field's arrows, each with its own length, as one glyph input: the
  // arrows are the same as each field's actor would draw, through the same
  // glyph, now scaled per arrow.
  auto points = vtkSmartPointer<vtkPoints>::New();
  points->SetDataTypeToDouble();
  auto directions = vtkSmartPointer<vtkDoubleArray>::New();
  directions->SetName("FieldDirection");
  directions->SetNumberOfComponents(3);
  auto lengths = vtkSmartPointer<vtkDoubleArray>::New();
  lengths->SetName("ArrowLength");
  // Whichever entry comes last serves as the model for the glyph shape, depth offsets and
  // appearance. Any will do, because all of them are made by the scene graph's makeFieldArrows.
  vtkGlyph3DMapper* model = nullptr;
  vtkActor* modelActor = nullptr;
  for (const ObjectEntry& entry : qAsConst(m_objects)) {
    auto* mapper = entry.arrows == nullptr ? nullptr : vtkGlyph3DMapper::SafeDownCast(entry.arrows->GetMapper());
    auto* input = mapper == nullptr ? nullptr : vtkPolyData::SafeDownCast(mapper->GetInputDataObject(0, 0));
    if (input == nullptr)
      continue;
    model = mapper;
    modelActor = entry.arrows;
    vtkDataArray* field = input->GetPointData()->GetArray("FieldDirection");
    for (vtkIdType i = 0; i < input->GetNumberOfPoints(); ++i) {
      points->InsertNextPoint(input->GetPoint(i));
      directions->InsertNextTuple(field->GetTuple(i));
      // A field's own mapper scales all its arrows by one factor. Stored per arrow, the factors of
      // several fields fit in one mapper: with factors 5 and 20 the arrows get lengths 5 and 20
      // times the glyph, the shared mapper's own factor being 1.
      lengths->InsertNextValue(mapper->GetScaleFactor());
    }
  }
  // Set up once, when the first field appears; from then on only the points and arrays are
  // replaced. Until then there is no shared actor, and the function returns below.
  if (m_objectArrows == nullptr && model != nullptr) {
    m_objectArrowPoints = vtkSmartPointer<vtkPolyData>::New();
    auto mapper = vtkSmartPointer<vtkGlyph3DMapper>::New();
    mapper->SetInputData(m_objectArrowPoints);
    mapper->SetSourceData(model->GetSource(0));
    mapper->ScalingOn();
    mapper->SetScaleModeToScaleByMagnitude();
    mapper->SetScaleArray("ArrowLength");
    mapper->SetScaleFactor(1);
    mapper->OrientOn();
    mapper->SetOrientationModeToDirection();
    mapper->SetOrientationArray("FieldDirection");
    double factor = 0, units = 0;
    model->GetRelativeCoincidentTopologyPolygonOffsetParameters(factor, units);
    mapper->SetRelativeCoincidentTopologyPolygonOffsetParameters(factor, units);
    model->GetRelativeCoincidentTopologyLineOffsetParameters(factor, units);
    mapper->SetRelativeCoincidentTopologyLineOffsetParameters(factor, units);
    m_objectArrows = vtkSmartPointer<vtkActor>::New();
    m_objectArrows->SetMapper(mapper);
    // A copy and not a shared property, so that recolouring the shared arrows leaves the model
    // actor alone.
    m_objectArrows->GetProperty()->DeepCopy(modelActor->GetProperty());
    m_objectArrows->SetPickable(modelActor->GetPickable());
  }
  if (m_objectArrows == nullptr)
    return;
  m_objectArrowPoints->SetPoints(points);
  // Clears the arrays of the previous build, so that just the two matching the new points remain.
  // Both must hold one tuple per point, as the mapper looks them up by point index.
  m_objectArrowPoints->GetPointData()->Initialize();
  m_objectArrowPoints->GetPointData()->SetVectors(directions);
  m_objectArrowPoints->GetPointData()->AddArray(lengths);
  const bool wanted = points->GetNumberOfPoints() > 0;
  if (wanted && !m_overlayRenderer->HasViewProp(m_objectArrows))
    m_overlayRenderer->AddActor(m_objectArrows);
  else if (!wanted && m_overlayRenderer->HasViewProp(m_objectArrows))
    m_overlayRenderer->RemoveActor(m_objectArrows);
}

// Returns an index and not a reference, because adding a group can move the vector's storage. The
// first group with a free place is taken, so places left by dropped objects are used again; with
// every group at 16 members, the next object opens a new one, whose actor joins the renderer in
// rebuildGroup.
int ZTRScenePreviewer::groupWithRoom()
{
  for (std::size_t i = 0; i < m_groups.size(); ++i) {
    if (m_groups[i].members.size() < objectsPerGroup)
      return static_cast<int>(i);
  }
  ObjectGroup group;
  group.geometry = vtkSmartPointer<vtkPolyData>::New();
  auto mapper = vtkSmartPointer<vtkPolyDataMapper>::New();
  mapper->SetInputData(group.geometry);
  group.actor = vtkSmartPointer<vtkActor>::New();
  group.actor->SetMapper(mapper);
  m_groups.push_back(group);
  return static_cast<int>(m_groups.size()) - 1;
}

void ZTRScenePreviewer::rebuildGroup(ObjectGroup& group)
{
  // Each member's drawn mesh is placed by its object transform and appended;
  // the first cell of each member maps a picked cell back to its object.
  auto points = vtkSmartPointer<vtkPoints>::New();
  points->SetDataTypeToDouble();
  auto polys = vtkSmartPointer<vtkCellArray>::New();
  group.firstCells.clear();
  for (const QString& uuid : group.members) {
    const ObjectEntry& entry = m_objects[uuid];
    // Recorded before the check for points, so that a member without geometry still gets a number
    // and firstCells stays parallel to members.
    group.firstCells.push_back(polys->GetNumberOfCells());
    vtkPolyData* mesh = m_drawTwins ? ZTRShapePreview::sceneMesh(entry.mesh) : entry.mesh.Get();
    if (mesh->GetPoints() == nullptr)
      continue;
    // Taken before the next call, because TransformPoints appends the placed points to those of
    // earlier members.
    const vtkIdType offset = points->GetNumberOfPoints();
    auto transform = vtkSmartPointer<vtkTransform>::New();
    objectTransform(transform, entry.position, entry.rotation);
    transform->TransformPoints(mesh->GetPoints(), points);
    auto cells = vtk::TakeSmartPointer(mesh->GetPolys()->NewIterator());
    std::vector<vtkIdType> ids;
    for (cells->GoToFirstCell(); !cells->IsDoneWithTraversal(); cells->GoToNextCell()) {
      vtkIdType count = 0;
      const vtkIdType* cell = nullptr;
      cells->GetCurrentCell(count, cell);
      // The ids are copied before being shifted, because the pointer may lead into the mesh's own
      // storage, which is shared with other views. With 8 points already present, the triangle 0,
      // 1, 2 becomes 8, 9, 10.
      ids.assign(cell, cell + count);
      for (vtkIdType& id : ids)
        id += offset;
      polys->InsertNextCell(count, ids.data());
    }
  }
  // The points are already in scene coordinates, so the group's actor carries no transform. As the
  // geometry holds polygons only, a picked cell id is directly the polygon number that firstCells
  // counts.
  group.geometry->SetPoints(points);
  group.geometry->SetPolys(polys);
  group.stale = false;
  // The actor of an empty group is taken out of the renderer while the group itself remains for
  // reuse.
  const bool wanted = !group.members.empty();
  if (wanted && !m_sceneRenderer->HasViewProp(group.actor))
    m_sceneRenderer->AddActor(group.actor);
  else if (!wanted && m_sceneRenderer->HasViewProp(group.actor))
    m_sceneRenderer->RemoveActor(group.actor);
}

// Gives solids an unlit fill in the surface colour with edges in the edge colour; with no shading,
// the edges are what makes the shape readable. Both colours are members that applyTheme sets, so
// they have to be current before this runs.
void ZTRScenePreviewer::styleOutlinedActor(vtkActor* actor)
{
  vtkProperty* property = actor->GetProperty();
  property->SetRepresentationToSurface();
  setColor(property, m_surfaceColor);
  property->EdgeVisibilityOn();
  property->SetEdgeColor(m_edgeColor.redF(), m_edgeColor.greenF(), m_edgeColor.blueF());
  property->SetLineWidth(2);
  property->SetInterpolationToFlat();
  property->LightingOff();
  property->SetAmbient(1);
  property->SetDiffuse(0);
  property->SetSpecular(0);
  property->SetOpacity(1);
}

// The same unlit fill without edges, used for the world box.
void ZTRScenePreviewer::styleFlatActor(vtkActor* actor)
{
  vtkProperty* property = actor->GetProperty();
  setColor(property, m_surfaceColor);
  property->SetInterpolationToFlat();
  property->LightingOff();
  property->SetAmbient(1);
  property->SetDiffuse(0);
  property->SetSpecular(0);
  property->SetOpacity(1);
}

// The colour members are set first because the style methods called further down read them. The
// detector is built anew and the objects are refreshed, which restyles both along the way.
void ZTRScenePreviewer::applyTheme()
{
  const ThemeManager* theme = ThemeManager::instance();
  m_edgeColor = theme->secondary();
  m_surfaceColor = theme->primary();
  // Halfway between mid grey and the primary colour, so the space outside the world box differs
  // from the box, which is drawn in the primary colour itself. A white primary gives #bfbfbf.
  m_backgroundColor = meanColor(QColor(QStringLiteral("#808080")), theme->primary());

  QPalette palette = this->palette();
  palette.setColor(QPalette::All, QPalette::Window, theme->primary());
  palette.setColor(QPalette::All, QPalette::WindowText, theme->secondary());
  setPalette(palette);
  const QString secondary = opaqueName(theme->secondary());
  const QString primary = opaqueName(theme->primary());
  m_titleLabel->setStyleSheet(
    QStringLiteral(".QLabel { color: %1; border: 1px solid %1; border-bottom: none; background-color: %2; }")
      .arg(secondary, primary));
  // The leading dot limits the rule to plain QFrame widgets, so subclasses inside the frame keep
  // their own look; the separator line above the buttons is a plain QFrame and takes it.
  m_frame->setStyleSheet(
    QStringLiteral(".QFrame { color: %1; border: 1px solid %1; background-color: %2; }").arg(secondary, primary));

  m_backgroundRenderer->SetBackground(m_backgroundColor.redF(), m_backgroundColor.greenF(),
                                      m_backgroundColor.blueF());
  if (m_worldActor != nullptr)
    styleFlatActor(m_worldActor);
  if (m_emitterActor != nullptr)
    styleOutlinedActor(m_emitterActor);
  if (m_gridOutline != nullptr)
    styleGridOutline();
  updateDetectorActor();
  refreshObjectActors();
  // Null during the constructor's call, which comes before the axes are made; they then read the
  // edge colour themselves.
  if (m_axesActor != nullptr) {
    for (vtkCaptionActor2D* caption : {m_axesActor->GetXAxisCaptionActor2D(), m_axesActor->GetYAxisCaptionActor2D(),
                                       m_axesActor->GetZAxisCaptionActor2D()})
      caption->GetCaptionTextProperty()->SetColor(m_edgeColor.redF(), m_edgeColor.greenF(), m_edgeColor.blueF());
  }
  render();
  update();
}

void ZTRScenePreviewer::setupOrientationAxes()
{
  m_axesActor = vtkSmartPointer<vtkAxesActor>::New();
  m_axesActor->SetShaftTypeToLine();
  // Without cones and spheres, just three coloured lines with their captions remain.
  m_axesActor->SetConeRadius(0);
  m_axesActor->SetSphereRadius(0);
  m_axesActor->GetXAxisShaftProperty()->SetColor(1, 0, 0);
  m_axesActor->GetYAxisShaftProperty()->SetColor(0, 1, 0);
  m_axesActor->GetZAxisShaftProperty()->SetColor(0, 0, 1);
  for (vtkProperty* shaft : {m_axesActor->GetXAxisShaftProperty(), m_axesActor->GetYAxisShaftProperty(),
                             m_axesActor->GetZAxisShaftProperty()})
    shaft->SetLineWidth(4);
  for (vtkCaptionActor2D* caption : {m_axesActor->GetXAxisCaptionActor2D(), m_axesActor->GetYAxisCaptionActor2D(),
                                     m_axesActor->GetZAxisCaptionActor2D()}) {
    // Without this the captions would scale with the view and the font size set below would have
    // no effect.
    caption->GetTextActor()->SetTextScaleModeToNone();
    vtkTextProperty* text = caption->GetCaptionTextProperty();
    text->SetFontSize(10);
    text->ShadowOff();
    text->SetColor(m_edgeColor.redF(), m_edgeColor.greenF(), m_edgeColor.blueF());
  }

  m_orientationWidget = vtkSmartPointer<vtkOrientationMarkerWidget>::New();
  m_orientationWidget->SetOrientationMarker(m_axesActor);
  m_orientationWidget->SetDefaultRenderer(m_sceneRenderer);
  if (m_vtkWidget->renderWindow() == nullptr)
    return;
  m_orientationWidget->SetInteractor(m_renderWindow->GetInteractor());
  m_orientationWidget->SetViewport(0, 0, 0.15, 0.15);
  // Waits until the event loop runs and the widget has had time to be set up. Passing this as the
  // context cancels the call if the previewer is destroyed first. The order inside matters: VTK
  // accepts a change of the interactive flag only once the widget has an interactor and is
  // enabled.
  QTimer::singleShot(50, this, [this] {
    m_orientationWidget->SetEnabled(1);
    m_orientationWidget->InteractiveOff();
    m_renderWindow->Render();
  });
}

// The axis is remembered, so the centre button, which calls aimCamera directly, returns to the
// view chosen last.
void ZTRScenePreviewer::onCameraRotationRequested(std::array<double, 3> rotation)
{
  m_viewAxis = rotation;
  aimCamera();
}

// Only the direction and the up vector set here last; ResetCamera then moves the camera along that
// direction until the visible solids fit. An axis other than the six below keeps the current
// direction and is just refitted.
void ZTRScenePreviewer::aimCamera()
{
  vtkCamera* camera = m_sceneRenderer->GetActiveCamera();
  double f[3];
  camera->GetFocalPoint(f);
  double b[6];
  m_sceneRenderer->ComputeVisiblePropBounds(b);
  // With nothing visible VTK reports inverted bounds, 1 to -1, so the difference is negative and
  // 10 is used. Otherwise it is twice the longest side: bounds of 100 by 40 by 60 give 200.
  const double distance = b[1] - b[0] < 0 ? 10.0 : 2.0 * std::max({b[1] - b[0], b[3] - b[2], b[5] - b[4]});
  camera->SetFocalPoint(f);
  const std::array<double, 3>& a = m_viewAxis;
  const auto place = [&](double dx, double dy, double dz, double ux, double uy, double uz) {
    camera->SetPosition(f[0] + dx, f[1] + dy, f[2] + dz);
    camera->SetViewUp(ux, uy, uz);
  };
  // Exact comparison works because the buttons pass exact ones and zeros. The two views along Y
  // take Z as their up direction, since up must not be parallel to the line of sight.
  if (a == std::array<double, 3>{{1, 0, 0}})
    place(-distance, 0, 0, 0, 1, 0);
  else if (a == std::array<double, 3>{{-1, 0, 0}})
    place(distance, 0, 0, 0, 1, 0);
  else if (a == std::array<double, 3>{{0, 1, 0}})
    place(0, -distance, 0, 0, 0, 1);
  else if (a == std::array<double, 3>{{0, -1, 0}})
    place(0, distance, 0, 0, 0, -1);
  else if (a == std::array<double, 3>{{0, 0, 1}})
    place(0, 0, -distance, 0, 1, 0);
  else if (a == std::array<double, 3>{{0, 0, -1}})
    place(0, 0, distance, 0, 1, 0);
  m_sceneRenderer->ResetCamera();
  // Remembers what the view was fitted to, so that the next update does not refit for an unchanged
  // extent.
  m_sceneRenderer->ComputeVisiblePropBounds(m_fittedBounds.data());
  syncBackgroundCamera();
  m_vtkWidget->update();
  render();
}

// Refits only when the visible extent differs from the one last fitted, so edits that leave it
// alone, such as a change of colour, keep the user's zoom and pan. A refit keeps the viewing
// direction.
void ZTRScenePreviewer::refitIfExtentChanged()
{
  std::array<double, 6> bounds;
  m_sceneRenderer->ComputeVisiblePropBounds(bounds.data());
  // Nothing visible, or nothing that moved by more than rounding.
  if (bounds[1] < bounds[0])
    return;
  // The tolerance grows with the scene: a longest side of 200 mm allows differences up to 2e-7 mm.
  // The lower limit keeps it above zero when everything visible lies in one point.
  const double scale = std::max({bounds[1] - bounds[0], bounds[3] - bounds[2], bounds[5] - bounds[4], 1e-9});
  bool same = true;
  for (int i = 0; i < 6; ++i)
    same = same && std::abs(bounds[i] - m_fittedBounds[i]) <= 1e-9 * scale;
  if (same)
    return;
  m_fittedBounds = bounds;
  m_sceneRenderer->ResetCamera();
  syncBackgroundCamera();
  m_vtkWidget->update();
}

// VTK calls back through a plain function pointer, so this is static and finds its previewer in
// the client data set by the constructor.
void ZTRScenePreviewer::cameraModified(vtkObject*, unsigned long, void* clientData, void*)
{
  static_cast<ZTRScenePreviewer*>(clientData)->syncBackgroundCamera();
}

void ZTRScenePreviewer::syncBackgroundCamera()
{
  // Resetting the clipping range modifies the scene camera, whose event calls this method again.
  // The flag ends that inner call at once; without it the two could call each other endlessly.
  if (m_syncingCamera)
    return;
  m_syncingCamera = true;
  m_sceneRenderer->ResetCameraClippingRange();
  m_sceneRenderer->SetNearClippingPlaneTolerance(1e-5);
  vtkCamera* scene = m_sceneRenderer->GetActiveCamera();
  vtkCamera* background = m_backgroundRenderer->GetActiveCamera();
  background->SetPosition(scene->GetPosition());
  background->SetFocalPoint(scene->GetFocalPoint());
  background->SetViewUp(scene->GetViewUp());
  background->SetParallelScale(scene->GetParallelScale());
  background->SetViewAngle(scene->GetViewAngle());
  // The world box surrounds the camera more often than not: never clip it.
  background->SetClippingRange(1e-7, 1e9);
  m_syncingCamera = false;
}

void ZTRScenePreviewer::onLeftButtonPress(vtkObject*, unsigned long, void*)
{
  const int* position = m_renderWindow->GetInteractor()->GetEventPosition();
  pickAt(position[0], position[1]);
}

// Takes window pixels as VTK counts them, from the lower left corner. A first pick finds the
// actor, which is enough for the emitter and the detector; a group needs a second pick for the
// cell. Both search the scene renderer, so the world box and the field arrows cannot be hit. The
// camera moves before the signal goes out.
void ZTRScenePreviewer::pickAt(int x, int y)
{
  auto picker = vtkSmartPointer<vtkPropPicker>::New();
  picker->Pick(x, y, 0, m_sceneRenderer);
  vtkProp* prop = picker->GetViewProp();
  if (prop == nullptr)
    return;
  if (prop == m_emitterActor.Get()) {
    focusCameraOn(prop);
    emit focusEmitterControl();
    return;
  }
  if (prop == m_detectorActor.Get()) {
    focusCameraOn(prop);
    emit focusDetectorControl();
    return;
  }
  for (const ObjectGroup& group : m_groups) {
    if (group.actor.Get() != prop)
      continue;
    // The group's cell under the pointer tells which of its objects it is.
    auto cells = vtkSmartPointer<vtkCellPicker>::New();
    // Limits the second pick to the group already found, so no other actor can answer and no other
    // actor's cells are searched.
    cells->PickFromListOn();
    cells->AddPickList(prop);
    cells->SetTolerance(0.001);
    if (cells->Pick(x, y, 0, m_sceneRenderer) == 0 || cells->GetCellId() < 0)
      return;
    // Finds the first member that starts after the picked cell; the one before it owns the cell.
    // With members of 12, 0 and 20 faces firstCells is 0, 12, 12: cell 5 stops at index 1 and
    // gives member 0, while cell 12 runs to the end, index 3, and gives member 2, passing over the
    // empty one.
    const auto after = std::upper_bound(group.firstCells.begin(), group.firstCells.end(), cells->GetCellId());
    if (after == group.firstCells.begin())
      return;
    // A copy, because a slot connected to the signal may refresh the objects and change the member
    // list while the uuid is still in use. Returning right after the signal keeps the loop from
    // touching the groups again.
    const QString uuid = group.members[static_cast<std::size_t>(after - group.firstCells.begin() - 1)];
    // Uses the object's own stored box; the bounds of the group's actor would cover its other
    // members as well.
    focusCameraOnBounds(m_objects[uuid].bounds);
    emit focusObjectControl(uuid);
    return;
  }
}

void ZTRScenePreviewer::focusCameraOn(vtkProp* prop)
{
  focusCameraOnBounds(prop->GetBounds());
}

// Centres the view on a box while keeping the viewing direction and distance, so the zoom stays as
// it was. From (0, 0, -100) looking at the origin, a box centred at (10, 0, 50) moves the camera
// to (10, 0, -50). Null bounds leave the view alone.
void ZTRScenePreviewer::focusCameraOnBounds(const double* b)
{
  if (b == nullptr)
    return;
  vtkCamera* camera = m_sceneRenderer->GetActiveCamera();
  double position[3], focal[3];
  camera->GetPosition(position);
  camera->GetFocalPoint(focal);
  double direction[3] = {focal[0] - position[0], focal[1] - position[1], focal[2] - position[2]};
  double distance = vtkMath::Norm(direction);
  if (distance < 1e-6)
    distance = 10.0;
  else
    vtkMath::Normalize(direction);
  const double centre[3] = {(b[0] + b[1]) / 2, (b[2] + b[3]) / 2, (b[4] + b[5]) / 2};
  double up[3];
  camera->GetViewUp(up);
  camera->SetFocalPoint(centre);
  camera->SetPosition(centre[0] - direction[0] * distance, centre[1] - direction[1] * distance,
                      centre[2] - direction[2] * distance);
  // +Y up, unless the view looks along Y, where that up would be undefined.
  if (std::abs(direction[1]) < 0.999)
    camera->SetViewUp(0, 1, 0);
  else
    camera->SetViewUp(up);
  // The up vector chosen above is rarely at a right angle to the line of sight; this makes it so
  // without changing where the camera looks.
  camera->OrthogonalizeViewUp();
  syncBackgroundCamera();
  render();
}
