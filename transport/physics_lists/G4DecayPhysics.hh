#ifndef G4DecayPhysics_hh
#define G4DecayPhysics_hh

#include "G4VPhysicsConstructor.hh"

// Decay in flight and at rest (G4Decay) for every particle with a lifetime
// and a decay table, ions excepted.
class G4DecayPhysics : public G4VPhysicsConstructor
{
public:
  explicit G4DecayPhysics(G4int verbose = 1);

  void ConstructParticle() override;
  void ConstructProcess() override;
};

#endif
