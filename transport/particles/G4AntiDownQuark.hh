/*
 * Declares the anti-down quark, obtained through static accessors because its constructor is
 * private.
 */
#ifndef G4AntiDownQuark_hh
#define G4AntiDownQuark_hh

#include "G4ParticleDefinition.hh"

class G4AntiDownQuark : public G4ParticleDefinition
{
public:
  static G4AntiDownQuark* Definition();
  static G4AntiDownQuark* AntiDownQuarkDefinition();
  static G4AntiDownQuark* AntiDownQuark();

private:
  G4AntiDownQuark();
};

#endif
