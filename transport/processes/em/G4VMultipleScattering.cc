#include "G4VMultipleScattering.hh"

#include <algorithm>
#include <cfloat>

#include "G4EmMaterialTables.hh"
#include "G4EmProcessSubType.hh"
#include "G4EmTablesManager.hh"
#include "G4EmUtility.hh"
#include "G4MscModel.hh"
#include "G4Navigator.hh"
#include "G4ParticleDefinition.hh"
#include "G4Step.hh"
#include "G4Track.hh"
#include "G4TransportationManager.hh"

namespace
{
// Steps shorter than this are not worth a deflection.
constexpr G4double kMinTruePath = 1e-6 * CLHEP::mm;
// A displaced end point stays this far inside the safety sphere.
constexpr G4double kSafetyMargin = 0.99;
// An end point nearer a boundary than this lies on it.
constexpr G4double kOnFace = 1e-6 * CLHEP::mm;
// A square below (1 - 2^-50) times the rounded square of a safety is below
// its exact square (both roundings move it by less than 2^-52), so its
// rounded square root does not exceed the safety. Safeties whose square
// would lose digits below the normal range take the root.
constexpr G4double kWithinSquare = 1. - 0x1.0p-50;
constexpr G4double kSquarable = 1e-150;
}  // namespace

G4VMultipleScattering::G4VMultipleScattering(const G4String& name)
  : G4VContinuousDiscreteProcess(name, fElectromagnetic)
{
  SetProcessSubType(fMultipleScattering);
  enablePostStepDoIt = false;
}

G4VMultipleScattering::~G4VMultipleScattering() = default;

G4bool G4VMultipleScattering::IsApplicable(const G4ParticleDefinition& particle)
{
  return particle.GetPDGCharge() != 0. && particle.GetPDGMass() > 0. && !particle.IsShortLived();
}

void G4VMultipleScattering::SetRangeFactor(G4double value)
{
  if (value > 0. && value < 1.) fRangeFactor = value;
}

void G4VMultipleScattering::BuildPhysicsTable(const G4ParticleDefinition& particle)
{
  G4EmTablesManager* manager = G4EmTablesManager::Instance();
  manager->Update();
  fTables = &manager->GetTables();
  fParticle = G4EmChargedParticle::FromPdg(particle.GetPDGEncoding(), particle.GetPDGMass(),
                                           particle.GetPDGCharge() / CLHEP::eplus);
  fParticleCode = particle.GetPDGEncoding();
}

void G4VMultipleScattering::StartTracking(G4Track* track)
{
  G4VProcess::StartTracking(track);
  G4EmUtility::KeepChargedParticleOf(*track, fParticle, fParticleCode);
  fNavigator = G4TransportationManager::GetTransportationManager()->GetNavigatorForTracking();
  fTlimit = DBL_MAX;
  fLimit = PendingLimit();
  fLastPosition = track->GetPosition();
  fSafetyPoint = track->GetPosition();
  fSafetyAtPoint = 0.;
  fCouple = -1;
  fStep = G4EmMaterialTables::MscStep();
  fGeomPath = 0.;
  fHeavyPath = G4MscModel::HeavyPath();
}

G4double G4VMultipleScattering::ComputeMaterialSafety(const G4ThreeVector& position)
{
  const G4double safety = fNavigator != nullptr ? fNavigator->ComputeMaterialSafety(position) : 0.;
  fSafetyPoint = position;
  fSafetyAtPoint = safety;
  return safety;
}

[[gnu::always_inline]] inline G4double G4VMultipleScattering::SafetyEstimate(
  const G4ThreeVector& position, G4double steppingSafety) const
{
  // The stepping manager's safety was found where the last step began. A
  // safety that cannot beat what is at hand needs no distance worked out.
  G4double best = 0.;
  if (steppingSafety > best) {
    best = std::max(best, steppingSafety - (position - fLastPosition).mag());
  }
  if (fSafetyAtPoint > best) {
    best = std::max(best, fSafetyAtPoint - (position - fSafetyPoint).mag());
  }
  return best;
}

