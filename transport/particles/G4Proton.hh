/*
 * Declares the proton definition, reached through static accessors because its constructor is
 * private.
 */
#ifndef G4Proton_hh
#define G4Proton_hh

#include "G4ParticleDefinition.hh"

class G4Proton : public G4ParticleDefinition
{
public:
  static G4Proton* Definition();
  static G4Proton* ProtonDefinition();
  static G4Proton* Proton();

private:
  G4Proton();
};

#endif
