/*
 * Makes scintillation photons from the energy a particle deposits in a step, in flight or at rest.
 * Both cases run through PostStepDoIt: the model samples a number, the shared budget may reduce
 * it, and the model then creates the photons granted. Each is placed along the step and handed
 * over as a secondary. The forced conditions bring the process in without letting it limit a step.
 */
#include "G4Scintillation.hh"

#include <cfloat>

#include "G4EmProcessSubType.hh"
#include "G4OpticalPhoton.hh"
#include "G4OpticalPhotonBudget.hh"
#include "G4ParticleDefinition.hh"
#include "G4Step.hh"
#include "G4Track.hh"

G4Scintillation::G4Scintillation(const G4String& name, G4ProcessType type)
  : G4VRestDiscreteProcess(name, type)
{
  SetProcessSubType(fScintillation);
}

G4bool G4Scintillation::IsApplicable(const G4ParticleDefinition& particle)
{
  // Optical photons are excluded, so the light made here does not itself scintillate.
  return &particle != G4OpticalPhoton::OpticalPhoton() && !particle.IsShortLived();
}

G4double G4Scintillation::GetMeanFreePath(const G4Track&, G4double, G4ForceCondition* condition)
{
  *condition = StronglyForced;
  return DBL_MAX;
}

G4double G4Scintillation::GetMeanLifeTime(const G4Track&, G4ForceCondition* condition)
{
  *condition = Forced;
  return DBL_MAX;
}

G4double G4Scintillation::PostStepGetPhysicalInteractionLength(const G4Track&, G4double,
                                                               G4ForceCondition* condition)
{
  // Never limits a step, acts after each one: no interaction length to draw.
  *condition = StronglyForced;
  return DBL_MAX;
}

G4double G4Scintillation::AtRestGetPhysicalInteractionLength(const G4Track&,
                                                             G4ForceCondition* condition)
{
  *condition = Forced;
  return DBL_MAX;
}

G4VParticleChange* G4Scintillation::AtRestDoIt(const G4Track& track, const G4Step& step)
{
  return PostStepDoIt(track, step);
}

G4VParticleChange* G4Scintillation::PostStepDoIt(const G4Track& track, const G4Step& step)
{
  aParticleChange.Initialize(track);
  const G4double deposit = step.GetTotalEnergyDeposit();
  const G4StepPoint* pre = step.GetPreStepPoint();
  // The deposit belongs to the pre-step material; at a boundary the post-step point already refers
  // to the next volume.
  const G4Material* material = pre->GetMaterial();
  if (!(deposit > 0.) || material == nullptr || !fModel.Scintillates(*material))
    return &aParticleChange;

  const G4long wanted = fModel.SampleNumberOfPhotons(*material, deposit);
  // Photons beyond the grant are dropped and not carried over to later steps.
  const G4long granted = G4OpticalPhotonBudget::Instance()->Grant(wanted);
  if (granted <= 0) return &aParticleChange;

  const G4StepPoint* post = step.GetPostStepPoint();
  const G4ThreeVector start = pre->GetPosition();
  const G4ThreeVector delta = post->GetPosition() - start;
  const G4double t0 = pre->GetGlobalTime();
  const G4double dt = post->GetGlobalTime() - t0;
  fPhotons.clear();
  fModel.GeneratePhotons(granted, *material, fPhotons);
  // The number is set before the loop so that the particle change has room for the secondaries.
  aParticleChange.SetNumberOfSecondaries(static_cast<G4int>(fPhotons.size()));
  for (const G4OpticalSecondary& photon : fPhotons) {
    // Position and time are interpolated with the same fraction. A step from 10 ns to 12 ns with
    // fraction 0.25 and delay 6 ns gives 16.5 ns.
    aParticleChange.SetSecondaryOrigin(start + photon.stepFraction * delta,
                                       t0 + photon.stepFraction * dt + photon.delay);
    aParticleChange.AddSecondary(photon.photon);
  }
  // The particles are now with the particle change, so the buffer must not keep pointers to them.
  fPhotons.clear();
  return &aParticleChange;
}
