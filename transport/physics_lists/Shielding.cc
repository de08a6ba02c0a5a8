/*
 * Builds the list name and optionally adds radioactive decay after the base physics. "LEND" gives
 * "ShieldingLEND", while "HP" gives plain "Shielding" and drops HadrPhysVariant from the name.
 */
#include "Shielding.hh"

#include "G4RadioactiveDecayPhysics.hh"

Shielding::Shielding(G4int verbose, const G4String& LEN_model, const G4String& HadrPhysVariant,
                     G4bool rad)
  : G4ReferencePhysicsList(verbose, LEN_model == "HP" ? G4String("Shielding")
                                                      : G4String("Shielding") + LEN_model + HadrPhysVariant),
    fNeutronModel(LEN_model)
{
  if (rad) RegisterPhysics(new G4RadioactiveDecayPhysics(verbose));
}
