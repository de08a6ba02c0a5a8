#ifndef G4VtkQt_hh
#define G4VtkQt_hh

#include "G4VGraphicsSystem.hh"

// VTK drawing for a Qt application. Its viewers open no window: each draws
// into a vtkRenderer of its own, which the application puts in its render
// window (G4VtkViewer::GetRenderer).
class G4VtkQt : public G4VGraphicsSystem
{
public:
  G4VtkQt();

  G4VSceneHandler* CreateSceneHandler(const G4String& name) override;
  G4VViewer* CreateViewer(G4VSceneHandler& sceneHandler, const G4String& name) override;
};

#endif
