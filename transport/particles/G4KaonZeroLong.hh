#ifndef G4KaonZeroLong_hh
#define G4KaonZeroLong_hh

#include "G4ParticleDefinition.hh"

class G4KaonZeroLong : public G4ParticleDefinition
{
public:
  static G4KaonZeroLong* Definition();
  static G4KaonZeroLong* KaonZeroLongDefinition();
  static G4KaonZeroLong* KaonZeroLong();

private:
  G4KaonZeroLong();
};

#endif
