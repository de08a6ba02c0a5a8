/*
 * Sets physics up in two stages: Construct gives the particles process managers and processes
 * once, and BuildPhysicsTable then updates the material-cuts couples and has the processes build
 * their tables. Range cuts are held in fCuts, and each accepted change is passed on to the
 * G4ProductionCutsTable, to be used by the next BuildPhysicsTable. Walks over the particles share
 * the particle table's iterator, which is why each one starts with reset().
 */
#include "G4VUserPhysicsList.hh"

#include "G4IonTable.hh"
#include "G4ParticleDefinition.hh"
#include "G4PhysicsListHelper.hh"
#include "G4ProcessManager.hh"
#include "G4Navigator.hh"
#include "G4ProductionCutsTable.hh"
#include "G4TransportationManager.hh"
#include "G4SystemOfUnits.hh"
#include "G4Transportation.hh"
#include "G4VProcess.hh"
#include "G4ios.hh"

namespace
{
const char* const kCutParticles[] = {"gamma", "e-", "e+", "proton"};
}

G4VUserPhysicsList::G4VUserPhysicsList()
  : theParticleTable(G4ParticleTable::GetParticleTable()), defaultCutValue(0.7 * mm)
{
  // Called directly, not through SetCuts: a derived override cannot be reached from this
  // constructor.
  SetCutsWithDefault();
}

G4VUserPhysicsList::~G4VUserPhysicsList() = default;

void G4VUserPhysicsList::SetCuts() { SetCutsWithDefault(); }

void G4VUserPhysicsList::SetCutsWithDefault()
{
  // Overwrites cuts set one by one: with the initial default, an e- cut of 0.1 mm goes back to 0.7
  // mm.
  for (const char* name : kCutParticles) fCuts[name] = defaultCutValue;
  G4ProductionCutsTable::GetProductionCutsTable()->SetDefaultRangeCuts(
    fCuts["gamma"], fCuts["e-"], fCuts["e+"], fCuts["proton"]);
}

void G4VUserPhysicsList::SetDefaultCutValue(G4double newCut)
{
  if (newCut <= 0.) {
    G4ExceptionDescription ed;
    ed << "The default cut must be positive: " << newCut / mm << " mm refused.";
    G4Exception("G4VUserPhysicsList::SetDefaultCutValue", "Run0501", JustWarning, ed);
    return;
  }
  // Must be stored before the next call, which reads it.
  defaultCutValue = newCut;
  SetCutsWithDefault();
}

void G4VUserPhysicsList::SetCutValue(G4double cut, const G4String& particleName)
{
  // Zero and negative cuts are dropped without a message, and the old cut stays.
  if (cut <= 0.) return;
  fCuts[particleName] = cut;
  // The table takes the four cuts together, so the unchanged ones are sent again. A cut for any
  // other name is stored but alters none of these arguments.
  G4ProductionCutsTable::GetProductionCutsTable()->SetDefaultRangeCuts(
    GetCutValue("gamma"), GetCutValue("e-"), GetCutValue("e+"), GetCutValue("proton"));
}

G4double G4VUserPhysicsList::GetCutValue(const G4String& particleName) const
{
  // A lookup with operator[] would insert a zero cut for an unknown name, and a const map does not
  // allow it.
  const auto it = fCuts.find(particleName);
  return it != fCuts.end() ? it->second : defaultCutValue;
}

G4ParticleTable::G4PTblDicIterator* G4VUserPhysicsList::GetParticleIterator() const
{
  return theParticleTable->GetIterator();
}

void G4VUserPhysicsList::Construct()
{
  // A second pass would add the processes again.
  if (fProcessesConstructed) return;
  // Every particle needs a process manager before processes can be added.
  auto* iterator = GetParticleIterator();
  iterator->reset();
  while ((*iterator)()) {
    G4ParticleDefinition* particle = iterator->value();
    if (particle->GetProcessManager() == nullptr)
      particle->SetProcessManager(new G4ProcessManager(particle));
  }
  ConstructProcess();
  // Ions made before now have no processes of their own: like every ion they
  // are tracked with GenericIon's.
  if (G4ParticleDefinition* generic = theParticleTable->GetGenericIon()) {
    G4IonTable* ions = G4IonTable::GetIonTable();
    for (G4int i = 0; i < ions->Entries(); ++i) {
      // An ion with its own manager keeps it. The others share GenericIon's object, so a process
      // added to that manager later reaches them as well.
      G4ParticleDefinition* ion = ions->GetParticle(i);
      if (ion != nullptr && ion != generic && ion->GetProcessManager() == nullptr)
        ion->SetProcessManager(generic->GetProcessManager());
    }
  }
  fProcessesConstructed = true;
}

void G4VUserPhysicsList::AddTransportation()
{
  // One instance serves all the particles.
  auto* transportation = new G4Transportation(verboseLevel);
  auto* iterator = GetParticleIterator();
  iterator->reset();
  while ((*iterator)()) {
    G4ParticleDefinition* particle = iterator->value();
    G4ProcessManager* manager = particle->GetProcessManager();
    // Construct has normally made the managers by now; this covers particles that appeared since
    // then.
    if (manager == nullptr) {
      manager = new G4ProcessManager(particle);
      particle->SetProcessManager(manager);
    }
    // Short-lived resonances are never tracked.
    if (particle->IsShortLived()) continue;
    // Inactive at rest, and at index 0 along and after the step, which puts it first in both.
    manager->AddProcess(transportation, ordInActive, 0, 0);
  }
}

void G4VUserPhysicsList::RegisterProcess(G4VProcess* process, G4ParticleDefinition* particle)
{
  G4PhysicsListHelper::GetPhysicsListHelper()->RegisterProcess(process, particle);
}

void G4VUserPhysicsList::BuildPhysicsTable()
{
  G4ProductionCutsTable* cuts = G4ProductionCutsTable::GetProductionCutsTable();
  // Only the materials of the geometry about to run get couples and tables.
  cuts->UpdateCoupleTable(
    G4TransportationManager::GetTransportationManager()->GetNavigatorForTracking()->GetWorldVolume());
  auto* iterator = GetParticleIterator();
  iterator->reset();
  while ((*iterator)()) {
    G4ParticleDefinition* particle = iterator->value();
    const G4ProcessManager* manager = particle->GetProcessManager();
    if (manager == nullptr) continue;
    for (G4VProcess* p : manager->GetProcessList()) {
      // Preparation comes before building for each process. A process shared by several particles,
      // such as transportation, gets both calls for each of them.
      p->PreparePhysicsTable(*particle);
      p->BuildPhysicsTable(*particle);
    }
  }
  // The couples are up to date here, so a waiting request can be met; clearing the flag prints
  // them once per request.
  if (fDumpCutsRequested) {
    cuts->DumpCouples();
    fDumpCutsRequested = false;
  }
}

void G4VUserPhysicsList::DumpCutValuesTable(G4int) { fDumpCutsRequested = true; }

void G4VUserPhysicsList::DumpCutValuesTableIfRequested()
{
  if (!fDumpCutsRequested) return;
  G4ProductionCutsTable::GetProductionCutsTable()->DumpCouples();
  fDumpCutsRequested = false;
}

void G4VUserPhysicsList::DumpList() const
{
  auto* iterator = GetParticleIterator();
  iterator->reset();
  G4int n = 0;
  while ((*iterator)()) {
    // Eight names to a line: the 8th and 16th are followed by a newline, the 9th by a comma.
    G4cout << iterator->value()->GetParticleName() << ((++n % 8) == 0 ? "\n" : ", ");
  }
  G4cout << G4endl;
}
