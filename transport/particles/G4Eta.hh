/*
 * Declares the eta meson's definition type, with construction reserved to Definition().
 */
#ifndef G4Eta_hh
#define G4Eta_hh

#include "G4ParticleDefinition.hh"

class G4Eta : public G4ParticleDefinition
{
public:
  static G4Eta* Definition();
  static G4Eta* EtaDefinition();
  static G4Eta* Eta();

private:
  G4Eta();
};

#endif
