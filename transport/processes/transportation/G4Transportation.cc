#include "G4Transportation.hh"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "G4Exception.hh"
#include "G4FieldManager.hh"
#include "G4FieldTrack.hh"
#include "G4LogicalVolume.hh"
#include "G4MagneticField.hh"
#include "G4NavigationHistory.hh"
#include "G4Navigator.hh"
#include "G4ParticleDefinition.hh"
#include "G4PhysicalConstants.hh"
#include "G4PropagatorInField.hh"
#include "G4Step.hh"
#include "G4SystemOfUnits.hh"
#include "G4Track.hh"
#include "G4TransportationManager.hh"
#include "G4VPhysicalVolume.hh"

namespace
{
// How far inside the volume entered a displacement along its face starts.
constexpr G4double kFaceProbeDepth = 1e-6 * CLHEP::mm;
}  // namespace

G4Transportation::G4Transportation(G4int verbosity)
  : G4VProcess("Transportation", fTransportation), fThresholdWarningEnergy(100. * CLHEP::MeV)
{
  SetProcessSubType(TRANSPORTATION);
  SetVerboseLevel(verbosity);
  enableAtRestDoIt = false;
}

void G4Transportation::StartTracking(G4Track* track)
{
  G4VProcess::StartTracking(track);
  G4TransportationManager* manager = G4TransportationManager::GetTransportationManager();
  fNavigator = manager->GetNavigatorForTracking();
  fFieldPropagator = manager->GetPropagatorInField();
  fSafety = 0.;
  fMaterialSafety = 0.;
  fSafetyOrigin = track->GetPosition();
  fGeometryLimitedStep = false;
  fLooping = false;
  fLoopingSteps = 0;
  fFieldVolume = nullptr;
}

inline void G4Transportation::InitializeChange(const G4Track& track)
{
  // The change of this class's own type is reset inline; a subclass that
  // proposes through another keeps its own reset.
  if (pParticleChange == &aParticleChange) aParticleChange.Initialize(track);
  else pParticleChange->Initialize(track);
}

G4bool G4Transportation::RunWatcher::Notify(G4ApplicationState requestedState)
{
  if (requestedState == G4State_GeomClosed) fOwner.fWarnedThisRun = false;
  return true;
}

void G4Transportation::KillLooper(const G4Track& track)
{
  const G4double energy = track.GetKineticEnergy();
  ++fLoopersKilled;
  fSumEnergyKilled += energy;
  fMaxEnergyKilled = std::max(fMaxEnergyKilled, energy);
  if (energy > fThresholdWarningEnergy && !fWarnedThisRun) {
    fWarnedThisRun = true;
    G4ExceptionDescription description;
    description << "A looping " << track.GetDefinition()->GetParticleName() << " of "
                << energy / CLHEP::MeV << " MeV was killed in volume "
                << (track.GetVolume() != nullptr ? track.GetVolume()->GetName() : G4String("(none)"))
                << " after " << fLoopingSteps
                << " steps that could not follow its path in the field; its energy is not deposited."
                << " Further loopers in this run are killed without a message.";
    G4Exception("G4Transportation::AlongStepDoIt", "Transport0001", JustWarning, description);
  }
  pParticleChange->ProposeTrackStatus(fStopAndKill);
}

G4bool G4Transportation::FieldActsOn(const G4Track& track)
{
  if (fFieldPropagator == nullptr) return false;
  if (track.GetDynamicParticle()->GetCharge() == 0.) return false;
  // The answer depends on the volume only (the cells of a grid share one):
  // it is kept for the volume it was found for, read from the touchable's
  // history without setting a shared volume up for its copy.
  const G4VTouchable* touchable = track.GetTouchable();
  const G4NavigationHistory* history = touchable != nullptr ? touchable->KeptHistory() : nullptr;
  const G4VPhysicalVolume* volume = history != nullptr ? history->GetTopVolume() : nullptr;
  if (volume != nullptr && volume == fFieldVolume) return fFieldActs;
  fFieldVolume = volume;
  fFieldActs = FieldActsIn(track);
  return fFieldActs;
}

G4bool G4Transportation::FieldActsIn(const G4Track& track) const
{
  const G4VPhysicalVolume* volume = track.GetVolume();
  G4FieldManager* fieldManager = nullptr;
  if (volume != nullptr) fieldManager = volume->GetLogicalVolume()->GetFieldManager();
  if (fieldManager == nullptr)
    fieldManager = G4TransportationManager::GetTransportationManager()->GetFieldManager();
  return fieldManager != nullptr && fieldManager->GetDetectorField() != nullptr;
}

