#ifndef G4OpticalPhoton_hh
#define G4OpticalPhoton_hh

#include "G4ParticleDefinition.hh"

// A photon below the energies where it acts as a particle: it is only
// reflected, refracted and absorbed. Its code is -22, apart from the gamma's.
class G4OpticalPhoton : public G4ParticleDefinition
{
public:
  static G4OpticalPhoton* Definition();
  static G4OpticalPhoton* OpticalPhotonDefinition();
  static G4OpticalPhoton* OpticalPhoton();
  // The definition once it has been made, else null, without making it: the
  // transport loop asks of every massless track whether it is light.
  static const G4ParticleDefinition* IfMade() { return fMade; }

private:
  G4OpticalPhoton();
  static inline const G4OpticalPhoton* fMade = nullptr;
};

#endif
