#ifndef G4PhysicsListHelper_hh
#define G4PhysicsListHelper_hh

#include "G4Types.hh"

class G4ParticleDefinition;
class G4VProcess;

// Adds a process to a particle with the stage order its kind needs:
// transportation first, then multiple scattering, continuous losses,
// discrete interactions, decays.
class G4PhysicsListHelper
{
public:
  static G4PhysicsListHelper* GetPhysicsListHelper();

  G4bool RegisterProcess(G4VProcess* process, G4ParticleDefinition* particle);

private:
  G4PhysicsListHelper() = default;
};

#endif
