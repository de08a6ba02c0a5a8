/*
 * Declares the electron antineutrino as one shared particle definition with three interchangeable
 * accessors.
 */
#ifndef G4AntiNeutrinoE_hh
#define G4AntiNeutrinoE_hh

#include "G4ParticleDefinition.hh"

class G4AntiNeutrinoE : public G4ParticleDefinition
{
public:
  static G4AntiNeutrinoE* Definition();
  static G4AntiNeutrinoE* AntiNeutrinoEDefinition();
  static G4AntiNeutrinoE* AntiNeutrinoE();

private:
  G4AntiNeutrinoE();
};

#endif
