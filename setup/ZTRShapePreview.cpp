/*
 * Turns a numbered solid type and its dimensions into a VTK mesh and shows it as the one actor of
 * a small turnable widget. A rebuild drops the old actor, picks a mesh builder by type, then gives
 * a new actor the kept rotation and colour. Both settings are stored even while no actor exists,
 * so they may arrive before the first solid. Curved solids also carry a coarser mesh in their
 * information object, which sceneMesh() hands out while it is newer than the full one.
 */
#include "ZTRShapePreview.h"

#include "RotateOnlyStyle.h"
#include "ThemeManager.h"

#include <vtkActor.h>
#include <vtkCamera.h>
#include <vtkCubeSource.h>
#include <vtkGenericOpenGLRenderWindow.h>
#include <vtkInformation.h>
#include <vtkInformationObjectBaseKey.h>
#include <vtkPolyData.h>
#include <vtkPolyDataMapper.h>
#include <vtkProperty.h>
#include <vtkRenderWindowInteractor.h>
#include <vtkRenderer.h>
#include <vtkTransform.h>

ZTRShapePreview::ZTRShapePreview(QWidget* parent)
  : QVTKOpenGLNativeWidget(parent)
{
  auto window = vtkSmartPointer<vtkGenericOpenGLRenderWindow>::New();
  setRenderWindow(window);
  renderer = vtkSmartPointer<vtkRenderer>::New();
  window->AddRenderer(renderer);
  setupCamera();
  setMinimumSize(100, 100);
  setMaximumSize(160, 160);

  auto style = vtkSmartPointer<RotateOnlyStyle>::New();
  if (vtkRenderWindowInteractor* interactor = window->GetInteractor())
    interactor->SetInteractorStyle(style);

  // The signal reports later changes only, so the first background is set by the direct call that
  // follows.
  connect(ThemeManager::instance(), &ThemeManager::themeChanged, this, &ZTRShapePreview::applyThemeBackground);
  applyThemeBackground();
}

void ZTRShapePreview::setupCamera()
{
  // ResetCamera() keeps the viewing direction and refits the distance and focal point, so this
  // position matters only as a direction.
  vtkCamera* camera = renderer->GetActiveCamera();
  camera->SetPosition(1.2, 1.2, 1.0);
  camera->SetFocalPoint(0, 0, 0);
  camera->SetViewUp(0, 1, 0);
  renderer->ResetCamera();
}

void ZTRShapePreview::renderNow()
{
  if (vtkRenderWindow* window = renderWindow())
    window->Render();
}

void ZTRShapePreview::applyThemeBackground()
{
  const QColor primary = ThemeManager::instance()->primary();
  double current[3];
  renderer->GetBackground(current);
  if (current[0] != primary.redF() || current[1] != primary.greenF() || current[2] != primary.blueF())
    renderer->SetBackground(primary.redF(), primary.greenF(), primary.blueF());
  if (vtkRenderWindow* window = renderer->GetRenderWindow())
    window->Render();
}

void ZTRShapePreview::setShapeColor(const QColor& color)
{
  shapeColor = color;
  if (shapeActor == nullptr)
    return;
  shapeActor->GetProperty()->SetColor(color.redF(), color.greenF(), color.blueF());
  renderNow();
}

// A null shapeActor is what the setters read as "no solid", so it is cleared together with the
// scene. The mesh stays, for rebuild() to fall back on.
void ZTRShapePreview::removeShapeActor()
{
  if (shapeActor == nullptr)
    return;
  renderer->RemoveActor(shapeActor);
  shapeActor = nullptr;
}

void ZTRShapePreview::setRotation(const G4ThreeVector& r)
{
  rotation = r;
  if (shapeActor == nullptr)
    return;
  auto transform = vtkSmartPointer<vtkTransform>::New();
  // With PostMultiply the turns act about fixed axes in call order: Z, then Y, then X, by negated
  // angles. That is the inverse of turning by +X, +Y, +Z. For (0, 0, 90) the point (1, 0, 0) goes
  // to (0, -1, 0).
  transform->PostMultiply();
  transform->RotateWXYZ(-r.z(), 0, 0, 1);
  transform->RotateWXYZ(-r.y(), 0, 1, 0);
  transform->RotateWXYZ(-r.x(), 1, 0, 0);
  shapeActor->SetUserTransform(transform);
  renderer->ResetCamera();
  renderNow();
}

