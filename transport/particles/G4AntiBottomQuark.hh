/*
 * Declares the anti-bottom quark, whose private constructor leaves the static accessors as the way
 * to get it.
 */
#ifndef G4AntiBottomQuark_hh
#define G4AntiBottomQuark_hh

#include "G4ParticleDefinition.hh"

class G4AntiBottomQuark : public G4ParticleDefinition
{
public:
  static G4AntiBottomQuark* Definition();
  static G4AntiBottomQuark* AntiBottomQuarkDefinition();
  static G4AntiBottomQuark* AntiBottomQuark();

private:
  G4AntiBottomQuark();
};

#endif
