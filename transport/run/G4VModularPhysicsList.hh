#ifndef G4VModularPhysicsList_hh
#define G4VModularPhysicsList_hh

#include <vector>

#include "G4VPhysicsConstructor.hh"
#include "G4VUserPhysicsList.hh"

// A physics list made of physics constructors, at most one of each kind.
class G4VModularPhysicsList : public G4VUserPhysicsList
{
public:
  G4VModularPhysicsList() = default;
  ~G4VModularPhysicsList() override;

  void ConstructParticle() override;
  void ConstructProcess() override;

  // A second constructor of a kind already present is refused with a warning.
  void RegisterPhysics(G4VPhysicsConstructor* physics);
  // Replaces (and deletes) the constructor of the same kind.
  void ReplacePhysics(G4VPhysicsConstructor* physics);
  void RemovePhysics(G4VPhysicsConstructor* physics);
  void RemovePhysics(G4int type);
  void RemovePhysics(const G4String& name);
  const G4VPhysicsConstructor* GetPhysics(G4int index) const;
  const G4VPhysicsConstructor* GetPhysics(const G4String& name) const;
  const G4VPhysicsConstructor* GetPhysicsWithType(G4int type) const;
  G4int GetNumberOfPhysics() const { return static_cast<G4int>(fConstructors.size()); }

  void SetVerboseLevel(G4int level);

private:
  std::vector<G4VPhysicsConstructor*> fConstructors;
};

#endif
