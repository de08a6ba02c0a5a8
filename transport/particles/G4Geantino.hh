#ifndef G4Geantino_hh
#define G4Geantino_hh

#include "G4ParticleDefinition.hh"

// A test particle that only moves: it has no interaction at all.
class G4Geantino : public G4ParticleDefinition
{
public:
  static G4Geantino* Definition();
  static G4Geantino* GeantinoDefinition();
  static G4Geantino* Geantino();

private:
  G4Geantino();
};

#endif
