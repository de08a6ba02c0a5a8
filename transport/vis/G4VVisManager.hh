#ifndef G4VVisManager_hh
#define G4VVisManager_hh

#include "G4Transform3D.hh"
#include "G4Types.hh"

class G4Circle;
class G4Polyline;
class G4Text;

// What user code (hits, actions) sees of visualisation. There is a concrete
// instance only while something can be drawn (a current viewer whose scene
// handler has a scene); what is drawn through it goes to the current viewer
// until the next run starts, or the next event when events replace each
// other.
class G4VVisManager
{
public:
  // nullptr when nothing can be drawn: test before drawing.
  static G4VVisManager* GetConcreteInstance();

  virtual ~G4VVisManager() = default;

  virtual void Draw(const G4Circle& circle, const G4Transform3D& transform = G4Transform3D()) = 0;
  virtual void Draw(const G4Polyline& line, const G4Transform3D& transform = G4Transform3D()) = 0;
  virtual void Draw(const G4Text& text, const G4Transform3D& transform = G4Transform3D()) = 0;

protected:
  // The vis manager registers itself once initialised and leaves on deletion.
  static void SetConcreteInstance(G4VVisManager* instance) { fpConcreteInstance = instance; }
  virtual G4bool IsReadyToDraw() const = 0;

private:
  static G4VVisManager* fpConcreteInstance;
};

#endif
