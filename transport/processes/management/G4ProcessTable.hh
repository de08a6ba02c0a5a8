#ifndef G4ProcessTable_hh
#define G4ProcessTable_hh

#include <vector>

#include "G4ProcessType.hh"
#include "G4String.hh"
#include "G4Types.hh"

class G4ProcessManager;
class G4VProcess;

// Every process known to the kernel, and which particles use it.
class G4ProcessTable
{
public:
  static G4ProcessTable* GetProcessTable();

  void Insert(G4VProcess* process, G4ProcessManager* manager);
  void Remove(G4VProcess* process, G4ProcessManager* manager);

  G4VProcess* FindProcess(const G4String& name, const G4String& particleName) const;
  std::vector<G4VProcess*> FindProcesses(const G4String& name) const;
  std::vector<G4VProcess*> FindProcesses(G4ProcessType type) const;
  // Each process name once, in the order processes were first registered.
  std::vector<G4String> GetNameList() const;
  std::vector<G4VProcess*> GetProcesses() const;

  void SetVerboseLevel(G4int level) { fVerbose = level; }
  G4int GetVerboseLevel() const { return fVerbose; }

private:
  G4ProcessTable() = default;

  struct Entry
  {
    G4VProcess* process;
    std::vector<G4ProcessManager*> managers;
  };
  std::vector<Entry> fEntries;
  G4int fVerbose = 0;
};

#endif
