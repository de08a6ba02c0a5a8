/*
 * Declares the anti-strange quark, a singleton whose three static accessors lead to the same
 * object.
 */
#ifndef G4AntiStrangeQuark_hh
#define G4AntiStrangeQuark_hh

#include "G4ParticleDefinition.hh"

class G4AntiStrangeQuark : public G4ParticleDefinition
{
public:
  static G4AntiStrangeQuark* Definition();
  static G4AntiStrangeQuark* AntiStrangeQuarkDefinition();
  static G4AntiStrangeQuark* AntiStrangeQuark();

private:
  G4AntiStrangeQuark();
};

#endif
