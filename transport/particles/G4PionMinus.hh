/*
 * Declares the pi- singleton; with a private constructor, callers go through the static accessors.
 */
#ifndef G4PionMinus_hh
#define G4PionMinus_hh

#include "G4ParticleDefinition.hh"

class G4PionMinus : public G4ParticleDefinition
{
public:
  static G4PionMinus* Definition();
  static G4PionMinus* PionMinusDefinition();
  static G4PionMinus* PionMinus();

private:
  G4PionMinus();
};

#endif
