/*
 * Declares the photon's definition type; a private constructor keeps creation inside the class.
 */
#ifndef G4Gamma_hh
#define G4Gamma_hh

#include "G4ParticleDefinition.hh"

class G4Gamma : public G4ParticleDefinition
{
public:
  static G4Gamma* Definition();
  static G4Gamma* GammaDefinition();
  static G4Gamma* Gamma();

private:
  G4Gamma();
};

#endif
