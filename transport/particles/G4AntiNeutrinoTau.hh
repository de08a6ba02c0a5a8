/*
 * Declares the tau antineutrino as one shared object, so pointers to it can be compared for
 * identity.
 */
#ifndef G4AntiNeutrinoTau_hh
#define G4AntiNeutrinoTau_hh

#include "G4ParticleDefinition.hh"

class G4AntiNeutrinoTau : public G4ParticleDefinition
{
public:
  static G4AntiNeutrinoTau* Definition();
  static G4AntiNeutrinoTau* AntiNeutrinoTauDefinition();
  static G4AntiNeutrinoTau* AntiNeutrinoTau();

private:
  G4AntiNeutrinoTau();
};

#endif
