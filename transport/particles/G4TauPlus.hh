/*
 * Declares the tau+ definition, whose private constructor leaves the static accessors as the way
 * in.
 */
#ifndef G4TauPlus_hh
#define G4TauPlus_hh

#include "G4ParticleDefinition.hh"

class G4TauPlus : public G4ParticleDefinition
{
public:
  static G4TauPlus* Definition();
  static G4TauPlus* TauPlusDefinition();
  static G4TauPlus* TauPlus();

private:
  G4TauPlus();
};

#endif
