#ifndef G4HadronInelasticPhysics_hh
#define G4HadronInelasticPhysics_hh

#include "G4VPhysicsConstructor.hh"

// Inelastic nuclear reactions of protons, neutrons and charged pions
// ("protonInelastic", "neutronInelastic", "pi+Inelastic", "pi-Inelastic"),
// and neutron capture ("nCapture"). Light and heavier ions come with the ion
// physics.
class G4HadronInelasticPhysics : public G4VPhysicsConstructor
{
public:
  explicit G4HadronInelasticPhysics(G4int verbose = 1, const G4String& name = "hInelastic");

  void ConstructParticle() override;
  void ConstructProcess() override;
};

#endif
