/*
 * Declares the anti-top quark as a shared object that callers cannot construct themselves.
 */
#ifndef G4AntiTopQuark_hh
#define G4AntiTopQuark_hh

#include "G4ParticleDefinition.hh"

class G4AntiTopQuark : public G4ParticleDefinition
{
public:
  static G4AntiTopQuark* Definition();
  static G4AntiTopQuark* AntiTopQuarkDefinition();
  static G4AntiTopQuark* AntiTopQuark();

private:
  G4AntiTopQuark();
};

#endif
