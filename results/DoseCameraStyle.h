#pragma once

#include "DoseGridGeometry.h"

#include <vtkInteractorStyleTrackballCamera.h>
#include <vtkWeakPointer.h>

class vtkRenderer;

// The camera of the 3-D dose view: VTK's trackball turns it by mouse, and the
// view hands it its fitted views along an axis, its right-button zoom and its
// keys. Zoom and move steps and the zoom limits are fractions of the grid's
// largest extent, so that a 2 mm grid and a 2 m grid zoom alike. Every step
// leaves the rendering and the clipping range to the view.
class DoseCameraStyle : public vtkInteractorStyleTrackballCamera
{
public:
  static DoseCameraStyle* New();
  vtkTypeMacro(DoseCameraStyle, vtkInteractorStyleTrackballCamera);

  // The renderer whose camera the steps move: the scene's, not the
  // orientation marker's that the trackball may find under the mouse.
  void setSceneRenderer(vtkRenderer* renderer) { m_renderer = renderer; }

  // Distance (mm) from the camera to its focal point that the zoom steps
  // change.
  double cameraDistance() const { return m_cameraDistance; }

  // Looks along the axis ('X', 'Y', else Z) at the centre of the grid, from
  // the distance at which the whole grid fits a window of this many pixels.
  void fitToGrid(char axis, const DoseGridGeometry& grid, const int windowSize[2]);
  // A right-button drag by this many pixels (downwards positive: away).
  void dragZoom(int pixels);
  // A key (Qt::Key): + or = zooms in, - out, the arrows move the camera and
  // R resets it to the visible props. Every key, even one without a step,
  // looks back at the centre of the grid from the camera distance.
  void pressKey(int key);

protected:
  DoseCameraStyle() = default;
  ~DoseCameraStyle() override = default;

private:
  DoseCameraStyle(const DoseCameraStyle&) = delete;
  void operator=(const DoseCameraStyle&) = delete;

  // The camera's focal point: the centre of the voxels as drawn.
  void focusOnGrid();
  // Puts the camera at the camera distance from its focal point.
  void applyCameraDistance();
  // The length that camera steps and limits scale with.
  double gridScale() const;

  vtkWeakPointer<vtkRenderer> m_renderer;
  double m_cameraDistance = 3.0;
  // Largest extent of the grid (mm) at the last fit.
  double m_gridExtent = 0.0;
};
