/*
 * Puts a physics list together from separate constructors, held in registration order and owned by
 * the list. Registering one makes its particles at once, while its processes wait for
 * ConstructProcess. After fProcessesConstructed is set, the set of constructors can no longer be
 * changed. Known types and names are kept unique on registration.
 */
#include "G4VModularPhysicsList.hh"

#include <algorithm>

#include "G4Exception.hh"
#include "G4StateManager.hh"

G4VModularPhysicsList::~G4VModularPhysicsList()
{
  for (G4VPhysicsConstructor* c : fConstructors) delete c;
}

void G4VModularPhysicsList::ConstructParticle()
{
  // Constructors have already made their particles when they were registered, so their
  // ConstructParticle must tolerate being called again.
  for (G4VPhysicsConstructor* c : fConstructors) c->ConstructParticle();
}

void G4VModularPhysicsList::ConstructProcess()
{
  // Transportation is added before the constructors' processes, which then follow in registration
  // order.
  AddTransportation();
  for (G4VPhysicsConstructor* c : fConstructors) c->ConstructProcess();
}

void G4VModularPhysicsList::RegisterPhysics(G4VPhysicsConstructor* physics)
{
  if (physics == nullptr) return;
  if (fProcessesConstructed) {
    G4Exception("G4VModularPhysicsList::RegisterPhysics", "Run0201", JustWarning,
                "Processes are already constructed: the physics constructor is not registered.");
    return;
  }
  const G4int type = physics->GetPhysicsType();
  for (const G4VPhysicsConstructor* c : fConstructors) {
    // The same object twice is silently accepted. A different one with the same name or known type
    // is refused with a warning and stays with the caller.
    if (c == physics) return;
    if (c->GetPhysicsName() == physics->GetPhysicsName() ||
        (type != bUnknown && c->GetPhysicsType() == type)) {
      G4ExceptionDescription ed;
      ed << "A physics constructor of the kind of " << physics->GetPhysicsName() << " ("
         << c->GetPhysicsName() << ") is already registered; " << physics->GetPhysicsName()
         << " is not.";
      G4Exception("G4VModularPhysicsList::RegisterPhysics", "Run0202", JustWarning, ed);
      return;
    }
  }
  fConstructors.push_back(physics);
  // Particles of a constructor registered late must exist too.
  physics->ConstructParticle();
}

void G4VModularPhysicsList::ReplacePhysics(G4VPhysicsConstructor* physics)
{
  if (physics == nullptr || fProcessesConstructed) return;
  const G4int type = physics->GetPhysicsType();
  // The new constructor takes the old one's place, so the order in which processes are built does
  // not change. With type bUnknown nothing matches and it is registered as an addition.
  for (G4VPhysicsConstructor*& c : fConstructors) {
    if (type != bUnknown && c->GetPhysicsType() == type) {
      // Replacing a constructor by itself must not delete it.
      if (c != physics) delete c;
      c = physics;
      physics->ConstructParticle();
      return;
    }
  }
  RegisterPhysics(physics);
}

// Takes the constructor out without deleting it, so it belongs to the caller again; the overloads
// by type and by name delete what they remove.
void G4VModularPhysicsList::RemovePhysics(G4VPhysicsConstructor* physics)
{
  if (fProcessesConstructed) return;
  fConstructors.erase(std::remove(fConstructors.begin(), fConstructors.end(), physics),
                      fConstructors.end());
}

void G4VModularPhysicsList::RemovePhysics(G4int type)
{
  if (fProcessesConstructed) return;
  for (auto it = fConstructors.begin(); it != fConstructors.end();) {
    if ((*it)->GetPhysicsType() == type) {
      delete *it;
      // erase returns the next element, so the iterator is advanced only when nothing was removed.
      it = fConstructors.erase(it);
    }
    else {
      ++it;
    }
  }
}

void G4VModularPhysicsList::RemovePhysics(const G4String& name)
{
  if (fProcessesConstructed) return;
  for (auto it = fConstructors.begin(); it != fConstructors.end();) {
    if ((*it)->GetPhysicsName() == name) {
      delete *it;
      it = fConstructors.erase(it);
    }
    else {
      ++it;
    }
  }
}

const G4VPhysicsConstructor* G4VModularPhysicsList::GetPhysics(G4int index) const
{
  // An index outside the list gives null, as a failed search by name or type does.
  if (index < 0 || index >= GetNumberOfPhysics()) return nullptr;
  return fConstructors[static_cast<std::size_t>(index)];
}

const G4VPhysicsConstructor* G4VModularPhysicsList::GetPhysics(const G4String& name) const
{
  for (const G4VPhysicsConstructor* c : fConstructors)
    if (c->GetPhysicsName() == name) return c;
  return nullptr;
}

const G4VPhysicsConstructor* G4VModularPhysicsList::GetPhysicsWithType(G4int type) const
{
  for (const G4VPhysicsConstructor* c : fConstructors)
    if (c->GetPhysicsType() == type) return c;
  return nullptr;
}

void G4VModularPhysicsList::SetVerboseLevel(G4int level)
{
  G4VUserPhysicsList::SetVerboseLevel(level);
  // Reaches the constructors registered so far; one added later keeps its own level.
  for (G4VPhysicsConstructor* c : fConstructors) c->SetVerboseLevel(level);
}
