#ifndef G4EmTablesManager_hh
#define G4EmTablesManager_hh

#include <vector>

#include "G4EmMaterialTables.hh"

// The one set of electromagnetic tables of a run, shared by every
// electromagnetic process. Processes call Update from BuildPhysicsTable; the
// tables are rebuilt from the production-cuts table's couples, in its
// order, only when a couple or a threshold has changed since the last
// build, so that the couple index of a step point indexes the tables.
class G4EmTablesManager
{
public:
  static G4EmTablesManager* Instance();

  // Rebuilds when the couples differ from those of the last build; returns
  // whether it did.
  G4bool Update();

  const G4EmMaterialTables& GetTables() const { return fTables; }
  // Bumped at every rebuild, for processes that keep per-couple data.
  G4int GetBuildCount() const { return fBuildCount; }

private:
  G4EmTablesManager() = default;

  G4EmMaterialTables fTables;
  std::vector<G4EmMaterialTables::Couple> fBuilt;
  G4int fBuildCount = 0;
};

#endif
