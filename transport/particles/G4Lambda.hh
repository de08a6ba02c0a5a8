#ifndef G4Lambda_hh
#define G4Lambda_hh

#include "G4ParticleDefinition.hh"

class G4Lambda : public G4ParticleDefinition
{
public:
  static G4Lambda* Definition();
  static G4Lambda* LambdaDefinition();
  static G4Lambda* Lambda();

private:
  G4Lambda();
};

#endif
