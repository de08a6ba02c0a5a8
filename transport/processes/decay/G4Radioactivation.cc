/*
 * Supplies the base decay process with mean lives and decay tables read from the one shared
 * G4RadionuclideTable, so that the applicability test and both lookups agree on which ions decay.
 */
#include "G4Radioactivation.hh"

#include <ostream>

#include "G4IonTable.hh"
#include "G4ParticleDefinition.hh"
#include "G4RadionuclideTable.hh"

G4Radioactivation::G4Radioactivation(const G4String& processName)
  : G4Decay(processName, DECAY_Radioactive)
{}

G4Radioactivation::~G4Radioactivation() = default;

G4bool G4Radioactivation::IsApplicable(const G4ParticleDefinition& particle)
{
  // Accepted by name before the table is asked, because the table does not count GenericIon as a
  // nucleus and would answer that it is not radioactive.
  if (particle.GetParticleName() == "GenericIon") return true;
  return G4IonTable::IsIon(&particle) &&
         G4RadionuclideTable::GetRadionuclideTable()->IsRadioactive(&particle);
}

G4double G4Radioactivation::MeanLifeOf(const G4ParticleDefinition& particle) const
{
  return G4RadionuclideTable::GetRadionuclideTable()->GetMeanLife(&particle);
}

G4DecayTable* G4Radioactivation::DecayTableOf(const G4ParticleDefinition& particle) const
{
  return G4RadionuclideTable::GetRadionuclideTable()->GetDecayTable(&particle);
}

void G4Radioactivation::ProcessDescription(std::ostream& out) const
{
  G4VRestDiscreteProcess::ProcessDescription(out);
  out << "  Radioactive decay of the kernel's radionuclides, at rest and in flight, with their "
         "branches, beta spectra and level cascades; other nuclei are stable.\n";
}
