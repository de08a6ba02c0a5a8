#ifndef G4IonBinaryCascadePhysics_hh
#define G4IonBinaryCascadePhysics_hh

#include "G4VPhysicsConstructor.hh"

// Inelastic nuclear reactions of the light ions ("dInelastic", "tInelastic",
// "He3Inelastic", "alphaInelastic") and of every other ion through the generic
// ion ("ionInelastic"). Ions that exist before the processes are made are
// given the generic ion's processes here; those made later get them from the
// ion table.
class G4IonBinaryCascadePhysics : public G4VPhysicsConstructor
{
public:
  explicit G4IonBinaryCascadePhysics(G4int verbose = 1, const G4String& name = "ionInelasticBIC");

  void ConstructParticle() override;
  void ConstructProcess() override;
};

#endif
