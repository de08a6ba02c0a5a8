#ifndef G4EmStandardPhysics_hh
#define G4EmStandardPhysics_hh

#include "G4VPhysicsConstructor.hh"

// The standard electromagnetic physics: photon interactions (photoelectric,
// Compton, conversion, Rayleigh), electron and positron ionisation,
// bremsstrahlung, annihilation and multiple scattering, muon, hadron and ion
// ionisation and multiple scattering. Every charged long-lived particle
// without physics of its own gets hadron ionisation and multiple scattering.
// All processes read one set of tables built for the couples of the run.
class G4EmStandardPhysics : public G4VPhysicsConstructor
{
public:
  explicit G4EmStandardPhysics(G4int ver = 1, const G4String& name = "G4EmStandard");
  ~G4EmStandardPhysics() override;

  void ConstructParticle() override;
  void ConstructProcess() override;
};

#endif
