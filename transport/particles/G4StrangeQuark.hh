/*
 * Declares the strange quark definition, a single object whose private constructor leaves creation
 * to Definition.
 */
#ifndef G4StrangeQuark_hh
#define G4StrangeQuark_hh

#include "G4ParticleDefinition.hh"

class G4StrangeQuark : public G4ParticleDefinition
{
public:
  static G4StrangeQuark* Definition();
  static G4StrangeQuark* StrangeQuarkDefinition();
  static G4StrangeQuark* StrangeQuark();

private:
  G4StrangeQuark();
};

#endif
