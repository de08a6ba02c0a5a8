/*
 * Makes Cerenkov photons for each step of a charged particle. The length call limits the step by
 * the expected yield and forces the action. PostStepDoIt then draws a photon number, has it
 * granted by the shared budget, lets the model generate the photons and turns them into
 * secondaries placed along the step.
 */
#include "G4Cerenkov.hh"

#include <cfloat>

#include "G4DynamicParticle.hh"
#include "G4EmProcessSubType.hh"
#include "G4Exception.hh"
#include "G4OpticalPhotonBudget.hh"
#include "G4ParticleDefinition.hh"
#include "G4Step.hh"
#include "G4SystemOfUnits.hh"
#include "G4Track.hh"
#include "Randomize.hh"

G4Cerenkov::G4Cerenkov(const G4String& name, G4ProcessType type) : G4VProcess(name, type)
{
  SetProcessSubType(fCerenkov);
  // Only the post-step stage stays enabled; the header's along-step and at-rest methods are stubs.
  enableAtRestDoIt = false;
  enableAlongStepDoIt = false;
}

G4bool G4Cerenkov::IsApplicable(const G4ParticleDefinition& particle)
{
  return particle.GetPDGCharge() != 0. && particle.GetPDGMass() != 0. &&
         particle.GetParticleName() != "chargedgeantino" && !particle.IsShortLived();
}

G4double G4Cerenkov::GetAverageNumberOfPhotons(G4double charge, G4double beta,
                                               const G4Material& material)
{
  return fModel.MeanNumberOfPhotons(material, charge, beta);
}

void G4Cerenkov::SetMaxNumPhotonsPerStep(G4int maxPhotons)
{
  // A limit of zero would propose steps of zero length wherever light is produced, so such values
  // leave the old limit in place.
  if (maxPhotons < 1) {
    G4ExceptionDescription ed;
    ed << "At least one Cerenkov photon per step must be allowed; " << maxPhotons
       << " is refused and the limit stays at " << fMaxPhotons << ".";
    G4Exception("G4Cerenkov::SetMaxNumPhotonsPerStep()", "Cerenkov001", JustWarning, ed);
    return;
  }
  fMaxPhotons = maxPhotons;
}

G4double G4Cerenkov::PostStepGetPhysicalInteractionLength(const G4Track& track, G4double,
                                                          G4ForceCondition* condition)
{
  // Called after every step whatever limited it: the light of the step is
  // made then, from the speeds at both of its ends.
  *condition = StronglyForced;
  const G4Material* material = track.GetMaterial();
  if (material == nullptr) return DBL_MAX;
  const G4DynamicParticle* particle = track.GetDynamicParticle();
  // The model expects the charge in units of e+, hence the division by eplus.
  const G4double perLength =
    fModel.MeanNumberOfPhotons(*material, particle->GetCharge() / eplus, particle->GetBeta());
  // The negated test also catches a NaN yield. DBL_MAX sets no limit on the step, yet the forced
  // call still happens.
  if (!(perLength > 0.)) return DBL_MAX;
  // With a limit of 100 and a yield of 20 photons per mm, the step may be 5 mm long.
  return fMaxPhotons / perLength;
}

G4VParticleChange* G4Cerenkov::PostStepDoIt(const G4Track& track, const G4Step& step)
{
  // This comes before the early returns so that they hand back a proposal of no change and not
  // that of the previous step.
  aParticleChange.Initialize(track);
  const G4StepPoint* pre = step.GetPreStepPoint();
  const G4StepPoint* post = step.GetPostStepPoint();
  // The step lay in the material of its starting point; the end point may already belong to the
  // next volume.
  const G4Material* material = pre->GetMaterial();
  const G4double length = step.GetStepLength();
  if (material == nullptr || !(length > 0.)) return &aParticleChange;

  const G4double beta1 = pre->GetBeta();
  const G4double beta2 = post->GetBeta();
  const G4double mean =
    fModel.MeanNumberOfPhotons(*material, pre->GetCharge() / eplus, 0.5 * (beta1 + beta2)) *
    length;
  if (!(mean > 0.)) return &aParticleChange;
  const G4long wanted = CLHEP::RandPoisson::shoot(G4Random::getTheEngine(), mean);
  // The budget may grant fewer photons than the Poisson draw asked for, or none.
  const G4long granted = G4OpticalPhotonBudget::Instance()->Grant(wanted);
  if (granted <= 0) return &aParticleChange;

  const G4ThreeVector start = pre->GetPosition();
  const G4ThreeVector delta = post->GetPosition() - start;
  // A step without displacement has no direction of its own, so the momentum direction serves as
  // the cone axis.
  const G4ThreeVector direction = delta.mag2() > 0. ? delta.unit() : pre->GetMomentumDirection();
  const G4double t0 = pre->GetGlobalTime();
  const G4double dt = post->GetGlobalTime() - t0;
  fPhotons.clear();
  fModel.GeneratePhotons(static_cast<G4int>(granted), *material, beta1, beta2, direction,
                         fPhotons);
  // Sized by the photons made, since the model may give up some of those granted.
  aParticleChange.SetNumberOfSecondaries(static_cast<G4int>(fPhotons.size()));
  for (const G4OpticalSecondary& photon : fPhotons) {
    // Must precede AddSecondary, which reads this origin. A fraction of 0.25 puts the photon a
    // quarter of the way along the step in both space and time.
    aParticleChange.SetSecondaryOrigin(start + photon.stepFraction * delta,
                                       t0 + photon.stepFraction * dt);
    aParticleChange.AddSecondary(photon.photon);
  }
  // Only the records go; the photons now belong to the tracks just created.
  fPhotons.clear();
  return &aParticleChange;
}
