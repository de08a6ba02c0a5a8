#ifndef G4VtkViewer_hh
#define G4VtkViewer_hh

#include <vector>

#include <vtkSmartPointer.h>

#include "G4VViewer.hh"
#include "G4VisExtent.hh"

class G4VtkSceneHandler;
class vtkProp;
class vtkRenderer;

// A viewer without a window of its own: it draws into its renderer, which
// the application adopts into its own render window and renders. The
// viewer only ever adds and removes the props it made; the application's
// own props on the same renderer are left alone. SetView sets the
// background always, and the camera only when the camera parameters or the
// scene's extent changed since it last did, so a camera the application
// moved stays where it is across redraws.
class G4VtkViewer : public G4VViewer
{
public:
  G4VtkViewer(G4VtkSceneHandler& sceneHandler, const G4String& name);
  // Takes its props off the renderer, which may live on in the application.
  ~G4VtkViewer() override;

  void SetView() override;
  void ClearView() override;
  void DrawView() override;

  vtkRenderer* GetRenderer() const;
  // The props this viewer has on its renderer now.
  const std::vector<vtkSmartPointer<vtkProp>>& GetShownProps() const { return fShownProps; }

private:
  G4VtkSceneHandler& fVtkSceneHandler;
  vtkSmartPointer<vtkRenderer> fRenderer;
  std::vector<vtkSmartPointer<vtkProp>> fShownProps;
  G4bool fCameraSet = false;
  G4ViewParameters fCameraParameters;
  G4VisExtent fCameraExtent;
};

#endif