G4double G4VMultipleScattering::AlongStepGetPhysicalInteractionLength(const G4Track& track,
                                                                      G4double,
                                                                      G4double currentMinimumStep,
                                                                      G4double& proposedSafety,
                                                                      G4GPILSelection* selection)
{
  *selection = NotCandidateForSelection;
  fStep.trueLength = fGeomPath = 0.;
  const G4int lastCouple = fCouple;
  fCouple = G4EmUtility::CoupleIndex(track);
  const G4double energy = track.GetKineticEnergy();
  const G4ThreeVector& position = track.GetPosition();
  if (fCouple < 0 || fTables == nullptr || energy <= 0.) return -1.;
  const auto c = static_cast<std::size_t>(fCouple);

  const G4StepStatus status = track.GetStep()->GetPreStepPoint()->GetStepStatus();
  const G4double safety = status == fUndefined ? ComputeMaterialSafety(position)
                                                : SafetyEstimate(position, proposedSafety);
  fLastPosition = position;
  fSafetyAtStart = safety;

  const G4double range = fTables->GetRange(fParticle, c, energy);
  G4double truePath = std::min(currentMinimumStep, range);
  // A face between volumes of one material is no boundary to the
  // scattering: the limit laid out before it still holds.
  // It is worked out from what holds here when a step first needs it: a
  // slow electron entering or starting far from a face never does.
  if (status == fUndefined || (status == fGeomBoundary && fCouple != lastCouple)) {
    fLimit = {true, c, energy, range, safety};
  }
  // A particle that cannot reach a boundary needs no boundary limit.
  if (range > safety) {
    if (fLimit.pending) {
      const G4double lambda =
        fTables->GetTransportMeanFreePath(fParticle, fLimit.couple, fLimit.energy);
      fTlimit = G4MscModel::TruePathLengthLimit(fLimit.range, lambda, fLimit.safety, fRangeFactor);
      fLimit.pending = false;
    }
    if (fTlimit < truePath) {
      truePath = fTlimit;
      *selection = CandidateForSelection;
    }
  }
  fTables->PrepareMscStep(fParticle, c, energy, range, truePath, fStep);
  fGeomPath = std::min(G4MscModel::TrueToGeomLength(fStep.trueLength, fStep.lambdaStart,
                                                    fStep.lambdaEnd, fStep.logLambdaRatio),
                       truePath);
  return fGeomPath;
}

G4VParticleChange* G4VMultipleScattering::AlongStepDoIt(const G4Track& track, const G4Step& step)
{
  aParticleChange.Initialize(track);
  if (fCouple < 0 || fStep.trueLength <= 0.) return &aParticleChange;
  const auto c = static_cast<std::size_t>(fCouple);
  const G4double geom = step.GetStepLength();
  const G4bool cut = geom < fGeomPath * (1. - 1e-9);
  // The geometry cut the step short.
  if (cut) fTables->ShortenMscStep(fParticle, c, geom, fStep);
  aParticleChange.ProposeTrueStepLength(fStep.trueLength);
  if (fStep.trueLength < kMinTruePath) return &aParticleChange;

  G4ThreeVector direction = track.GetMomentumDirection();
  G4ThreeVector displacement;
  fTables->SampleScattering(fParticle, c, fStep, geom, DBL_MAX, direction, displacement,
                            &fHeavyPath);
  aParticleChange.ProposeMomentumDirection(direction);

  const G4double shift2 = displacement.mag2();
  if (shift2 > 0.) {
    const G4ThreeVector& end = step.GetPostStepPoint()->GetPosition();
    G4double allowed = fSafetyAtStart - geom;
    // Nearly every displacement lies well within the safety: its square
    // below the safety's, by a margin that outweighs the rounding of both
    // squares, settles that the length would not exceed the safety, and
    // the square root that would wait for it is not taken.
    if (allowed > kSquarable && shift2 < kWithinSquare * (allowed * allowed)) {
      aParticleChange.ProposePosition(end + displacement);
      return &aParticleChange;
    }
    const G4double shift = std::sqrt(shift2);
    if (shift > allowed) {
      // An end on a face between grid cells of one material has no safety,
      // but the material goes on past the face: bounded by how far it does.
      const G4double materialSafety = ComputeMaterialSafety(end);
      allowed = kSafetyMargin * materialSafety;
      if (cut && materialSafety < kOnFace) {
        // A step the geometry cut short ends on a face. How much of the
        // displacement can be kept there is found as the step enters what
        // lies beyond: transportation keeps what it may.
        allowed = shift;
      } else if (!cut && allowed < shift && fNavigator != nullptr) {
        // The safety is the distance to the nearest face in any direction;
        // the displaced point needs only the way to it clear, within the
        // volume the step was taken in.
        const G4double free = fNavigator->ComputeFreeLength(end, displacement / shift, shift);
        allowed = free >= shift ? shift : std::max(allowed, kSafetyMargin * free);
      }
    }
    if (allowed <= 0.) return &aParticleChange;
    if (shift > allowed) displacement *= allowed / shift;
    aParticleChange.ProposePosition(end + displacement);
  }
  return &aParticleChange;
}

G4double G4VMultipleScattering::PostStepGetPhysicalInteractionLength(const G4Track&, G4double,
                                                                     G4ForceCondition* condition)
{
  *condition = NotForced;
  return DBL_MAX;
}

G4VParticleChange* G4VMultipleScattering::PostStepDoIt(const G4Track& track, const G4Step&)
{
  aParticleChange.Initialize(track);
  return &aParticleChange;
}

G4double G4VMultipleScattering::GetMeanFreePath(const G4Track&, G4double, G4ForceCondition*)
{
  return DBL_MAX;
}

G4double G4VMultipleScattering::GetContinuousStepLimit(const G4Track&, G4double, G4double,
                                                       G4double&)
{
  return DBL_MAX;
}
