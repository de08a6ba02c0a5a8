/*
 * Declares the up quark definition, a single object obtained from the static accessors.
 */
#ifndef G4UpQuark_hh
#define G4UpQuark_hh

#include "G4ParticleDefinition.hh"

class G4UpQuark : public G4ParticleDefinition
{
public:
  static G4UpQuark* Definition();
  static G4UpQuark* UpQuarkDefinition();
  static G4UpQuark* UpQuark();

private:
  G4UpQuark();
};

#endif
