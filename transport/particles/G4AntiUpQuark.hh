/*
 * Declares the anti-up quark, a singleton reached by any of three static accessors.
 */
#ifndef G4AntiUpQuark_hh
#define G4AntiUpQuark_hh

#include "G4ParticleDefinition.hh"

class G4AntiUpQuark : public G4ParticleDefinition
{
public:
  static G4AntiUpQuark* Definition();
  static G4AntiUpQuark* AntiUpQuarkDefinition();
  static G4AntiUpQuark* AntiUpQuark();

private:
  G4AntiUpQuark();
};

#endif
