/*
 * Mirrors the scene handler's props onto a renderer and derives the camera from the view
 * parameters and the scene's extent. DrawView lets the kernel visit run first, then compares the
 * handler's props with fShownProps and adds or removes the difference.
 */
#include "G4VtkViewer.hh"

#include <algorithm>

#include <vtkCamera.h>
#include <vtkProp.h>
#include <vtkRenderer.h>

#include "G4Scene.hh"
#include "G4SystemOfUnits.hh"
#include "G4VtkSceneHandler.hh"

G4VtkViewer::G4VtkViewer(G4VtkSceneHandler& sceneHandler, const G4String& name)
  : G4VViewer(sceneHandler, sceneHandler.IncrementViewCount(), name),
    fVtkSceneHandler(sceneHandler),
    fRenderer(vtkSmartPointer<vtkRenderer>::New())
{}

G4VtkViewer::~G4VtkViewer()
{
  ClearView();
}

vtkRenderer* G4VtkViewer::GetRenderer() const
{
  return fRenderer;
}

void G4VtkViewer::SetView()
{
  const G4Colour& background = fVP.GetBackgroundColour();
  fRenderer->SetBackground(background.GetRed(), background.GetGreen(), background.GetBlue());
  fRenderer->SetBackgroundAlpha(background.GetAlpha());

  const G4Scene* scene = fSceneHandler.GetScene();
  const G4VisExtent extent = scene != nullptr ? scene->GetExtent() : G4VisExtent();
  // Without a first camera, or after a change of parameters or extent, the code below runs;
  // otherwise only the background was refreshed.
  if (fCameraSet && fVP.CameraEquals(fCameraParameters) && extent == fCameraExtent) return;

  G4double radius = extent.GetExtentRadius();
  // An empty scene has no radius, and a zero would collapse distance, scale and clipping range.
  if (!(radius > 0.)) radius = 1. * m;
  const G4Point3D standard = scene != nullptr ? scene->GetStandardTargetPoint() : G4Point3D();
  const G4Point3D target = standard + fVP.GetCurrentTargetPoint();
  const G4Vector3D direction = fVP.GetViewpointDirection().unit();
  G4Vector3D up = fVP.GetUpVector();
  // Looking along the up vector leaves the picture's orientation open: take
  // the axis most across the line of sight.
  if (direction.cross(up).mag2() < 1.e-12)
    up = std::abs(direction.z()) < 0.9 ? G4Vector3D(0., 0., 1.) : G4Vector3D(0., 1., 0.);
  const G4double distance = 3. * radius;
  const G4Point3D eye = target + distance * direction;

  vtkCamera* camera = fRenderer->GetActiveCamera();
  camera->SetFocalPoint(target.x(), target.y(), target.z());
  camera->SetPosition(eye.x(), eye.y(), eye.z());
  camera->SetViewUp(up.x(), up.y(), up.z());
  camera->OrthogonalizeViewUp();
  camera->ParallelProjectionOn();
  // The parallel scale is half the height of the view, so radius 1000 at zoom 2 gives 500 and
  // shows things twice as large.
  camera->SetParallelScale(radius / fVP.GetZoomFactor());
  // With the eye three radii out, the range runs from one to five radii.
  camera->SetClippingRange(std::max(distance - 2. * radius, 1.e-3 * radius),
                           distance + 2. * radius);
  fRenderer->ResetCameraClippingRange();

  fCameraSet = true;
  fCameraParameters = fVP;
  fCameraExtent = extent;
}

void G4VtkViewer::ClearView()
{
  for (const auto& prop : fShownProps) fRenderer->RemoveViewProp(prop);
  fShownProps.clear();
}

void G4VtkViewer::DrawView()
{
  // This may rebuild the stores, so the props are collected only afterwards.
  ProcessView();
  if (!fCameraSet) SetView();
  std::vector<vtkProp*> props;
  fVtkSceneHandler.AppendProps(props);
  // Props the handler dropped (a new kernel visit, cleared transients) go.
  for (const auto& shown : fShownProps)
    if (std::find(props.begin(), props.end(), shown.GetPointer()) == props.end())
      fRenderer->RemoveViewProp(shown);
  // The old list holds references until it is replaced below, so the address of a dropped prop
  // cannot be reused by a new one during the comparison above.
  std::vector<vtkSmartPointer<vtkProp>> shownNow;
  shownNow.reserve(props.size());
  for (vtkProp* prop : props) {
    prop->SetPickable(fVP.IsPicking());
    if (!fRenderer->HasViewProp(prop)) fRenderer->AddViewProp(prop);
    shownNow.emplace_back(prop);
  }
  fShownProps = std::move(shownNow);
}
