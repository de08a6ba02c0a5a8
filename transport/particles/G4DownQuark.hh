/*
 * Declares the down quark's definition type; the private constructor leaves creation to the static
 * Definition().
 */
#ifndef G4DownQuark_hh
#define G4DownQuark_hh

#include "G4ParticleDefinition.hh"

class G4DownQuark : public G4ParticleDefinition
{
public:
  static G4DownQuark* Definition();
  static G4DownQuark* DownQuarkDefinition();
  static G4DownQuark* DownQuark();

private:
  G4DownQuark();
};

#endif
