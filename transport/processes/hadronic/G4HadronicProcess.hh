#ifndef G4HadronicProcess_hh
#define G4HadronicProcess_hh

#include <memory>
#include <vector>

#include "G4HadronicFinalState.hh"
#include "G4VDiscreteProcess.hh"

class G4DynamicParticle;
class G4Element;
class G4Isotope;
class G4Material;
class G4ParticleDefinition;
class G4PhysicsLogVector;

// What the nuclear processes share: the macroscopic cross section of each
// material, tabulated on a log energy grid (log-log interpolation) so that a
// step costs one table look-up; the choice of the element and the isotope hit;
// and the hand-over of a model's final state to the tracking.
//
// Tables are made per particle kind and material, once (a material's
// composition never changes): at BuildPhysicsTable for the materials of the
// geometry, and on first use for any other material and for the ions that the
// ion table makes during a run (they share the generic ion's processes).
class G4HadronicProcess : public G4VDiscreteProcess
{
public:
  G4HadronicProcess(const G4String& name, G4int subType);
  ~G4HadronicProcess() override;

  void BuildPhysicsTable(const G4ParticleDefinition& particle) override;
  G4VParticleChange* PostStepDoIt(const G4Track& track, const G4Step& step) override;

  // Interactions per unit length, from the tables.
  G4double GetCrossSectionPerVolume(const G4ParticleDefinition& particle, G4double kineticEnergy,
                                    const G4Material& material);

  // The isotope of the nucleus met at the last interaction; null before the
  // first one, when nothing was hit, or when the element lists no isotope of
  // that nucleon number. With the secondaries it tells which nucleus is left
  // behind (the light product of a charged-particle capture stays on the spot
  // without being a secondary).
  const G4Isotope* GetTargetIsotope() const { return fTargetIsotope; }

protected:
  G4double GetMeanFreePath(const G4Track& track, G4double previousStepSize,
                           G4ForceCondition* condition) override;

  // Per-atom cross section, the one the tables are made of.
  virtual G4double ElementCrossSection(const G4ParticleDefinition& particle,
                                       G4double kineticEnergy, const G4Element& element) const = 0;
  // The nucleon number of the isotope hit in the element.
  virtual G4int SampleNucleonNumber(const G4Element& element) const;
  virtual void SampleFinalState(const G4DynamicParticle& projectile, G4int Z, G4int A,
                                G4HadronicFinalState& out) const = 0;
  // The tables' energy range for the particle. Below it the cross section is
  // the constant one at belowRangeEnergy (zero when that is not positive);
  // above it the last tabulated value holds.
  virtual void GetTableRange(const G4ParticleDefinition& particle, G4double& low, G4double& high,
                             G4double& belowRangeEnergy) const = 0;

private:
  struct MaterialEntry
  {
    std::unique_ptr<G4PhysicsLogVector> table;
    G4double low = 0.;
    G4double below = 0.;
  };
  using ParticleTables = std::vector<MaterialEntry>;  // by material index

  const MaterialEntry& Entry(const G4ParticleDefinition& particle, const G4Material& material);
  void BuildEntry(const G4ParticleDefinition& particle, const G4Material& material,
                  MaterialEntry& entry) const;
  G4double MacroscopicCrossSection(const G4ParticleDefinition& particle, G4double kineticEnergy,
                                   const G4Material& material) const;

  // By particle definition index.
  std::vector<ParticleTables> fTables;
  G4HadronicFinalState fFinalState;
  const G4Isotope* fTargetIsotope = nullptr;
};

#endif
