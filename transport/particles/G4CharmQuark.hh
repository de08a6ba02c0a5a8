/*
 * Declares the charm quark, a singleton whose accessors all return the same pointer.
 */
#ifndef G4CharmQuark_hh
#define G4CharmQuark_hh

#include "G4ParticleDefinition.hh"

class G4CharmQuark : public G4ParticleDefinition
{
public:
  static G4CharmQuark* Definition();
  static G4CharmQuark* CharmQuarkDefinition();
  static G4CharmQuark* CharmQuark();

private:
  G4CharmQuark();
};

#endif
