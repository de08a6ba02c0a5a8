#ifndef G4VMultipleScattering_hh
#define G4VMultipleScattering_hh

#include "G4EmChargedParticle.hh"
#include "G4EmMaterialTables.hh"
#include "G4MscModel.hh"
#include "G4ThreeVector.hh"
#include "G4VContinuousDiscreteProcess.hh"

class G4Navigator;

// Multiple Coulomb scattering of a charged particle over a condensed step.
//
// Along-step limit: the other processes propose a true path length; near
// boundaries scattering limits it further, to a fraction (the range factor)
// of the larger of the range and the transport mean free path, fixed when
// the particle enters a volume or starts (but never below 0.6 times the
// safety there), and lifted while the particle cannot reach a boundary
// (range below the safety). The step is handed to the geometry as the
// straight length that true path shortens to.
//
// Along-step action: the length the geometry allowed is turned back into a
// true path (which the energy-loss processes then use), the direction is
// deflected, and the end point displaced sideways by no more than the
// distance to the nearest boundary.
class G4VMultipleScattering : public G4VContinuousDiscreteProcess
{
public:
  explicit G4VMultipleScattering(const G4String& name = "msc");
  ~G4VMultipleScattering() override;

  G4bool IsApplicable(const G4ParticleDefinition& particle) override;
  void BuildPhysicsTable(const G4ParticleDefinition& particle) override;
  void StartTracking(G4Track* track) override;

  G4double AlongStepGetPhysicalInteractionLength(const G4Track& track, G4double previousStepSize,
                                                 G4double currentMinimumStep,
                                                 G4double& proposedSafety,
                                                 G4GPILSelection* selection) override;
  G4VParticleChange* AlongStepDoIt(const G4Track& track, const G4Step& step) override;
  G4double PostStepGetPhysicalInteractionLength(const G4Track& track, G4double previousStepSize,
                                                G4ForceCondition* condition) override;
  G4VParticleChange* PostStepDoIt(const G4Track& track, const G4Step& step) override;

  void SetRangeFactor(G4double value);
  G4double GetRangeFactor() const { return fRangeFactor; }

protected:
  G4double GetMeanFreePath(const G4Track& track, G4double previousStepSize,
                           G4ForceCondition* condition) override;
  G4double GetContinuousStepLimit(const G4Track& track, G4double previousStepSize,
                                  G4double currentMinimumStep, G4double& currentSafety) override;

private:
  // Distance to the nearest place where the material may change (past faces
  // between grid cells of one material), asked of the navigator.
  G4double ComputeMaterialSafety(const G4ThreeVector& position);
  G4double SafetyEstimate(const G4ThreeVector& position, G4double steppingSafety) const;

  const G4EmMaterialTables* fTables = nullptr;
  G4Navigator* fNavigator = nullptr;
  G4EmChargedParticle fParticle;
  // The PDG code fParticle was worked out for.
  G4int fParticleCode = 0;
  G4double fRangeFactor = 0.04;

  // The current track's state, from one step to the next.
  G4double fTlimit = 0.;
  // Where the limit is laid out (entering a volume or starting), kept until
  // a step needs it.
  struct PendingLimit
  {
    G4bool pending = false;
    std::size_t couple = 0;
    G4double energy = 0.;
    G4double range = 0.;
    G4double safety = 0.;
  };
  PendingLimit fLimit;
  G4ThreeVector fLastPosition;
  G4ThreeVector fSafetyPoint;
  G4double fSafetyAtPoint = 0.;
  // From the along-step limit to the along-step action of the same step.
  G4int fCouple = -1;
  G4EmMaterialTables::MscStep fStep;
  G4double fGeomPath = 0.;
  G4double fSafetyAtStart = 0.;
  // Where a heavy particle started, on which its scattering power depends.
  G4MscModel::HeavyPath fHeavyPath;
};

#endif
