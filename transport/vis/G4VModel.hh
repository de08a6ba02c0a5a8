#ifndef G4VModel_hh
#define G4VModel_hh

#include "G4String.hh"
#include "G4Types.hh"
#include "G4VisExtent.hh"

class G4Event;
class G4VSceneHandler;

// Something a scene holds that knows how to describe itself to a scene
// handler in primitives (meshes, polylines, markers, texts). Its global
// description identifies it in a scene ("/vis/scene/removeModel").
class G4VModel
{
public:
  G4VModel() = default;
  virtual ~G4VModel() = default;
  G4VModel(const G4VModel&) = delete;
  G4VModel& operator=(const G4VModel&) = delete;

  virtual void DescribeYourselfTo(G4VSceneHandler& sceneHandler) = 0;

  // False when what the model draws no longer exists; it then draws nothing.
  virtual G4bool Validate(G4bool warn = true);

  const G4String& GetType() const { return fType; }
  const G4String& GetGlobalTag() const { return fGlobalTag; }
  const G4String& GetGlobalDescription() const { return fGlobalDescription; }
  // Where the model draws, for framing the scene; empty for end-of-event models.
  const G4VisExtent& GetExtent() const { return fExtent; }

  // The event that end-of-event models draw from; set by the vis manager.
  void SetEvent(const G4Event* event) { fpEvent = event; }
  const G4Event* GetEvent() const { return fpEvent; }

protected:
  G4String fType;
  G4String fGlobalTag;
  G4String fGlobalDescription;
  G4VisExtent fExtent;
  const G4Event* fpEvent = nullptr;
};

#endif
