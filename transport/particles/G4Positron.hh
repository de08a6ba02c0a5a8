/*
 * Declares the positron singleton; the private constructor keeps other code from making a second.
 */
#ifndef G4Positron_hh
#define G4Positron_hh

#include "G4ParticleDefinition.hh"

class G4Positron : public G4ParticleDefinition
{
public:
  static G4Positron* Definition();
  static G4Positron* PositronDefinition();
  static G4Positron* Positron();

private:
  G4Positron();
};

#endif
