/*
 * Names a viewer, holds its view parameters and decides when the scene must be described again.
 * ProcessView does that only while the kernel-visit flag is set.
 */
#include "G4VViewer.hh"

#include <sstream>

#include "G4VGraphicsSystem.hh"
#include "G4VSceneHandler.hh"

G4VViewer::G4VViewer(G4VSceneHandler& sceneHandler, G4int id, const G4String& name)
  : fSceneHandler(sceneHandler), fViewId(id)
{
  if (name.empty()) {
    std::ostringstream os;
    os << "viewer-" << id << " (" << sceneHandler.GetGraphicsSystem()->GetName() << ")";
    SetName(os.str());
  }
  else {
    SetName(name);
  }
}

G4VViewer::~G4VViewer()
{
  fSceneHandler.RemoveViewer(this);
}

void G4VViewer::SetName(const G4String& name)
{
  fName = name;
  fShortName = fName.substr(0, fName.find(' '));
}

void G4VViewer::SetViewParameters(const G4ViewParameters& vp)
{
  // Compared before the assignment below, which overwrites the old style.
  if (vp.GetDrawingStyle() != fVP.GetDrawingStyle()) fNeedKernelVisit = true;
  fVP = vp;
}

void G4VViewer::RefreshView()
{
  SetView();
  ClearView();
  DrawView();
}

void G4VViewer::ProcessView()
{
  if (!fNeedKernelVisit) return;
  fSceneHandler.ProcessScene(fVP);
  // Cleared only after ProcessScene returns, so a visit cut short by an exception stays due.
  fNeedKernelVisit = false;
}
