#ifndef G4KaonZeroShort_hh
#define G4KaonZeroShort_hh

#include "G4ParticleDefinition.hh"

class G4KaonZeroShort : public G4ParticleDefinition
{
public:
  static G4KaonZeroShort* Definition();
  static G4KaonZeroShort* KaonZeroShortDefinition();
  static G4KaonZeroShort* KaonZeroShort();

private:
  G4KaonZeroShort();
};

#endif
