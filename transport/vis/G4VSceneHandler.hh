#ifndef G4VSceneHandler_hh
#define G4VSceneHandler_hh

#include <vector>

#include "G4String.hh"
#include "G4Transform3D.hh"
#include "G4Types.hh"
#include "G4ViewParameters.hh"

class G4Circle;
class G4Polyhedron;
class G4Polyline;
class G4Scene;
class G4Text;
class G4VGraphicsSystem;
class G4VViewer;
class G4VisAttributes;

// Turns a scene into something its viewers can show. Run-duration models
// are described into a store rebuilt at each kernel visit (ProcessScene);
// whatever arrives otherwise (end-of-event and end-of-run models, objects
// drawn by user code) goes to the transient store, which lasts until it is
// cleared (at the start of a run, or of each event when events refresh).
// Owns its viewers.
class G4VSceneHandler
{
public:
  G4VSceneHandler(G4VGraphicsSystem& system, G4int id, const G4String& name = "");
  virtual ~G4VSceneHandler();
  G4VSceneHandler(const G4VSceneHandler&) = delete;
  G4VSceneHandler& operator=(const G4VSceneHandler&) = delete;

  const G4String& GetName() const { return fName; }
  void SetName(const G4String& name) { fName = name; }
  G4int GetSceneHandlerId() const { return fSceneHandlerId; }
  G4VGraphicsSystem* GetGraphicsSystem() const { return &fSystem; }

  G4Scene* GetScene() const { return fpScene; }
  // Its viewers must then visit the kernel again.
  virtual void SetScene(G4Scene* scene);

  const std::vector<G4VViewer*>& GetViewerList() const { return fViewerList; }
  // Takes the viewer (once).
  void AddViewer(G4VViewer* viewer);
  // Forgets the viewer without deleting it (the viewer's destructor calls it).
  void RemoveViewer(G4VViewer* viewer);
  // The number for this handler's next viewer.
  G4int IncrementViewCount() { return fViewCount++; }

  // Describes the scene's active run-duration models afresh into the
  // run-duration store, drawing solids in the given parameters' style.
  virtual void ProcessScene(const G4ViewParameters& vp);
  G4bool IsProcessingScene() const { return fProcessingScene; }
  // The style in which solids without a forced style are drawn.
  G4ViewParameters::DrawingStyle GetDrawingStyle() const { return fDrawingStyle; }

  virtual void ClearStore();
  virtual void ClearTransientStore() = 0;

  virtual void AddPrimitive(const G4Polyline& line, const G4Transform3D& transform) = 0;
  virtual void AddPrimitive(const G4Circle& circle, const G4Transform3D& transform) = 0;
  virtual void AddPrimitive(const G4Text& text, const G4Transform3D& transform) = 0;
  // A solid's mesh; the attributes say its colour and may force a style.
  virtual void AddPrimitive(const G4Polyhedron& mesh, const G4Transform3D& transform,
                            const G4VisAttributes& attributes) = 0;

protected:
  virtual void ClearRunDurationStore() = 0;

  G4VGraphicsSystem& fSystem;
  G4int fSceneHandlerId;
  G4String fName;
  G4Scene* fpScene = nullptr;
  std::vector<G4VViewer*> fViewerList;
  G4int fViewCount = 0;
  G4bool fProcessingScene = false;
  G4ViewParameters::DrawingStyle fDrawingStyle = G4ViewParameters::wireframe;
};

#endif
