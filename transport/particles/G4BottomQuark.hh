/*
 * Declares the bottom quark as one shared definition, kept single by its private constructor.
 */
#ifndef G4BottomQuark_hh
#define G4BottomQuark_hh

#include "G4ParticleDefinition.hh"

class G4BottomQuark : public G4ParticleDefinition
{
public:
  static G4BottomQuark* Definition();
  static G4BottomQuark* BottomQuarkDefinition();
  static G4BottomQuark* BottomQuark();

private:
  G4BottomQuark();
};

#endif
