#ifndef G4Cerenkov_hh
#define G4Cerenkov_hh

#include <vector>

#include "G4CerenkovModel.hh"
#include "G4OpticalSecondary.hh"
#include "G4VProcess.hh"

class G4Material;

// Cerenkov light of charged particles in materials with a refractive index
// ("Cerenkov", electromagnetic subtype 21). It acts after every step in such
// a material: the number of photons is Poisson-distributed about the
// Frank-Tamm yield at the step's mean speed times its length, and the photons
// are spread along the step, each on the cone of the speed the particle had
// there. The step is limited so that its mean number of photons stays below
// a maximum (100 by default), which keeps the speed nearly constant over a
// step in practice and the secondaries of one step few. The photons count
// against the per-event optical photon budget.
class G4Cerenkov : public G4VProcess
{
public:
  explicit G4Cerenkov(const G4String& name = "Cerenkov", G4ProcessType type = fElectromagnetic);

  G4bool IsApplicable(const G4ParticleDefinition& particle) override;

  G4double PostStepGetPhysicalInteractionLength(const G4Track& track, G4double previousStepSize,
                                                G4ForceCondition* condition) override;
  G4VParticleChange* PostStepDoIt(const G4Track& track, const G4Step& step) override;

  G4double AlongStepGetPhysicalInteractionLength(const G4Track&, G4double, G4double, G4double&,
                                                 G4GPILSelection*) override
  {
    return -1.;
  }
  G4VParticleChange* AlongStepDoIt(const G4Track&, const G4Step&) override { return nullptr; }
  G4double AtRestGetPhysicalInteractionLength(const G4Track&, G4ForceCondition*) override
  {
    return -1.;
  }
  G4VParticleChange* AtRestDoIt(const G4Track&, const G4Step&) override { return nullptr; }

  // Photons per unit length for a charge (in units of e+) at speed beta.
  G4double GetAverageNumberOfPhotons(G4double charge, G4double beta, const G4Material& material);

  // Refused (with a warning) below 1.
  void SetMaxNumPhotonsPerStep(G4int maxPhotons);
  G4int GetMaxNumPhotonsPerStep() const { return fMaxPhotons; }

private:
  G4CerenkovModel fModel;
  std::vector<G4OpticalSecondary> fPhotons;
  G4int fMaxPhotons = 100;
};

#endif
