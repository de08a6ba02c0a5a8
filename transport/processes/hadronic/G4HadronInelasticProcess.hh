#ifndef G4HadronInelasticProcess_hh
#define G4HadronInelasticProcess_hh

#include "G4HadronicProcess.hh"

// Inelastic nuclear reactions of one kind of projectile ("protonInelastic",
// "neutronInelastic", "pi+Inelastic", "pi-Inelastic", "alphaInelastic",
// "ionInelastic" for the generic ion and so every ion that shares its
// processes, ...): reaction cross sections of published parameterisations
// and a simple energy-conserving final state. Neutrons react only above
// 20 MeV; below, elastic scattering and capture take them over.
class G4HadronInelasticProcess : public G4HadronicProcess
{
public:
  G4HadronInelasticProcess(const G4String& processName, G4ParticleDefinition* particle);

  // Only the particle the process was made for.
  G4bool IsApplicable(const G4ParticleDefinition& particle) override;
  const G4ParticleDefinition* GetParticle() const { return fParticle; }

protected:
  G4double ElementCrossSection(const G4ParticleDefinition& particle, G4double kineticEnergy,
                               const G4Element& element) const override;
  void SampleFinalState(const G4DynamicParticle& projectile, G4int Z, G4int A,
                        G4HadronicFinalState& out) const override;
  void GetTableRange(const G4ParticleDefinition& particle, G4double& low, G4double& high,
                     G4double& belowRangeEnergy) const override;

private:
  const G4ParticleDefinition* fParticle;
};

#endif
