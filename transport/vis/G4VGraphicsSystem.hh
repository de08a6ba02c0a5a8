#ifndef G4VGraphicsSystem_hh
#define G4VGraphicsSystem_hh

#include <iosfwd>

#include "G4String.hh"
#include "G4Types.hh"

class G4VSceneHandler;
class G4VViewer;

// A kind of display ("VtkQt"): makes the scene handlers and viewers that
// draw with it. The caller owns what it makes until it hands the objects to
// the vis manager.
class G4VGraphicsSystem
{
public:
  enum Functionality {
    noFunctionality,
    nonEuclidian,
    twoD,
    twoDStore,
    threeD,
    threeDInteractive,
    virtualReality,
    fileWriter
  };

  G4VGraphicsSystem(const G4String& name, const G4String& nickname, const G4String& description,
                    Functionality functionality);
  virtual ~G4VGraphicsSystem() = default;
  G4VGraphicsSystem(const G4VGraphicsSystem&) = delete;
  G4VGraphicsSystem& operator=(const G4VGraphicsSystem&) = delete;

  virtual G4VSceneHandler* CreateSceneHandler(const G4String& name) = 0;
  virtual G4VViewer* CreateViewer(G4VSceneHandler& sceneHandler, const G4String& name) = 0;

  const G4String& GetName() const { return fName; }
  const G4String& GetNickname() const { return fNickname; }
  const G4String& GetDescription() const { return fDescription; }
  Functionality GetFunctionality() const { return fFunctionality; }

protected:
  // Numbers the scene handlers this system makes.
  G4int NextSceneHandlerId() { return fSceneHandlerCount++; }

private:
  G4String fName;
  G4String fNickname;
  G4String fDescription;
  Functionality fFunctionality;
  G4int fSceneHandlerCount = 0;
};

std::ostream& operator<<(std::ostream& os, const G4VGraphicsSystem& system);

#endif
