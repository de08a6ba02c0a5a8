#ifndef G4GenericAnalysisManager_hh
#define G4GenericAnalysisManager_hh

#include "G4Types.hh"

// The analysis manager the program resets at the start of every run. The
// program books no analysis objects of its own, so a reset has only the
// run-scoped state to clear.
class G4GenericAnalysisManager
{
public:
  static G4GenericAnalysisManager* Instance();

  G4bool Reset();
  G4int GetNumberOfResets() const { return fResets; }
  void SetVerboseLevel(G4int level) { fVerbose = level; }

private:
  G4GenericAnalysisManager() = default;

  G4int fResets = 0;
  G4int fVerbose = 0;
};

#endif
