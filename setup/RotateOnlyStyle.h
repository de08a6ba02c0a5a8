#pragma once

#include <vtkInteractorStyleTrackballCamera.h>

// Trackball turning with the left button; the middle and right buttons and
// the wheel do nothing, so a small preview cannot be panned or zoomed away.
class RotateOnlyStyle : public vtkInteractorStyleTrackballCamera
{
public:
  static RotateOnlyStyle* New();
  vtkTypeMacro(RotateOnlyStyle, vtkInteractorStyleTrackballCamera);

  void OnMiddleButtonDown() override {}
  void OnMiddleButtonUp() override {}
  void OnRightButtonDown() override {}
  void OnRightButtonUp() override {}
  void OnMouseWheelForward() override {}
  void OnMouseWheelBackward() override {}
};
