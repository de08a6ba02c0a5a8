/*
 * Turns mouse input in the 3-D view into camera motion, hit picks and a ring marker. A left press
 * runs the trackball handler, then pickHitAt looks for a point of the hit cloud under the cursor,
 * showMarker rings it, and hitForPoint translates the point id into a hit for the view. That
 * translation holds only while the list pointers describe the same cloud as hitActor, so whoever
 * swaps the actor must set the lists with it.
 */
#include "HitsInteractorStyle.h"

#include "SimulationVTKWidget.h"

#include <vtkActor.h>
#include <vtkCellArray.h>
#include <vtkDataSet.h>
#include <vtkMapper.h>
#include <vtkObjectFactory.h>
#include <vtkOpenGLShaderProperty.h>
#include <vtkOrientationMarkerWidget.h>
#include <vtkPointPicker.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkPolyDataMapper.h>
#include <vtkProperty.h>
#include <vtkRenderWindowInteractor.h>
#include <vtkRenderer.h>
#include <vtkShader.h>

vtkStandardNewMacro(HitsInteractorStyle);

namespace {

// A square ring on the point sprite, drawn at depth 0 so that nothing in the
// scene hides it.
const char* const ringShader = R"(//VTK::Light::Impl
  vec2 sprite = gl_PointCoord;
  float d = max(abs(sprite.x - 0.5), abs(sprite.y - 0.5));
  float w = fwidth(d);
  float ringAlpha = smoothstep(0.3 - w, 0.3, d) - smoothstep(0.5 - w, 0.5, d);
  if (ringAlpha <= 0.0) discard;
  gl_FragDepth = 0.0;
  gl_FragData[0] = vec4(ambientColorUniform, ringAlpha * opacityUniform);
)";

} // namespace

void HitsInteractorStyle::OnMouseMove()
{
  vtkInteractorStyleTrackballCamera::OnMouseMove();
  // Called after the base handler, which has turned the camera by then, so receivers of
  // mouseRotated see the new pose.
  notifyRotation();
}

void HitsInteractorStyle::notifyRotation()
{
  // A pan, a zoom or a plain hover leaves another state and is not announced.
  if (GetState() != VTKIS_ROTATE)
    return;
  emit mouseRotated();
  if (orientationMarker != nullptr)
    orientationMarker->Modified();
}

void HitsInteractorStyle::OnLeftButtonDown()
{
  // The base handler comes first because it finds the renderer under the cursor, which pickHitAt
  // reads as the current renderer.
  vtkInteractorStyleTrackballCamera::OnLeftButtonDown();
  pickHitAt();
}

void HitsInteractorStyle::OnLeftButtonUp()
{
  vtkInteractorStyleTrackballCamera::OnLeftButtonUp();
}

void HitsInteractorStyle::pickHitAt()
{
  vtkRenderWindowInteractor* interactor = GetInteractor();
  vtkRenderer* renderer = GetCurrentRenderer();
  if (interactor == nullptr || renderer == nullptr || hitActor == nullptr)
    return;
  // An id of zero or more means one event is shown, and without hits it has nothing to pick. The
  // negative ids stand for lists of pairs and pass this test.
  if (shownEventId >= 0 && (eventHits == nullptr || eventHits->isEmpty()))
    return;

  const int* position = interactor->GetEventPosition();
  int ratio = view != nullptr ? view->devicePixelRatio() : 1;
  // The division below is between integers, so a ratio of zero must not reach it.
  if (ratio == 0)
    ratio = 1;
  const double x = position[0] / ratio;
  const double y = position[1] / ratio;

  vtkMapper* mapper = hitActor->GetMapper();
  if (mapper == nullptr)
    return;
  auto* cloud = vtkPolyData::SafeDownCast(mapper->GetInput());
  if (cloud != nullptr && cloud->GetNumberOfPoints() == 0)
    return;
  auto picker = vtkSmartPointer<vtkPointPicker>::New();
  // The tolerance is a fraction of the window's diagonal: in a window of 800 by 600 pixels, with a
  // diagonal of 1000, it is 5 pixels.
  picker->SetTolerance(0.005);
  // Only the hit cloud may answer. Otherwise a track, the detector mesh or the old ring could be
  // picked, and the id would index the wrong points.
  picker->AddPickList(hitActor);
  picker->PickFromListOn();
  picker->Pick(x, y, 0.0, renderer);
  const vtkIdType id = picker->GetPointId();
  if (id < 0)
    return;

  if (marker != nullptr)
    renderer->RemoveActor(marker);
  double point[3];
  mapper->GetInput()->GetPoint(id, point);
  showMarker(point);

  // The ring is drawn for any picked point, but the view hears of it only when the id leads to a
  // hit.
  EventHit hit;
  int hitIndex = 0;
  if (hitForPoint(id, hit, hitIndex) && view != nullptr)
    view->didFocusOnHit(hit, hitIndex);
}

