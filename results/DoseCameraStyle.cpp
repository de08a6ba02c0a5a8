#include "DoseCameraStyle.h"

#include "VoxelGrid.h"

#include <Qt>

#include <vtkCamera.h>
#include <vtkObjectFactory.h>
#include <vtkRenderer.h>

#include <algorithm>
#include <cmath>

vtkStandardNewMacro(DoseCameraStyle);

namespace {

// Camera steps and limits as fractions of the grid's largest extent.
constexpr double zoomKeyStep = 0.05;
constexpr double zoomDragStep = 0.002;  // per pixel
constexpr double moveKeyStep = 0.02;
constexpr double nearestDistance = 0.1;
constexpr double farthestDistance = 10.0;
// Before any grid is shown.
constexpr double defaultGridScale = 10.0;

} // namespace

double DoseCameraStyle::gridScale() const
{
  return m_gridExtent > 0.0 ? m_gridExtent : defaultGridScale;
}

void DoseCameraStyle::focusOnGrid()
{
  // The camera looks at the voxels, wherever the grid stands.
  const DoseGridGeometry grid = doseGridGeometry();
  m_renderer->GetActiveCamera()->SetFocalPoint(grid.centre.x(), grid.centre.y(), grid.centre.z());
}

void DoseCameraStyle::applyCameraDistance()
{
  // vtkCamera::SetDistance would move the focal point and leave the camera
  // where it is, which zooms nothing; the camera moves along its line of
  // sight instead, so that it keeps looking at the grid.
  vtkCamera* camera = m_renderer->GetActiveCamera();
  double focal[3];
  double position[3];
  camera->GetFocalPoint(focal);
  camera->GetPosition(position);
  double direction[3] = {focal[0] - position[0], focal[1] - position[1], focal[2] - position[2]};
  const double length = std::sqrt(direction[0] * direction[0] + direction[1] * direction[1] + direction[2] * direction[2]);
  if (!(length > 0.0))
    return;
  for (int a = 0; a < 3; ++a)
    position[a] = focal[a] - direction[a] / length * m_cameraDistance;
  camera->SetPosition(position);
  camera->OrthogonalizeViewUp();
  camera->ComputeViewPlaneNormal();
}

void DoseCameraStyle::fitToGrid(char axis, const DoseGridGeometry& grid, const int windowSize[2])
{
  if (!m_renderer)
    return;
  const double ex = grid.nx * grid.voxelSize.x();
  const double ey = grid.ny * grid.voxelSize.y();
  const double ez = grid.nz * grid.voxelSize.z();
  m_gridExtent = std::max({ex, ey, ez});
  // View direction, view-up, and the grid's extents across the view, along
  // the view-up and along the view direction.
  struct Fit
  {
    double direction[3];
    double up[3];
    double width;
    double height;
    double depth;
  };
  const Fit fit = axis == 'X'   ? Fit{{1, 0, 0}, {0, 0, 1}, ey, ez, ex}
                  : axis == 'Y' ? Fit{{0, 1, 0}, {0, 0, 1}, ex, ez, ey}
                                : Fit{{0, 0, 1}, {0, -1, 0}, ex, ey, ez};
  const double* direction = fit.direction;
  vtkCamera* camera = m_renderer->GetActiveCamera();
  const double t = std::tan(camera->GetViewAngle() * M_PI / 360.0);
  const double aspect = windowSize[1] > 0 ? static_cast<double>(windowSize[0]) / windowSize[1] : 1.0;
  const double forHeight = 1.2 * fit.height / 2.0 / t;
  const double forWidth = 1.2 * fit.width / 2.0 / std::tan(std::atan(aspect * t));
  // Fitted to the grid's near face, which perspective shows largest, so that
  // the whole outline is in view.
  m_cameraDistance = std::max({std::max(fit.width, fit.height) / 2.0, forHeight, forWidth}) + fit.depth / 2.0;

  const double c[3] = {grid.centre.x(), grid.centre.y(), grid.centre.z()};
  camera->SetFocalPoint(c);
  camera->SetPosition(c[0] - m_cameraDistance * direction[0], c[1] - m_cameraDistance * direction[1],
                      c[2] - m_cameraDistance * direction[2]);
  camera->SetViewUp(fit.up[0], fit.up[1], fit.up[2]);
  camera->OrthogonalizeViewUp();
  camera->ComputeViewPlaneNormal();
}

void DoseCameraStyle::dragZoom(int pixels)
{
  if (!m_renderer)
    return;
  const double scale = gridScale();
  m_cameraDistance = std::clamp(m_cameraDistance + pixels * zoomDragStep * scale, nearestDistance * scale,
                                farthestDistance * scale);
  focusOnGrid();
  applyCameraDistance();
}

void DoseCameraStyle::pressKey(int key)
{
  if (!m_renderer)
    return;
  vtkCamera* camera = m_renderer->GetActiveCamera();
  focusOnGrid();
  double position[3];
  camera->GetPosition(position);
  const double scale = gridScale();
  switch (key) {
  case Qt::Key_Plus:
  case Qt::Key_Equal:
    m_cameraDistance = std::max(m_cameraDistance - zoomKeyStep * scale, nearestDistance * scale);
    break;
  case Qt::Key_Minus:
    m_cameraDistance = std::min(m_cameraDistance + zoomKeyStep * scale, farthestDistance * scale);
    break;
  case Qt::Key_Left:
    position[0] -= moveKeyStep * scale;
    break;
  case Qt::Key_Right:
    position[0] += moveKeyStep * scale;
    break;
  case Qt::Key_Up:
    position[1] += moveKeyStep * scale;
    break;
  case Qt::Key_Down:
    position[1] -= moveKeyStep * scale;
    break;
  case Qt::Key_R:
    m_renderer->ResetCamera();
    break;
  default:
    break;
  }
  camera->SetPosition(position);
  applyCameraDistance();
}
