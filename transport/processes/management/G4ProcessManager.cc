/*
 * Keeps one particle's processes with an order for each of three stages, and serves sorted lists
 * of them. Changes go to fEntries and set fDirty; the next list request runs Rebuild, which
 * derives the cached vectors again. Adding and removing also update the shared G4ProcessTable, so
 * both records of who uses a process stay in step.
 */
#include "G4ProcessManager.hh"

#include <algorithm>

#include "G4ParticleDefinition.hh"
#include "G4ProcessTable.hh"
#include "G4VProcess.hh"
#include "G4ios.hh"

G4ProcessManager::G4ProcessManager(const G4ParticleDefinition* particle) : fParticle(particle) {}

G4int G4ProcessManager::AddProcess(G4VProcess* process, G4int ordAtRest, G4int ordAlongStep,
                                   G4int ordPostStep)
{
  // Refusing duplicates here keeps one entry per process, which RemoveProcess relies on when it
  // erases just the first match.
  if (process == nullptr || HasProcess(process)) return -1;
  // The sequence number is not reused after a removal, so it still tells which of two processes
  // was added first.
  fEntries.push_back({process, {ordAtRest, ordAlongStep, ordPostStep}, fSequence++});
  G4ProcessTable::GetProcessTable()->Insert(process, this);
  fDirty = true;
  // The index is a position in fEntries, so removing an earlier process shifts it down.
  return static_cast<G4int>(fEntries.size()) - 1;
}

G4int G4ProcessManager::AddRestProcess(G4VProcess* process, G4int ord)
{
  return AddProcess(process, ord, ordInActive, ordInActive);
}

G4int G4ProcessManager::AddDiscreteProcess(G4VProcess* process, G4int ord)
{
  return AddProcess(process, ordInActive, ordInActive, ord);
}

G4int G4ProcessManager::AddContinuousProcess(G4VProcess* process, G4int ord)
{
  return AddProcess(process, ordInActive, ord, ordInActive);
}

G4VProcess* G4ProcessManager::RemoveProcess(G4VProcess* process)
{
  const auto it = std::find_if(fEntries.begin(), fEntries.end(),
                               [process](const Entry& e) { return e.process == process; });
  if (it == fEntries.end()) return nullptr;
  fEntries.erase(it);
  // The table forgets this manager, and drops the process once no manager is left. Neither step
  // deletes the process, which goes back to the caller.
  G4ProcessTable::GetProcessTable()->Remove(process, this);
  fDirty = true;
  return process;
}

void G4ProcessManager::SetProcessOrdering(G4VProcess* process, G4ProcessVectorDoItIndex stage,
                                          G4int ordDoIt)
{
  // A process that is not listed changes no order. A negative order takes the process out of the
  // stage.
  for (Entry& e : fEntries) {
    if (e.process != process) continue;
    if (stage == idxAll) {
      for (G4int& o : e.order) o = ordDoIt;
    }
    else {
      e.order[stage] = ordDoIt;
    }
  }
  fDirty = true;
}

void G4ProcessManager::SetProcessOrderingToFirst(G4VProcess* process,
                                                 G4ProcessVectorDoItIndex stage)
{
  SetProcessOrdering(process, stage, 0);
}

void G4ProcessManager::SetProcessOrderingToLast(G4VProcess* process,
                                                G4ProcessVectorDoItIndex stage)
{
  SetProcessOrdering(process, stage, ordLast);
}

G4VProcess* G4ProcessManager::GetProcess(const G4String& name) const
{
  for (const Entry& e : fEntries)
    if (e.process->GetProcessName() == name) return e.process;
  return nullptr;
}

G4bool G4ProcessManager::HasProcess(const G4VProcess* process) const
{
  return std::any_of(fEntries.begin(), fEntries.end(),
                     [process](const Entry& e) { return e.process == process; });
}

// Const because it changes just the mutable caches. It refills the vectors in place, so a
// reference obtained earlier from a getter sees the new contents, and iterators into it do not
// survive.
void G4ProcessManager::Rebuild() const
{
  fAll.clear();
  for (const Entry& e : fEntries) fAll.push_back(e.process);
  for (int stage = 0; stage < 3; ++stage) {
    std::vector<const Entry*> active;
    for (const Entry& e : fEntries)
      if (e.order[stage] >= 0) active.push_back(&e);
    // Equal orders fall back to the order of adding: processes added with 1000, 0 and 1000 act as
    // second, first, third.
    std::stable_sort(active.begin(), active.end(), [stage](const Entry* a, const Entry* b) {
      if (a->order[stage] != b->order[stage]) return a->order[stage] < b->order[stage];
      return a->sequence < b->sequence;
    });
    fStage[stage].clear();
    for (const Entry* e : active) fStage[stage].push_back(e->process);
  }
  fDirty = false;
}

void G4ProcessManager::DumpInfo() const
{
  G4cout << "Processes of " << (fParticle ? fParticle->GetParticleName() : G4String("?")) << ":"
         << G4endl;
  for (const Entry& e : fEntries) {
    G4cout << "  " << e.process->GetProcessName() << " [" << e.order[0] << ", " << e.order[1]
           << ", " << e.order[2] << "]" << G4endl;
  }
}
