/*
 * Builds the VTK actors for the scene preview: translucent solids for the objects and the
 * detector, and arrows for a magnetic field. Object meshes are published from outside into the
 * shared objectMeshes map by uuid, and addObjectActors joins each with the placement of the
 * configured object of that uuid. Meshes stay in their own local frame; objectTransform is the one
 * definition of how a rotation and position carry them into the world. makeFieldArrows uses that
 * definition and its inverse to lay arrows in world coordinates and test them against the local
 * mesh.
 */
#include "ZTRSceneGraph.h"

#include "RunConfiguration.h"
#include "ThemeManager.h"
#include "ZTRObjectConfiguration.h"

#include <vtkActor.h>
#include <vtkAppendPolyData.h>
#include <vtkConeSource.h>
#include <vtkDataArray.h>
#include <vtkDoubleArray.h>
#include <vtkGlyph3DMapper.h>
#include <vtkLineSource.h>
#include <vtkPointData.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkPolyDataMapper.h>
#include <vtkProperty.h>
#include <vtkRenderer.h>
#include <vtkSelectEnclosedPoints.h>
#include <vtkTransform.h>

#include <algorithm>
#include <cmath>

namespace {

// The direction arrays are given this name and the glyph mapper looks them up by it, so both sides
// must use the same constant.
constexpr const char* fieldArrayName = "FieldDirection";

G4ThreeVector toG4(const double v[3])
{
  return G4ThreeVector(v[0], v[1], v[2]);
}

// A zero vector comes back unchanged instead of being divided by zero.
G4ThreeVector normalisedOrZero(const G4ThreeVector& v)
{
  const double length = v.mag();
  return length != 0.0 ? v / length : v;
}

// How many arrows fit along a span: one when the span is short, otherwise
// about one per spacing, at most five.
int arrowCount(double span, double spacing)
{
  if (span < 0.8 * spacing)
    return 1;
  const long k = std::lround(span / spacing);
  if (k > 1)
    return static_cast<int>(std::min(k, 5L));
  // Reached when the ratio rounds to one or less. With a spacing of 10, a span of 14.5 rounds to 1
  // but still gets two arrows, while 13 gets one.
  return span >= 1.4 * spacing ? 2 : 1;
}

// Spreads the indices evenly from -1 to 1: three arrows get -1, 0 and 1. A single arrow sits at 0,
// which also avoids dividing by zero.
double spreadCoefficient(int index, int count)
{
  return count > 1 ? index * 2.0 / (count - 1) - 1.0 : 0.0;
}

} // namespace

// PostMultiply makes the steps take effect in the order written: turn about Z, Y and X, then move.
// Without it the move would come first and the object would swing around the world origin. The
// angles are in degrees.
void objectTransform(vtkTransform* transform, const G4ThreeVector& position, const G4ThreeVector& rotation)
{
  transform->PostMultiply();
  transform->Identity();
  transform->RotateZ(-rotation.z());
  transform->RotateY(-rotation.y());
  transform->RotateX(-rotation.x());
  transform->Translate(position.x(), position.y(), position.z());
}

ZTRSceneGraph::ZTRSceneGraph() = default;

ZTRSceneGraph::~ZTRSceneGraph() = default;

ZTRSceneGraph& ZTRSceneGraph::instance()
{
  static ZTRSceneGraph graph;
  return graph;
}

void ZTRSceneGraph::addObjectActors(const vtkSmartPointer<vtkRenderer>& renderer)
{
  for (auto it = objectMeshes.constBegin(); it != objectMeshes.constEnd(); ++it) {
    if (it.value() == nullptr)
      continue;
    auto mapper = vtkSmartPointer<vtkPolyDataMapper>::New();
    mapper->SetInputData(it.value());
    auto actor = vtkSmartPointer<vtkActor>::New();
    actor->SetMapper(mapper);
    auto transform = vtkSmartPointer<vtkTransform>::New();
    actor->SetUserTransform(transform);
    // A mesh whose uuid has no configured object is skipped, so a leftover entry in the map is not
    // drawn.
    const ZTRObjectConfiguration* object = findSceneObject(it.key());
    if (object == nullptr)
      continue;
    objectTransform(transform, object->position, object->rotation);
    applyTranslucentStyle(actor);
    renderer->AddActor(actor);
  }
}

// The placement is read once from runConfiguration, so an actor made earlier does not follow a
// later move of the detector.
vtkSmartPointer<vtkActor> ZTRSceneGraph::makeDetectorActor()
{
  auto mapper = vtkSmartPointer<vtkPolyDataMapper>::New();
  mapper->SetInputData(detectorMesh);
  auto actor = vtkSmartPointer<vtkActor>::New();
  actor->SetMapper(mapper);
  auto transform = vtkSmartPointer<vtkTransform>::New();
  objectTransform(transform, runConfiguration.detectorPosition, runConfiguration.detectorRotation);
  actor->SetUserTransform(transform);
  applyTranslucentStyle(actor);
  return actor;
}

