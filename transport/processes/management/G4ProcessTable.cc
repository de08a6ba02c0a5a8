/*
 * Records which process managers use each process, and answers searches by name, type or particle.
 * Managers call Insert and Remove as their own lists change, and an entry lasts as long as at
 * least one manager refers to it. Searches walk the entries in order of registration.
 */
#include "G4ProcessTable.hh"

#include <algorithm>

#include "G4ParticleDefinition.hh"
#include "G4ProcessManager.hh"
#include "G4ProcessTableMessenger.hh"
#include "G4VProcess.hh"

G4ProcessTable* G4ProcessTable::GetProcessTable()
{
  static G4ProcessTable table;
  return &table;
}

namespace
{
// The /process/ commands exist as soon as any process does.
void ensureMessenger()
{
  // The flag spares later insertions the call; the messenger is created with the first one.
  static bool created = false;
  if (!created) {
    created = true;
    G4ProcessTableMessenger::EnsureExists();
  }
}
}  // namespace

void G4ProcessTable::Insert(G4VProcess* process, G4ProcessManager* manager)
{
  ensureMessenger();
  for (Entry& e : fEntries) {
    if (e.process == process) {
      // A process shared by several particles keeps a single entry with several managers, and
      // inserting the same pair twice changes nothing.
      if (std::find(e.managers.begin(), e.managers.end(), manager) == e.managers.end())
        e.managers.push_back(manager);
      return;
    }
  }
  fEntries.push_back({process, {manager}});
}

void G4ProcessTable::Remove(G4VProcess* process, G4ProcessManager* manager)
{
  for (auto it = fEntries.begin(); it != fEntries.end(); ++it) {
    if (it->process != process) continue;
    it->managers.erase(std::remove(it->managers.begin(), it->managers.end(), manager),
                       it->managers.end());
    // Erasing invalidates the iterator, so the loop must end here rather than advance it.
    if (it->managers.empty()) fEntries.erase(it);
    return;
  }
}

G4VProcess* G4ProcessTable::FindProcess(const G4String& name, const G4String& particleName) const
{
  for (const Entry& e : fEntries) {
    if (e.process->GetProcessName() != name) continue;
    // Different processes may share a name, so when no manager of this entry matches the particle
    // the search goes on to later entries.
    for (const G4ProcessManager* m : e.managers)
      if (m->GetParticleType() != nullptr && m->GetParticleType()->GetParticleName() == particleName)
        return e.process;
  }
  return nullptr;
}

// Returns each distinct process object with this name, whichever particles use it; the result is
// empty when there is none.
std::vector<G4VProcess*> G4ProcessTable::FindProcesses(const G4String& name) const
{
  std::vector<G4VProcess*> found;
  for (const Entry& e : fEntries)
    if (e.process->GetProcessName() == name) found.push_back(e.process);
  return found;
}

std::vector<G4VProcess*> G4ProcessTable::FindProcesses(G4ProcessType type) const
{
  std::vector<G4VProcess*> found;
  for (const Entry& e : fEntries)
    if (e.process->GetProcessType() == type) found.push_back(e.process);
  return found;
}

std::vector<G4String> G4ProcessTable::GetNameList() const
{
  std::vector<G4String> names;
  for (const Entry& e : fEntries) {
    const G4String& name = e.process->GetProcessName();
    // A linear search instead of a set keeps the order of first registration.
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
  }
  return names;
}

std::vector<G4VProcess*> G4ProcessTable::GetProcesses() const
{
  std::vector<G4VProcess*> all;
  for (const Entry& e : fEntries) all.push_back(e.process);
  return all;
}
