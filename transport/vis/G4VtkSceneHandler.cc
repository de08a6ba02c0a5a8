/*
 * Turns scene primitives into VTK props by passing them to one of two stores. Store() chooses by
 * fProcessingScene at the moment of the call, so one AddPrimitive serves run-duration models and
 * transients alike. The viewers collect the result through AppendProps.
 */
#include "G4VtkSceneHandler.hh"

#include "G4VViewer.hh"

G4VtkSceneHandler::G4VtkSceneHandler(G4VGraphicsSystem& system, G4int id, const G4String& name)
  : G4VSceneHandler(system, id, name)
{}

// The loop ends because the base destructor of a viewer takes it off its scene handler's list.
G4VtkSceneHandler::~G4VtkSceneHandler()
{
  // The viewers show this handler's props: they go first.
  while (!fViewerList.empty()) delete fViewerList.back();
}

void G4VtkSceneHandler::ClearTransientStore()
{
  fTransientStore.Clear();
}

void G4VtkSceneHandler::ClearRunDurationStore()
{
  fRunDurationStore.Clear();
}

void G4VtkSceneHandler::AddPrimitive(const G4Polyline& line, const G4Transform3D& transform)
{
  Store().AddPolyline(line, transform);
}

void G4VtkSceneHandler::AddPrimitive(const G4Circle& circle, const G4Transform3D& transform)
{
  Store().AddCircle(circle, transform);
}

void G4VtkSceneHandler::AddPrimitive(const G4Text& text, const G4Transform3D& transform)
{
  Store().AddText(text, transform);
}

void G4VtkSceneHandler::AddPrimitive(const G4Polyhedron& mesh, const G4Transform3D& transform,
                                     const G4VisAttributes& attributes)
{
  Store().AddPolyhedron(mesh, transform, attributes, fDrawingStyle);
}

void G4VtkSceneHandler::AppendProps(std::vector<vtkProp*>& props) const
{
  fRunDurationStore.AppendProps(props);
  fTransientStore.AppendProps(props);
}
