#pragma once

#include "RunRecord.h"

class G4VViewer;
class vtkGenericOpenGLRenderWindow;

// What the kernel's run action needs of the simulation page's 3-D view. The
// view lives in the explorer, above this library; the kernel reaches it only
// through this interface.
class RunView
{
public:
  virtual ~RunView() = default;

  // Opens the kernel's viewer inside the view; called at every run start.
  virtual void openViewer() = 0;
  // Hands the finished run's events to the view, which copies what it keeps.
  virtual void loadRunResults(QVector<EventData>& events) = 0;
  // Null until openViewer has found one.
  virtual G4VViewer* currentViewer() const = 0;
  // The view's render window once a viewer has been adopted into it; null
  // before, or when the view's window is not of that class.
  virtual vtkGenericOpenGLRenderWindow* genericRenderWindow() const = 0;
};