// Tries the lists in a fixed order and takes the first that is set and long enough for the id. On
// false, hit and hitIndex keep their old values.
bool HitsInteractorStyle::hitForPoint(vtkIdType id, EventHit& hit, int& hitIndex) const
{
  if (id < 0)
    return false;
  const auto k = static_cast<std::size_t>(id);
  auto fromPairs = [&](const std::vector<HitIndexPair>& pairs) {
    const HitIndexPair pair = pairs[k];
    // Both halves of the pair are checked against the events held now: pair (2, 7) fails when
    // event 2 has 7 hits, whose last index is 6.
    if (pair.first >= events->size() || pair.second >= static_cast<std::size_t>((*events)[pair.first].hits.size()))
      return false;
    hit = (*events)[pair.first].hits.at(static_cast<int>(pair.second));
    hitIndex = static_cast<int>(pair.second);
    return true;
  };
  if (indexedPairs != nullptr && events != nullptr && k < indexedPairs->size())
    return fromPairs(*indexedPairs);
  if (eventHits != nullptr && k < static_cast<std::size_t>(eventHits->size())) {
    hit = eventHits->at(static_cast<int>(k));
    hitIndex = static_cast<int>(k);
    return true;
  }
  if (selectionPairs != nullptr && events != nullptr && k < selectionPairs->size())
    return fromPairs(*selectionPairs);
  return false;
}

void HitsInteractorStyle::showMarker(const double position[3])
{
  vtkRenderer* renderer = GetCurrentRenderer();
  if (renderer == nullptr)
    return;
  if (marker != nullptr)
    renderer->RemoveActor(marker);

  auto points = vtkSmartPointer<vtkPoints>::New();
  points->InsertNextPoint(position);
  auto verts = vtkSmartPointer<vtkCellArray>::New();
  // Points alone draw nothing in VTK; a vertex cell that refers to the point makes it visible.
  const vtkIdType only = 0;
  verts->InsertNextCell(1, &only);
  auto data = vtkSmartPointer<vtkPolyData>::New();
  data->SetPoints(points);
  data->SetVerts(verts);
  auto mapper = vtkSmartPointer<vtkPolyDataMapper>::New();
  mapper->SetInputData(data);
  marker = vtkSmartPointer<vtkActor>::New();
  marker->SetMapper(mapper);

  vtkProperty* property = marker->GetProperty();
  property->SetColor(1.0, 1.0, 1.0);
  if (auto* shader = vtkOpenGLShaderProperty::SafeDownCast(marker->GetShaderProperty()))
    shader->AddFragmentShaderReplacement("//VTK::Light::Impl", true, ringShader, false);
  // The sprite is 18 pixels wide, so the ring, from 0.3 to 0.5 of that width, lies 5.4 to 9 pixels
  // from the centre.
  property->SetPointSize(18);
  property->LightingOff();
  property->SetAmbient(1.0);
  property->SetDiffuse(0.0);
  property->SetSpecular(0.0);
  renderer->AddActor(marker);
  if (vtkRenderWindowInteractor* interactor = GetInteractor())
    interactor->Render();
}

void HitsInteractorStyle::clearMarker()
{
  vtkRenderer* renderer = GetCurrentRenderer();
  // Without a marker there is nothing to take away, and no frame to draw.
  if (renderer == nullptr || marker == nullptr)
    return;
  renderer->RemoveActor(marker);
  marker = nullptr;
  if (vtkRenderWindowInteractor* interactor = GetInteractor())
    interactor->Render();
}

void HitsInteractorStyle::highlightHit(const EventHit& hit)
{
  // The focus moves before the marker is shown, since showMarker draws the frame and it then has
  // both.
  if (view != nullptr)
    view->didFocusOnPosition(G4ThreeVector(hit.x, hit.y, hit.z));
  const double position[3] = {hit.x, hit.y, hit.z};
  showMarker(position);
}