// Objects and detector share this look. The low opacity lets field arrows and nested solids show
// through the surface.
void ZTRSceneGraph::applyTranslucentStyle(vtkActor* actor)
{
  const QColor colour = ThemeManager::instance()->secondary();
  vtkProperty* property = actor->GetProperty();
  property->SetColor(colour.redF(), colour.greenF(), colour.blueF());
  property->SetOpacity(0.175);
  property->SetRepresentationToSurface();
  property->SetAmbient(0.4);
  property->SetDiffuse(0.6);
  property->SetSpecular(0.1);
  property->SetSpecularPower(10);
}

vtkSmartPointer<vtkPolyData> ZTRSceneGraph::makeArrowGlyph(double shaftLength, double tipLength, double tipRadius)
{
  auto shaft = vtkSmartPointer<vtkLineSource>::New();
  shaft->SetPoint1(0, 0, 0);
  shaft->SetPoint2(shaftLength, 0, 0);
  auto tip = vtkSmartPointer<vtkConeSource>::New();
  tip->SetHeight(tipLength);
  tip->SetRadius(tipRadius);
  tip->SetResolution(16);
  tip->SetCenter(shaftLength + tipLength / 2, 0, 0);
  tip->SetDirection(1, 0, 0);
  auto append = vtkSmartPointer<vtkAppendPolyData>::New();
  append->AddInputConnection(shaft->GetOutputPort());
  append->AddInputConnection(tip->GetOutputPort());
  append->Update();
  vtkSmartPointer<vtkPolyData> glyph = append->GetOutput();
  return glyph;
}

