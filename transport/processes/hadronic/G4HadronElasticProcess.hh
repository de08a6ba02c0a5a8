#ifndef G4HadronElasticProcess_hh
#define G4HadronElasticProcess_hh

#include "G4HadronicProcess.hh"

// Elastic scattering of neutrons on nuclei ("hadElastic"): free-atom cross
// sections (Gammel's on hydrogen) and scattering isotropic in the centre of
// mass. Charged hadrons are left out: at the energies where they matter,
// their elastic scattering is a forward diffraction peak that an isotropic
// model would badly overstate.
class G4HadronElasticProcess : public G4HadronicProcess
{
public:
  explicit G4HadronElasticProcess(const G4String& name = "hadElastic");

  G4bool IsApplicable(const G4ParticleDefinition& particle) override;

protected:
  G4double ElementCrossSection(const G4ParticleDefinition& particle, G4double kineticEnergy,
                               const G4Element& element) const override;
  void SampleFinalState(const G4DynamicParticle& projectile, G4int Z, G4int A,
                        G4HadronicFinalState& out) const override;
  void GetTableRange(const G4ParticleDefinition& particle, G4double& low, G4double& high,
                     G4double& belowRangeEnergy) const override;
};

#endif