void ZTRShapePreview::rebuild(int shapeType, double width, double holeWidth, double topWidth, double topHoleWidth,
                              double ringWidth, double depth, double topY, double height, double startAngle,
                              double endAngle, double polarAngle, double spanAngle, double shearAngle,
                              double zPolarTilt, double zAzimuth, double baseTilt, double baseTiltDirection,
                              double topTilt, double topTiltDirection)
{
  removeShapeActor();
  if (vtkSmartPointer<vtkPolyData> built =
        buildShapeMesh(shapeType, width, holeWidth, topWidth, topHoleWidth, ringWidth, depth, topY, height,
                       startAngle, endAngle, polarAngle, spanAngle, shearAngle, zPolarTilt, zAzimuth, baseTilt,
                       baseTiltDirection, topTilt, topTiltDirection))
    mesh = built;
  if (mesh == nullptr)
    return;

  auto mapper = vtkSmartPointer<vtkPolyDataMapper>::New();
  mapper->SetInputData(mesh);
  shapeActor = vtkSmartPointer<vtkActor>::New();
  // The actor is not in the renderer yet, so this only puts the kept rotation on it; the reset and
  // render at the end bring the solid into view.
  setRotation(rotation);
  shapeActor->SetMapper(mapper);
  vtkProperty* property = shapeActor->GetProperty();
  property->SetColor(shapeColor.redF(), shapeColor.greenF(), shapeColor.blueF());
  property->SetInterpolationToFlat();
  property->SetAmbient(0.35);
  property->SetDiffuse(0.65);
  property->SetSpecular(0);
  property->SetSpecularPower(1);
  renderer->AddActor(shapeActor);
  renderer->ResetCamera();
  renderNow();
}

vtkInformationKeyMacro(ZTRShapePreview, SCENE_MESH, ObjectBase);

vtkSmartPointer<vtkPolyData> ZTRShapePreview::buildShapeMesh(int shapeType, double width, double holeWidth,
                                                             double topWidth, double topHoleWidth, double ringWidth,
                                                             double depth, double topY, double height,
                                                             double startAngle, double endAngle, double polarAngle,
                                                             double spanAngle, double shearAngle, double zPolarTilt,
                                                             double zAzimuth, double baseTilt,
                                                             double baseTiltDirection, double topTilt,
                                                             double topTiltDirection)
{
  // divisor 1: the segments this preview shows; 2: the twin's.
  const auto curved = [&](int divisor) -> vtkSmartPointer<vtkPolyData> {
    switch (shapeType) {
    case 2:
      // Type 2 is type 3 with zero tilts, so both ends come out flat. The tube builder takes radii
      // and a half height, while the sphere, cone and torus builders take full widths and halve
      // them.
      return buildTubeMesh(48 / divisor, holeWidth / 2, width / 2, height / 2, startAngle, endAngle, 0, 0, 0, 0);
    case 3:
      return buildTubeMesh(48 / divisor, holeWidth / 2, width / 2, height / 2, startAngle, endAngle, baseTilt,
                           baseTiltDirection, topTilt, topTiltDirection);
    case 4:
      return buildSphereMesh(32 / divisor, holeWidth, width, startAngle, endAngle, polarAngle, spanAngle);
    case 5:
      return buildConeMesh(48 / divisor, holeWidth, width, topHoleWidth, topWidth, height, startAngle, endAngle);
    case 7:
      return buildTorusMesh(48 / divisor, 24 / divisor, holeWidth, width, ringWidth, startAngle, endAngle);
    default:
      return nullptr;
    }
  };
  switch (shapeType) {
  case 0: {
    auto cube = vtkSmartPointer<vtkCubeSource>::New();
    cube->SetXLength(width);
    cube->SetYLength(depth);
    cube->SetZLength(height);
    cube->Update();
    // The returned smart pointer takes its own reference before the source is destroyed.
    return cube->GetOutput();
  }
  case 1:
    return buildSkewedBoxMesh(width / 2, depth / 2, height / 2, shearAngle, zPolarTilt, zAzimuth);
  case 6:
    return buildTrapezoidMesh(width / 2, topWidth / 2, depth / 2, topY / 2, height / 2);
  default:
    break;
  }
  vtkSmartPointer<vtkPolyData> mesh = curved(1);
  // The twin must be built after the mesh: sceneMesh() uses it only if its modification time is
  // the later one.
  if (mesh != nullptr)
    mesh->GetInformation()->Set(SCENE_MESH(), curved(2));
  return mesh;
}

// The result is borrowed: the twin is held by the mesh's information object, so the caller must
// keep the mesh alive while using it.
vtkPolyData* ZTRShapePreview::sceneMesh(vtkPolyData* mesh)
{
  if (mesh == nullptr)
    return nullptr;
  // A mesh changed in place after its twin was made is drawn as it now is.
  auto* twin = vtkPolyData::SafeDownCast(mesh->GetInformation()->Get(SCENE_MESH()));
  return twin != nullptr && twin->GetMTime() > mesh->GetMTime() ? twin : mesh;
}
