#ifndef G4OpticalPhysics_hh
#define G4OpticalPhysics_hh

#include "G4VPhysicsConstructor.hh"

// Optical photons: Cerenkov light of charged particles and scintillation of
// every particle that deposits energy, absorption in the bulk and Fresnel
// reflection and refraction at boundaries. It also brings the per-event cap
// on optical photons and its command, /process/optical/maxPhotonsPerEvent.
class G4OpticalPhysics : public G4VPhysicsConstructor
{
public:
  explicit G4OpticalPhysics(G4int verbose = 0, const G4String& name = "Optical");

  void ConstructParticle() override;
  void ConstructProcess() override;
};

#endif
