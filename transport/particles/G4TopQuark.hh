/*
 * Declares the top quark definition, a single object obtained from the static accessors.
 */
#ifndef G4TopQuark_hh
#define G4TopQuark_hh

#include "G4ParticleDefinition.hh"

class G4TopQuark : public G4ParticleDefinition
{
public:
  static G4TopQuark* Definition();
  static G4TopQuark* TopQuarkDefinition();
  static G4TopQuark* TopQuark();

private:
  G4TopQuark();
};

#endif
