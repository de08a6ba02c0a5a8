#ifndef Shielding_hh
#define Shielding_hh

#include "G4ReferencePhysicsList.hh"

// The shielding list; its neutron model name only labels the list here, and
// `rad` adds radioactive decay.
class Shielding : public G4ReferencePhysicsList
{
public:
  explicit Shielding(G4int verbose = 1, const G4String& LEN_model = "HP",
                     const G4String& HadrPhysVariant = "", G4bool rad = false);

  const G4String& GetNeutronModel() const { return fNeutronModel; }

private:
  G4String fNeutronModel;
};

#endif
