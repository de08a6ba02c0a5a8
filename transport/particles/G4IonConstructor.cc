/*
 * Requests the four light ions and then the generic ion; the returned pointers are not kept.
 */
#include "G4IonConstructor.hh"

#include "G4Deuteron.hh"
#include "G4Triton.hh"
#include "G4He3.hh"
#include "G4Alpha.hh"
#include "G4GenericIon.hh"

void G4IonConstructor::ConstructParticle()
{
  G4Deuteron::Definition();
  G4Triton::Definition();
  G4He3::Definition();
  G4Alpha::Definition();
  G4GenericIon::Definition();
}