G4double G4Transportation::AlongStepGetPhysicalInteractionLength(const G4Track& track, G4double,
                                                                 G4double currentMinimumStep,
                                                                 G4double& proposedSafety,
                                                                 G4GPILSelection* selection)
{
  *selection = CandidateForSelection;
  const G4ThreeVector& position = track.GetPosition();
  const G4ThreeVector& direction = track.GetMomentumDirection();
  fGeometryLimitedStep = false;
  fMovedInField = false;
  fCellMargin = -1.;

  // Safety left over from the last step: no boundary lies closer than this.
  // None after a step to a boundary (in a grid, nearly every step): the way
  // from where it was found does not matter then.
  G4double safety = 0.;
  G4double materialSafety = 0.;
  if (fSafety != 0. || fMaterialSafety != 0.) {
    const G4double moved = (position - fSafetyOrigin).mag();
    safety = std::max(fSafety - moved, 0.);
    materialSafety = std::max(fMaterialSafety - moved, safety);
  }

  G4double step = currentMinimumStep;
  if (FieldActsOn(track)) {
    const G4DynamicParticle* particle = track.GetDynamicParticle();
    G4FieldTrack fieldTrack(position, track.GetGlobalTime(), direction,
                            particle->GetKineticEnergy(), particle->GetMass(),
                            particle->GetCharge(), track.GetPolarization());
    G4double newSafety = 0.;
    step = fFieldPropagator->ComputeStep(fieldTrack, currentMinimumStep, newSafety,
                                         track.GetVolume());
    fGeometryLimitedStep = fFieldPropagator->IsLastStepLimitedByGeometry();
    fLooping = fFieldPropagator->IsParticleLooping();
    fLoopingSteps = fLooping ? fLoopingSteps + 1 : 0;
    fEndPosition = fFieldPropagator->EndPosition();
    fEndDirection = fFieldPropagator->EndMomentumDir();
    fMovedInField = true;
    safety = newSafety;
    fSafetyOrigin = position;
    fSafety = newSafety;
    fMaterialSafety = newSafety;
    materialSafety = newSafety;
  }
  else {
    fLooping = false;
    fLoopingSteps = 0;
    if (currentMinimumStep > safety) {
      G4double newSafety = 0.;
      // Photons and neutrons lose nothing along their way: faces between
      // cells of one material need not end their steps.
      const G4DynamicParticle* particle = track.GetDynamicParticle();
      const G4int pdg = particle->GetDefinition()->GetPDGEncoding();
      const G4bool passive = particle->GetCharge() == 0. && pdg != 0 && pdg != -22;
      // Only charged particles have a use for the margin of the material
      // (multiple scattering).
      const G4double linear =
        passive ? fNavigator->ComputeStepSkippingSameMaterial(position, direction,
                                                              currentMinimumStep, newSafety)
                : fNavigator->ComputeStepAndCellMargin(position, direction, currentMinimumStep,
                                                       newSafety, fCellMargin);
      fSafetyOrigin = position;
      fSafety = newSafety;
      safety = newSafety;
      fMaterialSafety = passive || fCellMargin < 0. ? newSafety : newSafety + fCellMargin;
      materialSafety = fMaterialSafety;
      if (linear <= currentMinimumStep) {
        step = linear;
        fGeometryLimitedStep = true;
      }
    }
    // The direction stays: the along-step action proposes none.
    fEndPosition = position + step * direction;
  }
  fEndPathLength = step;
  proposedSafety = materialSafety;
  return step;
}

G4VParticleChange* G4Transportation::AlongStepDoIt(const G4Track& track, const G4Step&)
{
  InitializeChange(track);
  pParticleChange->ProposePosition(fEndPosition);
  if (fMovedInField) pParticleChange->ProposeMomentumDirection(fEndDirection);
  const G4double velocity = track.GetVelocity();
  if (velocity > 0.) pParticleChange->ProposeLocalTime(fEndPathLength / velocity);
  pParticleChange->ProposeTrueStepLength(fEndPathLength);
  if (fLooping && fLoopingSteps >= fThresholdTrials) KillLooper(track);
  return pParticleChange;
}

G4double G4Transportation::PostStepGetPhysicalInteractionLength(const G4Track&, G4double,
                                                                G4ForceCondition* condition)
{
  // Always called: locating the track after the step is its job.
  *condition = Forced;
  return DBL_MAX;
}

