/*
 * Turns cross sections into a distance to the next point interaction, then carries that
 * interaction out. BuildPhysicsTable has to run first, since it fetches the shared tables and
 * settles which route the process takes. The four photon processes read their table directly when
 * asked for a step; the others go through the base class, which calls GetMeanFreePath. Either way
 * the cross section behind the distance stays in fPreStepCrossSection, against which PostStepDoIt
 * weighs a charged particle's actual one.
 */
#include "G4VEmProcess.hh"

#include <cfloat>

#include "G4EmMaterialTables.hh"
#include "G4EmTablesManager.hh"
#include "G4MaterialCutsCouple.hh"
#include "G4ParticleDefinition.hh"
#include "G4Track.hh"
#include "Randomize.hh"

G4VEmProcess::G4VEmProcess(const G4String& name, G4EmProcessSubType subType)
  : G4VDiscreteProcess(name, fElectromagnetic)
{
  SetProcessSubType(subType);
}

G4VEmProcess::~G4VEmProcess() = default;

void G4VEmProcess::BuildPhysicsTable(const G4ParticleDefinition& particle)
{
  G4EmTablesManager* manager = G4EmTablesManager::Instance();
  manager->Update();
  fTables = &manager->GetTables();
  fIsCharged = particle.GetPDGCharge() != 0.;
  // Reset first, so that a rebuild for another particle cannot keep an earlier index; a neutral
  // particle's process outside the four cases below stays on the general route.
  fPhotonIndex = kNotPhoton;
  if (!fIsCharged) {
    switch (GetProcessSubType()) {
      case fPhotoElectricEffect:
      case fComptonScattering:
      case fRayleigh:
      case fGammaConversion:
        fPhotonIndex =
          G4EmMaterialTables::PhotonIndex(static_cast<G4EmProcessSubType>(GetProcessSubType()));
        break;
      default: break;
    }
  }
  if (fIsCharged) {
    fParticle = G4EmChargedParticle::FromPdg(particle.GetPDGEncoding(), particle.GetPDGMass(),
                                             particle.GetPDGCharge() / CLHEP::eplus);
    // Needs fTables and fParticle as set above for this particle.
    fPeak.Build(*fTables, static_cast<G4EmProcessSubType>(GetProcessSubType()), fParticle);
  }
}

void G4VEmProcess::StartTracking(G4Track* track)
{
  G4VProcess::StartTracking(track);
  if (fIsCharged) fParticle = G4EmUtility::ChargedParticleOf(*track);
}

G4double G4VEmProcess::PostStepGetPhysicalInteractionLength(const G4Track& track,
                                                            G4double previousStepSize,
                                                            G4ForceCondition* condition)
{
  if (fPhotonIndex == kNotPhoton) {
    return G4VDiscreteProcess::PostStepGetPhysicalInteractionLength(track, previousStepSize,
                                                                    condition);
  }
  UseUpInteractionLengths(previousStepSize);
  *condition = NotForced;
  const G4MaterialCutsCouple* couple = track.GetMaterialCutsCouple();
  const G4int index = couple != nullptr ? couple->GetIndex() : -1;
  // Without a couple the cross section is zero, which the return below turns into DBL_MAX instead
  // of dividing by it.
  fPreStepCrossSection =
    index >= 0 ? fTables->GetPhotonCrossSection(fPhotonIndex, static_cast<std::size_t>(index),
                                                track.GetKineticEnergy())
               : 0.;
  return StepToInteraction(fPreStepCrossSection > 0. ? 1. / fPreStepCrossSection : DBL_MAX);
}

G4double G4VEmProcess::GetMeanFreePath(const G4Track& track, G4double, G4ForceCondition*)
{
  // Cleared ahead of the early return, so no value from an earlier step is left behind.
  fPreStepCrossSection = 0.;
  const G4int couple = G4EmUtility::CoupleIndex(track);
  if (couple < 0 || fTables == nullptr) return DBL_MAX;
  const auto c = static_cast<std::size_t>(couple);
  const G4double energy = track.GetKineticEnergy();
  if (fPhotonIndex != kNotPhoton) {
    fPreStepCrossSection = fTables->GetPhotonCrossSection(fPhotonIndex, c, energy);
    return fPreStepCrossSection > 0. ? 1. / fPreStepCrossSection : DBL_MAX;
  }
  // A neutral particle keeps its energy along the step, so the value at this point holds
  // throughout and needs no later rejection.
  fPreStepCrossSection =
    fIsCharged ? fPeak.MaxOverStep(*fTables, static_cast<G4EmProcessSubType>(GetProcessSubType()),
                                   fParticle, c, energy)
               : CrossSectionPerVolume(c, energy);
  return fPreStepCrossSection > 0. ? 1. / fPreStepCrossSection : DBL_MAX;
}

G4VParticleChange* G4VEmProcess::PostStepDoIt(const G4Track& track, const G4Step&)
{
  aParticleChange.Initialize(track);
  // Whatever happens, the next interaction is sampled afresh.
  ClearNumberOfInteractionLengthLeft();
  const G4int couple = G4EmUtility::CoupleIndex(track);
  const G4double energy = track.GetKineticEnergy();
  if (couple < 0 || fTables == nullptr || energy <= 0.) return &aParticleChange;
  const auto c = static_cast<std::size_t>(couple);
  if (fIsCharged) {
    const G4double sigma = CrossSectionPerVolume(c, energy);
    // With a step maximum of 4 and an actual value of 3, three quarters of the draws pass. The
    // negated test also turns away a NaN. A rejected interaction leaves the track as Initialize
    // set it.
    if (!(sigma > 0.) || G4UniformRand() * fPreStepCrossSection > sigma) return &aParticleChange;
  }
  SampleFinalState(c, energy, track.GetMomentumDirection(), fFinalState);
  G4EmUtility::Fill(aParticleChange, fFinalState);
  return &aParticleChange;
}
