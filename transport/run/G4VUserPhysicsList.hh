#ifndef G4VUserPhysicsList_hh
#define G4VUserPhysicsList_hh

#include <map>

#include "G4ParticleTable.hh"
#include "G4String.hh"
#include "G4Types.hh"

class G4VProcess;

// Says which particles exist, which processes act on them and what range
// cut turns into production thresholds.
class G4VUserPhysicsList
{
public:
  G4VUserPhysicsList();
  virtual ~G4VUserPhysicsList();
  G4VUserPhysicsList(const G4VUserPhysicsList&) = delete;
  G4VUserPhysicsList& operator=(const G4VUserPhysicsList&) = delete;

  virtual void ConstructParticle() = 0;
  virtual void ConstructProcess() = 0;
  virtual void SetCuts();

  // Called by the run manager: processes once, then tables for the cuts.
  void Construct();
  void BuildPhysicsTable();
  G4bool IsProcessConstructed() const { return fProcessesConstructed; }

  void SetDefaultCutValue(G4double newCut);
  G4double GetDefaultCutValue() const { return defaultCutValue; }
  // A range cut for one of "gamma", "e-", "e+", "proton".
  void SetCutValue(G4double cut, const G4String& particleName);
  G4double GetCutValue(const G4String& particleName) const;
  void SetCutsWithDefault();

  void SetVerboseLevel(G4int level) { verboseLevel = level; }
  G4int GetVerboseLevel() const { return verboseLevel; }
  void DumpCutValuesTable(G4int flag = 1);
  void DumpCutValuesTableIfRequested();
  void DumpList() const;

  G4ParticleTable::G4PTblDicIterator* GetParticleIterator() const;

protected:
  // Gives every particle the transportation process.
  void AddTransportation();
  void RegisterProcess(G4VProcess* process, G4ParticleDefinition* particle);

  G4ParticleTable* theParticleTable;
  G4int verboseLevel = 1;
  G4double defaultCutValue;
  G4bool fProcessesConstructed = false;
  G4bool fDumpCutsRequested = false;
  std::map<G4String, G4double> fCuts;
};

#endif
