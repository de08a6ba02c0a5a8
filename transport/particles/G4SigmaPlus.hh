/*
 * Declares the sigma+ definition, a single object handed out by the static accessors.
 */
#ifndef G4SigmaPlus_hh
#define G4SigmaPlus_hh

#include "G4ParticleDefinition.hh"

class G4SigmaPlus : public G4ParticleDefinition
{
public:
  static G4SigmaPlus* Definition();
  static G4SigmaPlus* SigmaPlusDefinition();
  static G4SigmaPlus* SigmaPlus();

private:
  G4SigmaPlus();
};

#endif
