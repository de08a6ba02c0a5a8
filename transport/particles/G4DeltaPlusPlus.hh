/*
 * Declares the delta++ as one shared definition that sets up its own decay on construction.
 */
#ifndef G4DeltaPlusPlus_hh
#define G4DeltaPlusPlus_hh

#include "G4ParticleDefinition.hh"

class G4DeltaPlusPlus : public G4ParticleDefinition
{
public:
  static G4DeltaPlusPlus* Definition();
  static G4DeltaPlusPlus* DeltaPlusPlusDefinition();
  static G4DeltaPlusPlus* DeltaPlusPlus();

private:
  G4DeltaPlusPlus();
};

#endif
