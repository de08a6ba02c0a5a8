#include "G4VEnergyLossProcess.hh"

#include <algorithm>
#include <cfloat>

#include "G4EmMaterialTables.hh"
#include "G4EmTablesManager.hh"
#include "G4ParticleDefinition.hh"
#include "G4Step.hh"
#include "G4Track.hh"
#include "Randomize.hh"

namespace
{
// Over a step this much shorter than the range the loss is the stopping
// power times the step.
constexpr G4double kLinearLossLimit = 0.01;
// A particle below the lowest energy stops where it is: it takes a step
// this long at most (its range in a vacuum being any length).
constexpr G4double kStoppingStep = 1. * CLHEP::nm;
}  // namespace

G4VEnergyLossProcess::G4VEnergyLossProcess(const G4String& name, G4EmProcessSubType subType)
  : G4VContinuousDiscreteProcess(name, fElectromagnetic), fIsIonisation(subType == fIonisation)
{
  SetProcessSubType(subType);
  if (!fIsIonisation) enableAlongStepDoIt = false;
}

G4VEnergyLossProcess::~G4VEnergyLossProcess() = default;

G4bool G4VEnergyLossProcess::IsApplicable(const G4ParticleDefinition& particle)
{
  return particle.GetPDGCharge() != 0. && particle.GetPDGMass() > 0.;
}

void G4VEnergyLossProcess::SetStepFunction(G4double rangeFraction, G4double finalRange)
{
  if (rangeFraction > 0. && rangeFraction <= 1.) fStepRangeFraction = rangeFraction;
  if (finalRange > 0.) fFinalStepRange = finalRange;
}

namespace
{
// The longest step at residual range R for a fraction a and final range r:
// a R + r (1 - a) (2 - r / R) above r, which falls smoothly from the fraction
// of a long range to the whole range at R = r, and R itself below.
// Geant4 Physics Reference Manual, "Continuous energy loss: step limitation".
G4double StepFunctionLimit(G4double range, G4double fraction, G4double finalRange)
{
  if (range <= finalRange) return range;
  return fraction * range + finalRange * (1. - fraction) * (2. - finalRange / range);
}
}  // namespace

void G4VEnergyLossProcess::BuildPhysicsTable(const G4ParticleDefinition& particle)
{
  G4EmTablesManager* manager = G4EmTablesManager::Instance();
  manager->Update();
  fTables = &manager->GetTables();
  fParticle = G4EmChargedParticle::FromPdg(particle.GetPDGEncoding(), particle.GetPDGMass(),
                                           particle.GetPDGCharge() / CLHEP::eplus);
  fParticleCode = particle.GetPDGEncoding();
  fPeak.Build(*fTables, SubType(), fParticle);
}

void G4VEnergyLossProcess::StartTracking(G4Track* track)
{
  G4VProcess::StartTracking(track);
  G4EmUtility::KeepChargedParticleOf(*track, fParticle, fParticleCode);
}

G4double G4VEnergyLossProcess::GetContinuousStepLimit(const G4Track& track, G4double, G4double,
                                                      G4double&)
{
  const G4int couple = G4EmUtility::CoupleIndex(track);
  if (couple < 0 || fTables == nullptr) return DBL_MAX;
  const G4double energy = track.GetKineticEnergy();
  fRange = fTables->GetRange(fParticle, static_cast<std::size_t>(couple), energy);
  if (energy < G4EmUtility::kLowestKinEnergy) return std::min(fRange, kStoppingStep);
  return StepFunctionLimit(fRange, fStepRangeFraction, fFinalStepRange);
}

G4double G4VEnergyLossProcess::AlongStepGetPhysicalInteractionLength(const G4Track& track,
                                                                     G4double previousStepSize,
                                                                     G4double currentMinimumStep,
                                                                     G4double& proposedSafety,
                                                                     G4GPILSelection* selection)
{
  *selection = CandidateForSelection;
  if (!fIsIonisation) return -1.;
  return GetContinuousStepLimit(track, previousStepSize, currentMinimumStep, proposedSafety);
}

G4VParticleChange* G4VEnergyLossProcess::AlongStepDoIt(const G4Track& track, const G4Step& step)
{
  if (!fIsIonisation) return nullptr;
  aParticleChange.Initialize(track);
  const G4int couple = G4EmUtility::CoupleIndex(track);
  const G4double length = step.GetStepLength();
  const G4double energy = track.GetKineticEnergy();
  if (couple < 0 || fTables == nullptr || length <= 0. || energy <= 0.) return &aParticleChange;
  const auto c = static_cast<std::size_t>(couple);

  G4double loss = energy;
  if (energy >= G4EmUtility::kLowestKinEnergy && length < fRange) {
    if (length < kLinearLossLimit * fRange) {
      loss = length * fTables->GetDEDX(fParticle, c, energy);
    }
    else {
      loss = energy - fTables->GetKineticEnergy(fParticle, c, fRange - length);
    }
    if (fFluctuations && loss > 0.) {
      loss = fTables->SampleFluctuations(fParticle, c, energy, loss, length);
    }
    loss = std::clamp(loss, 0., energy);
    if (energy - loss < G4EmUtility::kLowestKinEnergy) loss = energy;
  }
  aParticleChange.ProposeEnergy(energy - loss);
  aParticleChange.ProposeLocalEnergyDeposit(loss);
  return &aParticleChange;
}

[[gnu::flatten]] G4double G4VEnergyLossProcess::GetMeanFreePath(const G4Track& track, G4double, G4ForceCondition*)
{
  // The shortest mean free path over the step, with which the distance to
  // the next interaction is sampled.
  fPreStepCrossSection = 0.;
  const G4int couple = G4EmUtility::CoupleIndex(track);
  const G4double energy = track.GetKineticEnergy();
  if (couple < 0 || fTables == nullptr || energy < G4EmUtility::kLowestKinEnergy) return DBL_MAX;
  fPreStepCrossSection =
    fPeak.MaxOverStep(*fTables, SubType(), fParticle, static_cast<std::size_t>(couple), energy);
  return fPreStepCrossSection > 0. ? 1. / fPreStepCrossSection : DBL_MAX;
}

G4VParticleChange* G4VEnergyLossProcess::PostStepDoIt(const G4Track& track, const G4Step&)
{
  aParticleChange.Initialize(track);
  ClearNumberOfInteractionLengthLeft();
  const G4int couple = G4EmUtility::CoupleIndex(track);
  const G4double energy = track.GetKineticEnergy();
  if (couple < 0 || fTables == nullptr || energy < G4EmUtility::kLowestKinEnergy)
    return &aParticleChange;
  const auto c = static_cast<std::size_t>(couple);
  const G4double sigma = fTables->GetCrossSection(SubType(), fParticle, c, energy);
  if (!(sigma > 0.) || G4UniformRand() * fPreStepCrossSection > sigma) return &aParticleChange;
  SampleFinalState(c, energy, track.GetMomentumDirection(), fFinalState);
  G4EmUtility::Fill(aParticleChange, fFinalState);
  return &aParticleChange;
}
