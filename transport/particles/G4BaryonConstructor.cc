/*
 * Forces the listed baryons into existence by calling their accessors and dropping the results.
 */
#include "G4BaryonConstructor.hh"

#include "G4Proton.hh"
#include "G4AntiProton.hh"
#include "G4Neutron.hh"
#include "G4AntiNeutron.hh"
#include "G4Lambda.hh"
#include "G4SigmaPlus.hh"
#include "G4SigmaMinus.hh"

void G4BaryonConstructor::ConstructParticle()
{
  G4Proton::Definition();
  G4AntiProton::Definition();
  G4Neutron::Definition();
  // Its decay channel names "anti_proton", so keep both in this list.
  G4AntiNeutron::Definition();
  G4Lambda::Definition();
  G4SigmaPlus::Definition();
  G4SigmaMinus::Definition();
}