inline G4bool G4Transportation::LeftTheWorld() const
{
  // A search that went down into a volume (or on to another cell of a grid)
  // ended inside the world.
  if (fNavigator->EnteredDaughterVolume()) return false;
  // The deepest volume of the history is the touchable's volume; read there,
  // without setting a shared volume up for its copy (the search just did).
  const G4NavigationHistory* history = fNextTouchable->KeptHistory();
  if (history != nullptr) return history->GetTopVolume() == nullptr;
  return fNextTouchable->GetVolume() == nullptr;
}

G4VParticleChange* G4Transportation::PostStepDoIt(const G4Track& track, const G4Step&)
{
  InitializeChange(track);
  if (fGeometryLimitedStep) {
    // A step limited by a boundary ends on it. Multiple scattering would
    // have displaced it sideways, and dropping that at every face would make
    // the spread of a beam depend on how finely the geometry cuts its path:
    // the displacement is kept within the plane of the face (so the step
    // still ends on it, and is not taken back across it), as far as the
    // volume entered goes on.
    const G4ThreeVector& position = track.GetPosition();
    G4ThreeVector end = fEndPosition;
    G4ThreeVector shift;
    G4ThreeVector normal;
    if (position != fEndPosition) {
      G4bool valid = false;
      normal = fNavigator->GetGlobalExitNormal(fEndPosition, &valid);
      if (valid) {
        shift = position - fEndPosition;
        shift -= shift.dot(normal) * normal;
      }
    }
    G4double length = shift.mag();
    if (length > 0.) {
      // Between cells of a grid the margin of the material is known from
      // the cell the step leaves; the step enters whichever cell of the
      // face's plane the displaced point lies on.
      G4double margin = 0.;
      if (fCellMargin >= 0. || fNavigator->IsInEmptyGridCell()) {
        // The layers of cells around are known at once; the distance from
        // the point itself is worked out only when the shift goes further.
        margin = 0.99 * (fCellMargin >= 0. ? fCellMargin : fNavigator->GetSameMaterialMargin());
        if (length > margin)
          margin = std::max(margin, 0.99 * fNavigator->ComputeMaterialSafety(fEndPosition));
      }
      if (margin > 0.) {
        if (length > margin) shift *= margin / length;
        end += shift;
        length = 0.;
      }
    }
    fNavigator->SetGeometricallyLimitedStep();
    fNextTouchable = track.GetTouchableHandle();
    fNavigator->LocateGlobalPointAndUpdateTouchableHandle(
      end, track.GetMomentumDirection(), fNextTouchable, true);
    const G4bool left = LeftTheWorld();
    if (length > 0. && !left) {
      // Elsewhere the point moves along the face, from just inside the
      // volume entered (on the side the direction points to, as the search
      // chose it), as far as that volume goes on or up to a daughter of it.
      // From there a daughter that touches the face from within is met side
      // on, not grazed, and on a curved face the point stays inside.
      const G4ThreeVector along = shift / length;
      const G4double side = track.GetMomentumDirection().dot(normal) < 0. ? -1. : 1.;
      const G4ThreeVector start = end + side * kFaceProbeDepth * normal;
      const G4double free = fNavigator->ComputeFreeLength(start, along, length);
      if (free < length) shift *= 0.99 * free / length;
      end = start + shift;
      fNavigator->LocateGlobalPointWithinVolume(end);
    }
    if (position != end) pParticleChange->ProposePosition(end);
    fSafety = 0.;
    fMaterialSafety = 0.;
    fSafetyOrigin = end;
    if (left) pParticleChange->ProposeTrackStatus(fStopAndKill);
  }
  else if (fNavigator->HasLeftGridCell(track.GetPosition())) {
    // Displaced by multiple scattering into another cell of the same material.
    fNextTouchable = track.GetTouchableHandle();
    fNavigator->LocateGlobalPointAndUpdateTouchableHandle(
      track.GetPosition(), track.GetMomentumDirection(), fNextTouchable, true);
    fSafety = 0.;
    fMaterialSafety = 0.;
    fSafetyOrigin = track.GetPosition();
    if (LeftTheWorld()) pParticleChange->ProposeTrackStatus(fStopAndKill);
  }
  else {
    fNavigator->LocateGlobalPointWithinVolume(track.GetPosition());
    fNextTouchable = track.GetTouchableHandle();
  }
  return pParticleChange;
}
