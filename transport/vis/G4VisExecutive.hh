#ifndef G4VisExecutive_hh
#define G4VisExecutive_hh

#include "G4VisManager.hh"

// The vis manager an application makes: it offers the graphics systems this
// kernel has ("VtkQt").
class G4VisExecutive : public G4VisManager
{
public:
  explicit G4VisExecutive(const G4String& verbosity = "warnings");

protected:
  void RegisterGraphicsSystems() override;
};

#endif
