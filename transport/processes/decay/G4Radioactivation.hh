#ifndef G4Radioactivation_hh
#define G4Radioactivation_hh

#include "G4Decay.hh"

// Radioactive decay of the nuclides G4RadionuclideTable knows, at rest after
// the mean life of G4NuclideTable and in flight over beta gamma c tau, with
// the branches, spectra and level cascades of that table. Every decay
// product is tracked: a daughter left in a long-lived state (Ba-137m after
// Cs-137) is an ion of its own and decays later, as its own track. Ions of
// nuclides the table does not know are stable here.
//
// Ions made on demand share GenericIon's process manager, so one instance
// registered for GenericIon serves them all.
class G4Radioactivation : public G4Decay
{
public:
  explicit G4Radioactivation(const G4String& processName = "Radioactivation");
  ~G4Radioactivation() override;

  // GenericIon, and the nuclei of the table that are particles of their own
  // class (the triton).
  G4bool IsApplicable(const G4ParticleDefinition& particle) override;

  void ProcessDescription(std::ostream& out) const override;

protected:
  G4double MeanLifeOf(const G4ParticleDefinition& particle) const override;
  G4DecayTable* DecayTableOf(const G4ParticleDefinition& particle) const override;
};

#endif
