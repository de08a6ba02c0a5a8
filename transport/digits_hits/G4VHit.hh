#ifndef G4VHit_hh
#define G4VHit_hh

#include <map>
#include <vector>

#include "G4String.hh"

class G4AttDef;
class G4AttValue;

// A record a sensitive detector makes of something that happened in it.
class G4VHit
{
public:
  G4VHit() = default;
  virtual ~G4VHit() = default;

  G4bool operator==(const G4VHit& right) const { return this == &right; }

  virtual void Draw() {}
  virtual void Print() {}
  virtual const std::map<G4String, G4AttDef>* GetAttDefs() const { return nullptr; }
  virtual std::vector<G4AttValue>* CreateAttValues() const { return nullptr; }
};

#endif
