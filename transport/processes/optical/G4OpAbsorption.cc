/*
 * Turns a material's absorption length into the mean free path of an optical photon, and kills the
 * photon when that interaction is chosen. The base class does the sampling from GetMeanFreePath,
 * which reports DBL_MAX wherever there is nothing to absorb with. The property index is looked up
 * once and shared by later calls.
 */
#include "G4OpAbsorption.hh"

#include <cfloat>

#include "G4Material.hh"
#include "G4MaterialPropertiesTable.hh"
#include "G4MaterialPropertyVector.hh"
#include "G4OpticalPhoton.hh"
#include "G4Track.hh"

namespace
{
// The key sits at the same place in every table; find it once.
G4int AbsLengthIndex()
{
  static const G4int index = G4MaterialPropertiesTable().GetPropertyIndex("ABSLENGTH");
  return index;
}
}  // namespace

G4OpAbsorption::G4OpAbsorption(const G4String& name, G4ProcessType type)
  : G4VDiscreteProcess(name, type)
{
  SetProcessSubType(fOpAbsorption);
}

G4bool G4OpAbsorption::IsApplicable(const G4ParticleDefinition& particle)
{
  return &particle == G4OpticalPhoton::OpticalPhoton();
}

G4double G4OpAbsorption::GetMeanFreePath(const G4Track& track, G4double, G4ForceCondition*)
{
  const G4Material* material = track.GetMaterial();
  const G4MaterialPropertiesTable* table =
    material != nullptr ? material->GetMaterialPropertiesTable() : nullptr;
  const G4MaterialPropertyVector* length =
    table != nullptr ? table->GetProperty(AbsLengthIndex()) : nullptr;
  // An empty vector counts as a missing property, so Value is not asked to interpolate without
  // points.
  if (length == nullptr || length->GetVectorLength() == 0) return DBL_MAX;
  const G4double value = length->Value(track.GetKineticEnergy(), fBin);
  // A zero or negative length also means no absorption, not immediate absorption.
  return value > 0. ? value : DBL_MAX;
}

G4VParticleChange* G4OpAbsorption::PostStepDoIt(const G4Track& track, const G4Step& step)
{
  G4VDiscreteProcess::PostStepDoIt(track, step);
  aParticleChange.ProposeTrackStatus(fStopAndKill);
  return &aParticleChange;
}
