#ifndef G4KaonMinus_hh
#define G4KaonMinus_hh

#include "G4ParticleDefinition.hh"

class G4KaonMinus : public G4ParticleDefinition
{
public:
  static G4KaonMinus* Definition();
  static G4KaonMinus* KaonMinusDefinition();
  static G4KaonMinus* KaonMinus();

private:
  G4KaonMinus();
};

#endif
