#ifndef G4VTouchable_hh
#define G4VTouchable_hh

#include "G4RotationMatrix.hh"
#include "G4ThreeVector.hh"
#include "G4Types.hh"

class G4NavigationHistory;
class G4VPhysicalVolume;
class G4VSolid;

// Where a point was found, as the chain of volumes holding it. depth counts
// up from the deepest volume: 0 is the volume itself, 1 its mother, and so on.
class G4VTouchable
{
public:
  G4VTouchable() = default;
  // A copy is a new object: no handle holds it yet.
  G4VTouchable(const G4VTouchable&) {}
  G4VTouchable& operator=(const G4VTouchable&) { return *this; }
  virtual ~G4VTouchable() = default;

  // Position of the volume's origin in the global frame.
  virtual const G4ThreeVector& GetTranslation(G4int depth = 0) const = 0;
  // The volume's frame rotation relative to the global frame.
  virtual const G4RotationMatrix* GetRotation(G4int depth = 0) const = 0;
  virtual G4VPhysicalVolume* GetVolume(G4int depth = 0) const;
  virtual G4VSolid* GetSolid(G4int depth = 0) const;
  virtual G4int GetReplicaNumber(G4int depth = 0) const;
  G4int GetCopyNumber(G4int depth = 0) const { return GetReplicaNumber(depth); }
  virtual G4int GetHistoryDepth() const;
  // Forgets the deepest num_levels volumes (never the world); returns the new depth.
  virtual G4int MoveUpHistory(G4int num_levels = 1);
  virtual void UpdateYourself(G4VPhysicalVolume* pPhysVol, const G4NavigationHistory* history = nullptr);
  virtual const G4NavigationHistory* GetHistory() const;
  // GetHistory() without a virtual call for a touchable that keeps its
  // history in itself: the kernel asks it several times a step.
  const G4NavigationHistory* KeptHistory() const
  {
    return fKeptHistory != nullptr ? fKeptHistory : GetHistory();
  }

protected:
  // Set by a touchable whose GetHistory() always gives this history.
  const G4NavigationHistory* fKeptHistory = nullptr;

private:
  template <class T>
  friend class G4ReferenceCountedHandle;
  // How many handles hold this touchable: the count lives in the object, so
  // handing touchables around needs no counter of its own.
  unsigned int fHandleCount = 0;
};

#endif
