/*
 * Declares the tau- definition, a single object that callers obtain from the static accessors.
 */
#ifndef G4TauMinus_hh
#define G4TauMinus_hh

#include "G4ParticleDefinition.hh"

class G4TauMinus : public G4ParticleDefinition
{
public:
  static G4TauMinus* Definition();
  static G4TauMinus* TauMinusDefinition();
  static G4TauMinus* TauMinus();

private:
  G4TauMinus();
};

#endif