// Lays a grid of arrow centres along the field direction d and two axes across it, drops those
// outside the solid, and draws one glyph per remaining point. The points are already in world
// coordinates, so the actor gets no transform of its own. A zero field direction makes every span
// zero and leaves a single grid point at the object's position.
vtkSmartPointer<vtkActor> ZTRSceneGraph::makeFieldArrows(const G4ThreeVector& position, const G4ThreeVector& rotation,
                                                         const G4ThreeVector& fieldDirection, vtkPolyData* mesh)
{
  // The field is given in the object's own frame and turns with it.
  auto rotate = vtkSmartPointer<vtkTransform>::New();
  objectTransform(rotate, G4ThreeVector(), rotation);
  double turned[3] = {fieldDirection.x(), fieldDirection.y(), fieldDirection.z()};
  rotate->TransformVector(turned, turned);
  const G4ThreeVector d = normalisedOrZero(toG4(turned));

  const bool hasMesh = mesh != nullptr && mesh->GetNumberOfPoints() > 0;
  // Without a mesh the grid is laid out as for a cube of side 20; 4.4 is the same 0.22 share of
  // the longest side that is used below.
  double ex = 20.0, ey = 20.0, ez = 20.0, longest = 20.0, arrowLength = 4.4;
  if (hasMesh) {
    double b[6];
    mesh->GetBounds(b);
    // The lower limit keeps a flat mesh from giving a zero extent, and so keeps the spacing that
    // arrowCount divides by above zero.
    ex = std::max(1e-6, b[1] - b[0]);
    ey = std::max(1e-6, b[3] - b[2]);
    ez = std::max(1e-6, b[5] - b[4]);
    longest = std::max({ex, ey, ez});
    arrowLength = 0.22 * longest;
  }

  // The cross product with a nearly parallel reference would almost vanish, so a direction close
  // to the x axis is crossed with y instead. For d = (1, 0, 0) this gives u = (0, 0, 1) and v =
  // (0, -1, 0).
  const G4ThreeVector reference = std::abs(d.x()) > 0.9 ? G4ThreeVector(0, 1, 0) : G4ThreeVector(1, 0, 0);
  const G4ThreeVector u = normalisedOrZero(d.cross(reference));
  const G4ThreeVector v = normalisedOrZero(d.cross(u));
  // The mesh's extents lie along its own axes, which turn with the object:
  // measure each basis vector in the object's frame.
  auto toObject = vtkSmartPointer<vtkTransform>::New();
  objectTransform(toObject, G4ThreeVector(), rotation);
  toObject->Inverse();
  const auto spanAlong = [&](const G4ThreeVector& w) {
    double local[3] = {w.x(), w.y(), w.z()};
    toObject->TransformVector(local, local);
    // This is the width of the bounding box as seen along w. For w = (0.6, 0.8, 0) and a box of 10
    // by 20 by 5 it is 6 + 16 = 22.
    return std::abs(local[0]) * ex + std::abs(local[1]) * ey + std::abs(local[2]) * ez;
  };
  const double spacing = std::max(0.28 * longest, 1.6 * arrowLength);
  const double spanU = spanAlong(u), spanV = spanAlong(v), spanD = spanAlong(d);
  const int nu = arrowCount(spanU, spacing), nv = arrowCount(spanV, spacing), nd = arrowCount(spanD, spacing);
  // Half spans, drawn in so that the outer arrows keep clear of the box faces. For the cube of
  // side 20 and a field along x, the spacing is 7.04, which gives three arrows per axis with
  // centres at -7.2, 0 and 7.2; the outermost tip reaches 7.2 + 2.2 = 9.4 of 10.
  const double hu = 0.5 * spanU * 0.72, hv = 0.5 * spanV * 0.72, hd = 0.5 * spanD * 0.72;

  auto points = vtkSmartPointer<vtkPoints>::New();
  points->SetDataTypeToDouble();
  auto directions = vtkSmartPointer<vtkDoubleArray>::New();
  directions->SetName(fieldArrayName);
  directions->SetNumberOfComponents(3);
  for (int k = 0; k < nd; ++k) {
    for (int i = 0; i < nv; ++i) {
      for (int j = 0; j < nu; ++j) {
        const G4ThreeVector centre = position + spreadCoefficient(j, nu) * hu * u + spreadCoefficient(i, nv) * hv * v
                                     + spreadCoefficient(k, nd) * hd * d;
        // The glyph's origin is its tail, so the point is set back by half an arrow to centre the
        // arrow on the grid position.
        const G4ThreeVector start = centre - (arrowLength / 2) * d;
        points->InsertNextPoint(start.x(), start.y(), start.z());
        directions->InsertNextTuple3(d.x(), d.y(), d.z());
      }
    }
  }

  // Keep the arrows whose centres lie inside the solid; when none does (a
  // thin or hollow shape) the whole grid is drawn instead.
  if (hasMesh && points->GetNumberOfPoints() > 0) {
    // The exact inverse of objectTransform: the move is undone first, then the turns in reverse
    // order with opposite signs. It has to change whenever objectTransform does, or the arrows
    // would be tested against the wrong place in the mesh.
    auto toLocal = vtkSmartPointer<vtkTransform>::New();
    toLocal->PostMultiply();
    toLocal->Identity();
    toLocal->Translate(-position.x(), -position.y(), -position.z());
    toLocal->RotateX(rotation.x());
    toLocal->RotateY(rotation.y());
    toLocal->RotateZ(rotation.z());
    auto localPoints = vtkSmartPointer<vtkPoints>::New();
    for (vtkIdType n = 0; n < points->GetNumberOfPoints(); ++n) {
      // The stored point is the tail; adding half an arrow recovers the centre that is tested.
      const G4ThreeVector centre = toG4(points->GetPoint(n)) + (arrowLength / 2) * d;
      double p[3] = {centre.x(), centre.y(), centre.z()};
      toLocal->TransformPoint(p, p);
      localPoints->InsertNextPoint(p);
    }
    auto centres = vtkSmartPointer<vtkPolyData>::New();
    centres->SetPoints(localPoints);
    auto select = vtkSmartPointer<vtkSelectEnclosedPoints>::New();
    select->SetInputData(centres);
    select->SetSurfaceData(mesh);
    select->SetTolerance(1e-5);
    select->Update();
    vtkDataArray* selected = select->GetOutput()->GetPointData()->GetArray("SelectedPoints");
    if (selected != nullptr) {
      auto keptPoints = vtkSmartPointer<vtkPoints>::New();
      keptPoints->SetDataTypeToDouble();
      auto keptDirections = vtkSmartPointer<vtkDoubleArray>::New();
      keptDirections->SetName(fieldArrayName);
      keptDirections->SetNumberOfComponents(3);
      for (vtkIdType n = 0; n < points->GetNumberOfPoints(); ++n) {
        if (selected->GetTuple1(n) > 0.5) {
          keptPoints->InsertNextPoint(points->GetPoint(n));
          keptDirections->InsertNextTuple(directions->GetTuple(n));
        }
      }
      // Points and directions are replaced together because they are matched by index.
      if (keptPoints->GetNumberOfPoints() > 0) {
        points = keptPoints;
        directions = keptDirections;
      }
    }
  }

  auto arrows = vtkSmartPointer<vtkPolyData>::New();
  arrows->SetPoints(points);
  arrows->GetPointData()->SetVectors(directions);

  auto mapper = vtkSmartPointer<vtkGlyph3DMapper>::New();
  mapper->SetInputData(arrows);
  mapper->SetSourceData(makeArrowGlyph(0.7, 0.3, 0.12));
  // The glyph is one unit long (0.7 + 0.3), so the scale factor is the arrow's length in the
  // scene, and no data array changes it.
  mapper->SetScaleFactor(arrowLength);
  mapper->SetScaleModeToNoDataScaling();
  mapper->OrientOn();
  mapper->SetOrientationModeToDirection();
  mapper->SetOrientationArray(fieldArrayName);
  // The negative offsets pull the arrows towards the viewer in depth, so they win over surfaces
  // lying at the same place.
  mapper->SetRelativeCoincidentTopologyPolygonOffsetParameters(0, -200);
  mapper->SetRelativeCoincidentTopologyLineOffsetParameters(0, -200);

  auto actor = vtkSmartPointer<vtkActor>::New();
  actor->SetMapper(mapper);
  const QColor colour = ThemeManager::instance()->tertiary();
  vtkProperty* property = actor->GetProperty();
  property->SetLineWidth(4);
  property->SetRepresentationToSurface();
  property->SetColor(colour.redF(), colour.greenF(), colour.blueF());
  // Without lighting the arrows keep the plain theme colour from every angle.
  property->LightingOff();
  // Picking passes through the arrows to whatever lies behind them.
  actor->PickableOff();
  return actor;
}
