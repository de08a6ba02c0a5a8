#ifndef G4NeutrinoE_hh
#define G4NeutrinoE_hh

#include "G4ParticleDefinition.hh"

class G4NeutrinoE : public G4ParticleDefinition
{
public:
  static G4NeutrinoE* Definition();
  static G4NeutrinoE* NeutrinoEDefinition();
  static G4NeutrinoE* NeutrinoE();

private:
  G4NeutrinoE();
};

#endif
