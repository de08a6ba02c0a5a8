#ifndef G4KaonPlus_hh
#define G4KaonPlus_hh

#include "G4ParticleDefinition.hh"

class G4KaonPlus : public G4ParticleDefinition
{
public:
  static G4KaonPlus* Definition();
  static G4KaonPlus* KaonPlusDefinition();
  static G4KaonPlus* KaonPlus();

private:
  G4KaonPlus();
};

#endif
