#ifndef G4RadioactiveDecayPhysics_hh
#define G4RadioactiveDecayPhysics_hh

#include "G4VPhysicsConstructor.hh"

// Radioactive decay (G4Radioactivation) for GenericIon, which every ion the
// ion table makes shares, and for the radioactive nuclei that are particles
// of their own class.
class G4RadioactiveDecayPhysics : public G4VPhysicsConstructor
{
public:
  explicit G4RadioactiveDecayPhysics(G4int verbose = 1);

  void ConstructParticle() override;
  void ConstructProcess() override;
};

#endif
