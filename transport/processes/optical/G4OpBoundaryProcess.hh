#ifndef G4OpBoundaryProcess_hh
#define G4OpBoundaryProcess_hh

#include "G4OpBoundaryProcessStatus.hh"
#include "G4VDiscreteProcess.hh"

class G4Material;
class G4ProcessManager;
class G4Transportation;

// What an optical photon does where it crosses from one material into another
// ("OpBoundary", optical subtype 32), at a smooth dielectric interface: with a
// refractive index (RINDEX) on both sides, Fresnel reflection or refraction,
// or total internal reflection past the critical angle; a photon about to
// enter a material without an index (or found in one) is absorbed there.
//
// It acts after every step that ended on a boundary, once transportation has
// located the track in the volume it enters, using the surface normal the
// navigator reports for that boundary. A reflected photon stays formally in
// the volume it was about to enter and leaves it again by a step of zero
// length, which this process passes over.
class G4OpBoundaryProcess : public G4VDiscreteProcess
{
public:
  explicit G4OpBoundaryProcess(const G4String& name = "OpBoundary",
                               G4ProcessType type = fOptical);

  G4bool IsApplicable(const G4ParticleDefinition& particle) override;
  void BuildPhysicsTable(const G4ParticleDefinition& particle) override;

  G4double PostStepGetPhysicalInteractionLength(const G4Track& track, G4double previousStepSize,
                                                G4ForceCondition* condition) override;
  G4VParticleChange* PostStepDoIt(const G4Track& track, const G4Step& step) override;

  // What happened at the end of the last step.
  G4OpBoundaryProcessStatus GetStatus() const { return fStatus; }

protected:
  G4double GetMeanFreePath(const G4Track& track, G4double previousStepSize,
                           G4ForceCondition* condition) override;

private:
  // The transportation process of the track's particle, which knows whether
  // the step ended on a boundary and where the track went.
  const G4Transportation* TransportationOf(const G4Track& track);
  // The refractive index at the photon energy; false without RINDEX.
  G4bool RefractiveIndex(const G4Material* material, G4double energy, G4double& index) const;
  G4VParticleChange* Absorb();

  G4OpBoundaryProcessStatus fStatus = Undefined;
  const G4ProcessManager* fTransportationOwner = nullptr;
  const G4Transportation* fTransportation = nullptr;
  G4bool fWarnedNoNormal = false;
};

#endif
