/*
 * Declares the pi0 singleton, built on the first call to any static accessor.
 */
#ifndef G4PionZero_hh
#define G4PionZero_hh

#include "G4ParticleDefinition.hh"

class G4PionZero : public G4ParticleDefinition
{
public:
  static G4PionZero* Definition();
  static G4PionZero* PionZeroDefinition();
  static G4PionZero* PionZero();

private:
  G4PionZero();
};

#endif
