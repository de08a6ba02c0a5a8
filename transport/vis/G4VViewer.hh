#ifndef G4VViewer_hh
#define G4VViewer_hh

#include "G4String.hh"
#include "G4Types.hh"
#include "G4ViewParameters.hh"

class G4VSceneHandler;

// One view of a scene handler's scene. Its name is "viewer-<n> (<system>)"
// by default; the short name is the name up to the first blank and is what
// commands take.
class G4VViewer
{
public:
  G4VViewer(G4VSceneHandler& sceneHandler, G4int id, const G4String& name = "");
  // Leaves its scene handler's list.
  virtual ~G4VViewer();
  G4VViewer(const G4VViewer&) = delete;
  G4VViewer& operator=(const G4VViewer&) = delete;

  virtual void Initialise() {}

  const G4String& GetName() const { return fName; }
  const G4String& GetShortName() const { return fShortName; }
  void SetName(const G4String& name);
  G4int GetViewId() const { return fViewId; }
  G4VSceneHandler* GetSceneHandler() const { return &fSceneHandler; }

  const G4ViewParameters& GetViewParameters() const { return fVP; }
  // A new drawing style means the scene must be described again.
  void SetViewParameters(const G4ViewParameters& vp);

  // Applies the view parameters (camera, background).
  virtual void SetView() = 0;
  // Takes away what the viewer has drawn.
  virtual void ClearView() = 0;
  // Draws the scene, visiting the kernel first when needed.
  virtual void DrawView() = 0;
  // Makes what was drawn visible; nothing to do for a viewer without a window.
  virtual void ShowView() {}
  // SetView, ClearView and DrawView.
  void RefreshView();

  void SetNeedKernelVisit(G4bool need) { fNeedKernelVisit = need; }
  G4bool GetNeedKernelVisit() const { return fNeedKernelVisit; }

protected:
  // Has the scene handler describe the scene again when a kernel visit is due.
  void ProcessView();

  G4VSceneHandler& fSceneHandler;
  G4int fViewId;
  G4String fName;
  G4String fShortName;
  G4ViewParameters fVP;
  G4bool fNeedKernelVisit = true;
};

#endif
