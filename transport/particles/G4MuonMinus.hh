#ifndef G4MuonMinus_hh
#define G4MuonMinus_hh

#include "G4ParticleDefinition.hh"

class G4MuonMinus : public G4ParticleDefinition
{
public:
  static G4MuonMinus* Definition();
  static G4MuonMinus* MuonMinusDefinition();
  static G4MuonMinus* MuonMinus();

private:
  G4MuonMinus();
};

#endif
