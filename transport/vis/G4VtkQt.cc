/*
 * Registers the VTK drawing system with the toolkit and makes its two halves: the scene handler
 * that stores the props, and the viewer that shows them. A scene handler of another system gets no
 * viewer.
 */
#include "G4VtkQt.hh"

#include "G4VtkSceneHandler.hh"
#include "G4VtkViewer.hh"

G4VtkQt::G4VtkQt()
  : G4VGraphicsSystem("VtkQt", "VtkQt", "VTK drawing into a renderer that the application shows.",
                      threeDInteractive)
{}

G4VSceneHandler* G4VtkQt::CreateSceneHandler(const G4String& name)
{
  return new G4VtkSceneHandler(*this, NextSceneHandlerId(), name);
}

G4VViewer* G4VtkQt::CreateViewer(G4VSceneHandler& sceneHandler, const G4String& name)
{
  // Only this system's scene handlers hold what its viewers show.
  auto* vtkHandler = dynamic_cast<G4VtkSceneHandler*>(&sceneHandler);
  if (vtkHandler == nullptr) return nullptr;
  return new G4VtkViewer(*vtkHandler, name);
}
