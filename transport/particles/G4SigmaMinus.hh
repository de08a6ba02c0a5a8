/*
 * Declares the sigma- definition, a single object that callers reach through the static accessors.
 */
#ifndef G4SigmaMinus_hh
#define G4SigmaMinus_hh

#include "G4ParticleDefinition.hh"

class G4SigmaMinus : public G4ParticleDefinition
{
public:
  static G4SigmaMinus* Definition();
  static G4SigmaMinus* SigmaMinusDefinition();
  static G4SigmaMinus* SigmaMinus();

private:
  G4SigmaMinus();
};

#endif
