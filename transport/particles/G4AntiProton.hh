/*
 * Declares the antiproton as a single shared particle definition with a private constructor.
 */
#ifndef G4AntiProton_hh
#define G4AntiProton_hh

#include "G4ParticleDefinition.hh"

class G4AntiProton : public G4ParticleDefinition
{
public:
  static G4AntiProton* Definition();
  static G4AntiProton* AntiProtonDefinition();
  static G4AntiProton* AntiProton();

private:
  G4AntiProton();
};

#endif
