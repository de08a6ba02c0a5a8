/*
 * Offers photoelectric absorption to photons alone. Both the rate and the final state come from
 * fTables.
 */
#include "G4PhotoElectricEffect.hh"

#include "G4EmMaterialTables.hh"
#include "G4Gamma.hh"

G4PhotoElectricEffect::G4PhotoElectricEffect(const G4String& processName)
  : G4VEmProcess(processName, fPhotoElectricEffect)
{}

G4bool G4PhotoElectricEffect::IsApplicable(const G4ParticleDefinition& particle)
{
  return &particle == G4Gamma::Gamma();
}

G4double G4PhotoElectricEffect::CrossSectionPerVolume(std::size_t couple, G4double energy) const
{
  // The process type selects the channel in the tables; SampleFinalState must pass the same one,
  // or the rate and the final state would belong to different interactions.
  return fTables->GetPhotonCrossSection(fPhotoElectricEffect, couple, energy);
}

void G4PhotoElectricEffect::SampleFinalState(std::size_t couple, G4double energy,
                                             const G4ThreeVector& direction,
                                             G4EmFinalState& state) const
{
  fTables->SamplePhoton(fPhotoElectricEffect, couple, energy, direction, state);
}
