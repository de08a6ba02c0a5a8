#ifndef G4VEmProcess_hh
#define G4VEmProcess_hh

#include "G4EmChargedParticle.hh"
#include "G4EmProcessSubType.hh"
#include "G4EmSecondary.hh"
#include "G4EmUtility.hh"
#include "G4VDiscreteProcess.hh"

class G4EmMaterialTables;

// An electromagnetic interaction at a point: photon interactions and
// positron annihilation in flight. The cross section is read from the
// shared tables at the step point's couple; for charged particles, whose
// energy falls along the step, the distance is sampled with the largest
// cross section over the step and the interaction accepted at the step's
// end with the ratio of the actual cross section to it.
class G4VEmProcess : public G4VDiscreteProcess
{
public:
  G4VEmProcess(const G4String& name, G4EmProcessSubType subType);
  ~G4VEmProcess() override;

  void BuildPhysicsTable(const G4ParticleDefinition& particle) override;
  void StartTracking(G4Track* track) override;

  // A photon process uses up its interaction lengths as every discrete
  // process does, with its mean free path read in the same call: it is asked
  // on every step of every photon.
  G4double PostStepGetPhysicalInteractionLength(const G4Track& track, G4double previousStepSize,
                                                G4ForceCondition* condition) override;
  G4VParticleChange* PostStepDoIt(const G4Track& track, const G4Step& step) override;

  // Cross section per volume for the current particle in a couple.
  virtual G4double CrossSectionPerVolume(std::size_t couple, G4double kineticEnergy) const = 0;

protected:
  // For a charged particle, the largest mean free path over the step.
  G4double GetMeanFreePath(const G4Track& track, G4double previousStepSize,
                           G4ForceCondition* condition) override;
  // Samples the interaction for the current particle.
  virtual void SampleFinalState(std::size_t couple, G4double kineticEnergy,
                                const G4ThreeVector& direction, G4EmFinalState& state) const = 0;

  const G4EmMaterialTables* fTables = nullptr;
  // The charged particle being tracked; meaningful when fIsCharged.
  G4EmChargedParticle fParticle;
  G4bool fIsCharged = false;
  G4EmFinalState fFinalState;

private:
  // A photon process's place in the photon tables (phot, compt, Rayl,
  // conv), whose cross section it reads there without asking itself; past
  // them for every other process.
  static constexpr std::size_t kNotPhoton = 4;
  std::size_t fPhotonIndex = kNotPhoton;
  G4EmUtility::PeakedCrossSection fPeak;
  G4double fPreStepCrossSection = 0.;
};

#endif
