/*
 * Declares the pi+ singleton, whose three static accessors all return the same object.
 */
#ifndef G4PionPlus_hh
#define G4PionPlus_hh

#include "G4ParticleDefinition.hh"

class G4PionPlus : public G4ParticleDefinition
{
public:
  static G4PionPlus* Definition();
  static G4PionPlus* PionPlusDefinition();
  static G4PionPlus* PionPlus();

private:
  G4PionPlus();
};

#endif
