/*
 * Stores a constructor's name and type and hands out the iterator of the shared particle table.
 */
#include "G4VPhysicsConstructor.hh"

G4VPhysicsConstructor::G4VPhysicsConstructor(const G4String& name, G4int physicsType)
  : namePhysics(name), typePhysics(physicsType)
{}

G4ParticleTable::G4PTblDicIterator* G4VPhysicsConstructor::GetParticleIterator() const
{
  return G4ParticleTable::GetParticleTable()->GetIterator();
}
