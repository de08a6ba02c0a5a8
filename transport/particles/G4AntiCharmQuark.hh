/*
 * Declares the anti-charm quark as a singleton; its three accessors give the same pointer.
 */
#ifndef G4AntiCharmQuark_hh
#define G4AntiCharmQuark_hh

#include "G4ParticleDefinition.hh"

class G4AntiCharmQuark : public G4ParticleDefinition
{
public:
  static G4AntiCharmQuark* Definition();
  static G4AntiCharmQuark* AntiCharmQuarkDefinition();
  static G4AntiCharmQuark* AntiCharmQuark();

private:
  G4AntiCharmQuark();
};

#endif
