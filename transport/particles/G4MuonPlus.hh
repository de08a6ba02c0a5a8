#ifndef G4MuonPlus_hh
#define G4MuonPlus_hh

#include "G4ParticleDefinition.hh"

class G4MuonPlus : public G4ParticleDefinition
{
public:
  static G4MuonPlus* Definition();
  static G4MuonPlus* MuonPlusDefinition();
  static G4MuonPlus* MuonPlus();

private:
  G4MuonPlus();
};

#endif
