#ifndef G4NeutrinoTau_hh
#define G4NeutrinoTau_hh

#include "G4ParticleDefinition.hh"

class G4NeutrinoTau : public G4ParticleDefinition
{
public:
  static G4NeutrinoTau* Definition();
  static G4NeutrinoTau* NeutrinoTauDefinition();
  static G4NeutrinoTau* NeutrinoTau();

private:
  G4NeutrinoTau();
};

#endif
