/*
 * Builds the photons and geantinos up front by calling each Definition() for its side effect.
 */
#include "G4BosonConstructor.hh"

#include "G4Gamma.hh"
#include "G4OpticalPhoton.hh"
#include "G4Geantino.hh"
#include "G4ChargedGeantino.hh"

void G4BosonConstructor::ConstructParticle()
{
  G4Gamma::Definition();
  G4OpticalPhoton::Definition();
  G4Geantino::Definition();
  G4ChargedGeantino::Definition();
}
