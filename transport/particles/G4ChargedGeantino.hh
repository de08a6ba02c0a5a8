#ifndef G4ChargedGeantino_hh
#define G4ChargedGeantino_hh

#include "G4ParticleDefinition.hh"

// A geantino with a positive charge: it follows magnetic fields and nothing else.
class G4ChargedGeantino : public G4ParticleDefinition
{
public:
  static G4ChargedGeantino* Definition();
  static G4ChargedGeantino* ChargedGeantinoDefinition();
  static G4ChargedGeantino* ChargedGeantino();

private:
  G4ChargedGeantino();
};

#endif
