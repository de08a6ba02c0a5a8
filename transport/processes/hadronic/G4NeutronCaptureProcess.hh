#ifndef G4NeutronCaptureProcess_hh
#define G4NeutronCaptureProcess_hh

#include "G4HadronicProcess.hh"

// Absorption of neutrons by nuclei ("nCapture"): 1/v cross sections from the
// thermal values, radiative capture with its gamma cascade, and the
// charged-particle reactions of the few light absorbers.
class G4NeutronCaptureProcess : public G4HadronicProcess
{
public:
  explicit G4NeutronCaptureProcess(const G4String& name = "nCapture");

  G4bool IsApplicable(const G4ParticleDefinition& particle) override;

protected:
  G4double ElementCrossSection(const G4ParticleDefinition& particle, G4double kineticEnergy,
                               const G4Element& element) const override;
  G4int SampleNucleonNumber(const G4Element& element) const override;
  void SampleFinalState(const G4DynamicParticle& projectile, G4int Z, G4int A,
                        G4HadronicFinalState& out) const override;
  void GetTableRange(const G4ParticleDefinition& particle, G4double& low, G4double& high,
                     G4double& belowRangeEnergy) const override;
};

#endif
