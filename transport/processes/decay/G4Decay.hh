#ifndef G4Decay_hh
#define G4Decay_hh

#include <vector>

#include "G4VRestDiscreteProcess.hh"

class G4DecayTable;
class G4DynamicParticle;

// Decay of unstable particles through their decay tables, in flight and at
// rest. In flight the particle goes a sampled number of mean free paths
// beta gamma c tau; at rest it waits a sampled number of mean lives. The
// daughters come from G4DecayKinematics in the parent's rest frame, are
// boosted into the frame the parent moves in and start where and when the
// parent ended; energy that no daughter carries is deposited there, and the
// parent is killed.
//
// Ions are left to G4Radioactivation, and so are stable and short-lived
// particles (the latter are never tracked).
class G4Decay : public G4VRestDiscreteProcess
{
public:
  explicit G4Decay(const G4String& processName = "Decay");
  ~G4Decay() override;

  G4bool IsApplicable(const G4ParticleDefinition& particle) override;

  G4VParticleChange* PostStepDoIt(const G4Track& track, const G4Step& step) override;
  G4VParticleChange* AtRestDoIt(const G4Track& track, const G4Step& step) override;

  // beta gamma c tau of the track; DBL_MAX for what does not decay here.
  G4double GetMeanFreePath(const G4Track& track, G4double previousStepSize,
                           G4ForceCondition* condition) override;
  // The mean life; DBL_MAX for what does not decay here.
  G4double GetMeanLifeTime(const G4Track& track, G4ForceCondition* condition) override;

  void ProcessDescription(std::ostream& out) const override;

protected:
  G4Decay(const G4String& processName, G4int subType);

  // Mean life of the particle at rest; negative when it does not decay here.
  virtual G4double MeanLifeOf(const G4ParticleDefinition& particle) const;
  // The channels the particle decays through; nullptr when there are none.
  virtual G4DecayTable* DecayTableOf(const G4ParticleDefinition& particle) const;

  // Decays the track where it is now: fills and returns the particle change.
  G4VParticleChange* DecayIt(const G4Track& track);

private:
  // Warns once per kind of particle that a decay could not be made.
  void WarnNoDecay(const G4DynamicParticle& particle);

  std::vector<const G4ParticleDefinition*> fWarned;
};

#endif
