/*
 * Declares one definition type for gluons, obtained through its static accessors.
 */
#ifndef G4Gluons_hh
#define G4Gluons_hh

#include "G4ParticleDefinition.hh"

class G4Gluons : public G4ParticleDefinition
{
public:
  static G4Gluons* Definition();
  static G4Gluons* GluonsDefinition();
  static G4Gluons* Gluons();

private:
  G4Gluons();
};

#endif
