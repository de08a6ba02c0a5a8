#ifndef G4VtkSceneHandler_hh
#define G4VtkSceneHandler_hh

#include <vector>

#include "G4VSceneHandler.hh"
#include "G4VtkPrimitiveStore.hh"

class vtkProp;

// Keeps the scene as VTK props: one store for the run-duration models, one
// for transients (trajectories, markers drawn by user code).
class G4VtkSceneHandler : public G4VSceneHandler
{
public:
  G4VtkSceneHandler(G4VGraphicsSystem& system, G4int id, const G4String& name = "");
  ~G4VtkSceneHandler() override;

  void ClearTransientStore() override;

  void AddPrimitive(const G4Polyline& line, const G4Transform3D& transform) override;
  void AddPrimitive(const G4Circle& circle, const G4Transform3D& transform) override;
  void AddPrimitive(const G4Text& text, const G4Transform3D& transform) override;
  void AddPrimitive(const G4Polyhedron& mesh, const G4Transform3D& transform,
                    const G4VisAttributes& attributes) override;

  // Every prop of both stores, run-duration first.
  void AppendProps(std::vector<vtkProp*>& props) const;
  const G4VtkPrimitiveStore& GetRunDurationStore() const { return fRunDurationStore; }
  const G4VtkPrimitiveStore& GetTransientStore() const { return fTransientStore; }

protected:
  void ClearRunDurationStore() override;

private:
  G4VtkPrimitiveStore& Store() { return fProcessingScene ? fRunDurationStore : fTransientStore; }

  G4VtkPrimitiveStore fRunDurationStore;
  G4VtkPrimitiveStore fTransientStore;
};

#endif
