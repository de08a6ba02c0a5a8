#ifndef G4ProcessManager_hh
#define G4ProcessManager_hh

#include <vector>

#include "G4String.hh"
#include "G4Types.hh"

class G4ParticleDefinition;
class G4VProcess;

enum G4ProcessVectorDoItIndex
{
  idxAll = -1,
  idxAtRest = 0,
  idxAlongStep = 1,
  idxPostStep = 2
};

enum G4ProcessVectorTypeIndex
{
  typeGPIL = 0,
  typeDoIt = 1
};

enum G4ProcessVectorOrdering
{
  ordInActive = -1,
  ordDefault = 1000,
  ordLast = 9999
};

// The processes of one particle kind, with the order in which they act in
// each stage (at rest, along the step, at the step's end). Owns nothing: the
// processes belong to the process table.
class G4ProcessManager
{
public:
  explicit G4ProcessManager(const G4ParticleDefinition* particle);
  G4ProcessManager(const G4ProcessManager&) = delete;
  G4ProcessManager& operator=(const G4ProcessManager&) = delete;

  // Order -1 leaves the process out of that stage; lower orders act first.
  // Returns the process's index, or -1 when it was refused.
  G4int AddProcess(G4VProcess* process, G4int ordAtRest = ordInActive,
                   G4int ordAlongStep = ordInActive, G4int ordPostStep = ordInActive);
  G4int AddRestProcess(G4VProcess* process, G4int ord = ordDefault);
  G4int AddDiscreteProcess(G4VProcess* process, G4int ord = ordDefault);
  G4int AddContinuousProcess(G4VProcess* process, G4int ord = ordDefault);
  G4VProcess* RemoveProcess(G4VProcess* process);
  void SetProcessOrdering(G4VProcess* process, G4ProcessVectorDoItIndex stage,
                          G4int ordDoIt = ordDefault);
  void SetProcessOrderingToFirst(G4VProcess* process, G4ProcessVectorDoItIndex stage);
  void SetProcessOrderingToLast(G4VProcess* process, G4ProcessVectorDoItIndex stage);

  G4int GetProcessListLength() const { return static_cast<G4int>(fEntries.size()); }
  // All the processes, in the order they were added.
  const std::vector<G4VProcess*>& GetProcessList() const
  {
    if (fDirty) Rebuild();
    return fAll;
  }
  G4VProcess* GetProcess(const G4String& name) const;
  G4bool HasProcess(const G4VProcess* process) const;
  const G4ParticleDefinition* GetParticleType() const { return fParticle; }

  // The active processes of one stage in the order they act (asked for on
  // every step, hence inline).
  const std::vector<G4VProcess*>& GetAtRestProcesses() const { return Stage(idxAtRest); }
  const std::vector<G4VProcess*>& GetAlongStepProcesses() const { return Stage(idxAlongStep); }
  const std::vector<G4VProcess*>& GetPostStepProcesses() const { return Stage(idxPostStep); }

  void DumpInfo() const;
  void SetVerboseLevel(G4int level) { fVerbose = level; }

private:
  struct Entry
  {
    G4VProcess* process;
    G4int order[3];
    G4int sequence;
  };
  void Rebuild() const;
  const std::vector<G4VProcess*>& Stage(G4ProcessVectorDoItIndex stage) const
  {
    if (fDirty) Rebuild();
    return fStage[stage];
  }

  const G4ParticleDefinition* fParticle;
  std::vector<Entry> fEntries;
  G4int fSequence = 0;
  mutable std::vector<G4VProcess*> fStage[3];
  mutable std::vector<G4VProcess*> fAll;
  mutable G4bool fDirty = true;
  G4int fVerbose = 0;
};

#endif
