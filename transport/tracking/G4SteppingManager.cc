#include "G4SteppingManager.hh"

#include <cfloat>
#include <cmath>
#include <iomanip>

#include "G4LogicalVolume.hh"
#include "G4NavigationHistory.hh"
#include "G4Navigator.hh"
#include "G4ParticleDefinition.hh"
#include "G4ProcessManager.hh"
#include "G4ProductionCutsTable.hh"
#include "G4SystemOfUnits.hh"
#include "G4Track.hh"
#include "G4Transportation.hh"
#include "G4TransportationManager.hh"
#include "G4UserSteppingAction.hh"
#include "G4VPVParameterisation.hh"
#include "G4VPhysicalVolume.hh"
#include "G4VProcess.hh"
#include "G4VSensitiveDetector.hh"
#include "G4VSolid.hh"
#include "G4VTouchable.hh"
#include "G4ios.hh"

G4SteppingManager::G4SteppingManager() : fStep(new G4Step) {}

G4SteppingManager::~G4SteppingManager()
{
  for (G4Track* t : *fStep->GetfSecondary()) delete t;
  delete fStep;
}

void G4SteppingManager::SetUserAction(G4UserSteppingAction* action)
{
  fUserAction = action;
  if (fUserAction != nullptr) fUserAction->SetSteppingManagerPointer(this);
}

inline G4bool G4SteppingManager::MaterialNeedsParent(G4VPhysicalVolume* volume)
{
  if (volume == fPlainParameterised) return false;
  const G4VPVParameterisation* parameterisation = volume->GetParameterisation();
  if (parameterisation == nullptr || parameterisation->IsNested()) return true;
  fPlainParameterised = volume;
  return false;
}

// Into another copy of the parameterised volume the neighbour is in (the
// next cell of a dose grid): the same logical volume, so the same detector,
// and the navigator put the copy's material in the history as it entered
// it. The same material gives the neighbour's couple.
inline G4bool G4SteppingManager::IsInCopyBeside(const G4VTouchable* touchable,
                                                const G4StepPoint& neighbour)
{
  const G4VTouchable* from = neighbour.GetTouchable();
  if (touchable == nullptr || from == nullptr) return false;
  const G4NavigationHistory* history = touchable->KeptHistory();
  const G4NavigationHistory* fromHistory = history != nullptr ? from->KeptHistory() : nullptr;
  return fromHistory != nullptr && history->GetTopVolumeType() == kParameterised &&
         history->GetTopVolume() == fromHistory->GetTopVolume() &&
         history->GetTopLevel().GetMaterial() == neighbour.GetMaterial() &&
         neighbour.GetMaterial() != nullptr && !MaterialNeedsParent(history->GetTopVolume());
}

void G4SteppingManager::FillPointFromTouchable(G4StepPoint& point, const G4TouchableHandle& touchable,
                                               const G4StepPoint* neighbour)
{
  point.SetTouchableHandle(touchable);
  const G4VTouchable* t = touchable.operator->();
  // Two comparisons, also where the touchable is one of many (the cells of
  // a grid are never kept).
  if (t != nullptr) {
    const Place* kept = fPlaces[0].touchable == t   ? &fPlaces[0]
                        : fPlaces[1].touchable == t ? &fPlaces[1]
                                                    : nullptr;
    if (kept != nullptr) {
      SetPointPlace(point, kept->material, kept->couple, kept->detector, neighbour);
      return;
    }
    if (neighbour != nullptr && IsInCopyBeside(t, *neighbour)) {
      point.SetMaterial(neighbour->GetMaterial());
      point.SetMaterialCutsCouple(neighbour->GetMaterialCutsCouple());
      point.SetSensitiveDetector(neighbour->GetSensitiveDetector());
      return;
    }
  }
  G4VPhysicalVolume* volume = t != nullptr ? t->GetVolume() : nullptr;
  G4Material* material = G4VPVParameterisation::MaterialOf(t, volume);
  const G4MaterialCutsCouple* couple =
    neighbour != nullptr && material != nullptr && material == neighbour->GetMaterial()
      ? nullptr
      : G4ProductionCutsTable::GetProductionCutsTable()->GetMaterialCutsCouple(material);
  G4VSensitiveDetector* detector =
    volume != nullptr ? volume->GetLogicalVolume()->GetSensitiveDetector() : nullptr;
  SetPointPlace(point, material, couple, detector, neighbour);
  // Kept only where asking the touchable for its volume has no effect of
  // its own (it puts a shared, parameterised volume on its copy), and where
  // the couple came from the table.
  if (couple == nullptr || t == nullptr) return;
  const G4NavigationHistory* history = t->KeptHistory();
  if (history != nullptr && history->GetTopVolumeType() == kNormal) {
    Place& place = fPlaces[fNextPlace];
    place.touchable = touchable;
    place.material = material;
    place.couple = couple;
    place.detector = detector;
    fNextPlace = 1 - fNextPlace;
  }
}

inline void G4SteppingManager::SetPointPlace(G4StepPoint& point, G4Material* material,
                                             const G4MaterialCutsCouple* couple,
                                             G4VSensitiveDetector* detector,
                                             const G4StepPoint* neighbour)
{
  point.SetMaterial(material);
  // Entering another cell of the same material: the same couple.
  point.SetMaterialCutsCouple(
    neighbour != nullptr && material != nullptr && material == neighbour->GetMaterial()
      ? neighbour->GetMaterialCutsCouple()
      : couple);
  point.SetSensitiveDetector(detector);
}

void G4SteppingManager::SetInitialStep(G4Track* track)
{
  fTrack = track;
  fStep->SetTrack(track);
  track->SetStep(fStep);
  fStep->GetfSecondary()->clear();
  fStep->SetNumberOfSecondariesInCurrentStep(0);
  fNavigator = G4TransportationManager::GetTransportationManager()->GetNavigatorForTracking();
  fProcesses = track->GetDefinition()->GetProcessManager();
  fTransportation = TransportationOf(fProcesses);

  // Every track is located afresh, unless it starts well inside the volume
  // the navigator was left in: a secondary may start on a boundary of the
  // volume its parent was in, and its direction decides which side. The
  // search starts from where the last track ended, the volume most tracks
  // of a shower start in (the search is complete from any start), and the
  // touchable made for that place is kept when the track starts there.
  const G4ThreeVector direction = track->GetMomentumDirection();
  const G4bool relative = fNavigator == fLastNavigator && fLastTouchable &&
                          fNavigator->GetWorldVolume() == fLastWorld &&
                          fNavigator->IsAtLevelOf(*fLastTouchable->KeptHistory());
  G4TouchableHandle touchable = relative ? fLastTouchable : G4TouchableHandle();
  if (relative && StartsWhereLastEnded(*track)) {
    // The search would climb no level and go down none: the navigator
    // stays where it is and only takes the point.
    fNavigator->LocateGlobalPointWithinVolume(track->GetPosition());
  }
  else {
    fNavigator->LocateGlobalPointAndUpdateTouchableHandle(track->GetPosition(), direction,
                                                          touchable, relative);
  }
  const G4bool sameTouchable = relative && touchable == fLastTouchable;
  track->SetTouchableHandle(touchable);
  track->SetNextTouchableHandle(touchable);
  // Read from the history where that is all asking the touchable does (for
  // a parameterised volume it also sets the shared volume up for its copy).
  const G4NavigationHistory* history = touchable->GetHistory();
  G4VPhysicalVolume* volume = history != nullptr && history->GetTopVolumeType() == kNormal
                                ? history->GetTopVolume()
                                : touchable->GetVolume();
  if (track->GetCurrentStepNumber() == 0 && volume != nullptr)
    track->SetLogicalVolumeAtVertex(volume->GetLogicalVolume());

  const G4bool hasRestProcesses =
    fProcesses != nullptr && !fProcesses->GetAtRestProcesses().empty();
  if (volume == nullptr || fProcesses == nullptr) {
    track->SetTrackStatus(fStopAndKill);
  }
  else if (track->GetKineticEnergy() <= 0.) {
    track->SetTrackStatus(hasRestProcesses ? fStopButAlive : fStopAndKill);
  }
  else {
    track->SetTrackStatus(fAlive);
  }

  G4StepPoint* pre = fStep->GetPreStepPoint();
  const G4DynamicParticle* particle = track->GetDynamicParticle();
  pre->SetPosition(track->GetPosition());
  pre->SetGlobalTime(track->GetGlobalTime());
  pre->SetLocalTime(track->GetLocalTime());
  pre->SetProperTime(track->GetProperTime());
  pre->SetMomentumDirection(track->GetMomentumDirection());
  pre->SetKineticEnergy(track->GetKineticEnergy());
  pre->SetPolarization(track->GetPolarization());
  pre->SetMass(particle->GetMass());
  pre->SetCharge(particle->GetCharge());
  pre->SetWeight(track->GetWeight());
  pre->SetVelocity(track->GetVelocity());
  pre->SetSafety(0.);
  pre->SetStepStatus(fUndefined);
  pre->SetProcessDefinedStep(nullptr);
  G4StepPoint* last = fStep->GetPostStepPoint();
  if (sameTouchable && last->GetTouchableHandle() == touchable) {
    // The last track's end point was filled from this very touchable.
    pre->SetTouchableHandle(touchable);
    pre->SetMaterial(last->GetMaterial());
    pre->SetMaterialCutsCouple(last->GetMaterialCutsCouple());
    pre->SetSensitiveDetector(last->GetSensitiveDetector());
  }
  else {
    FillPointFromTouchable(*pre, touchable, last->GetMaterialCutsCouple() != nullptr ? last : nullptr);
  }
  *fStep->GetPostStepPoint() = *pre;
  fStep->SetStepLength(0.);
  fStep->ResetTotalEnergyDeposit();
  fStep->SetNonIonizingEnergyDeposit(0.);
  track->SetStepLength(0.);

  fPreviousStepSize = 0.;
  fSafety = 0.;
  fStepStatus = fUndefined;
  fLimitingProcess = nullptr;
  if (fProcesses != nullptr)
    for (G4VProcess* p : fProcesses->GetProcessList()) p->StartTracking(track);
}

G4bool G4SteppingManager::StartsWhereLastEnded(const G4Track& track) const
{
  // The search from the place the navigator was left in first asks its
  // volume whether it holds the point, and stops there when the point is
  // inside (not on a face, where the direction decides); it then goes down
  // into whatever daughter holds the point. With no daughters, and for a
  // volume placed once (checking a parameterised copy would set the shared
  // volume up for it, which the search does), that question is all it
  // does: it is asked here the same way, of the same solid and point.
  const G4NavigationHistory* history = fLastTouchable->GetHistory();
  if (history == nullptr || history->GetTopVolumeType() != kNormal) return false;
  const G4VPhysicalVolume* volume = history->GetTopVolume();
  if (volume == nullptr) return false;
  const G4LogicalVolume* logical = volume->GetLogicalVolume();
  if (logical->GetNoDaughters() != 0) return false;
  return logical->GetSolid()->Inside(fNavigator->ComputeLocalPoint(track.GetPosition())) == kInside;
}

G4Transportation* G4SteppingManager::TransportationOf(const G4ProcessManager* processes)
{
  // Tracks of a shower alternate between a few particle types.
  for (const auto& known : fTransportations)
    if (known.first == processes) return known.second;
  G4Transportation* transportation = nullptr;
  if (processes != nullptr) {
    for (G4VProcess* p : processes->GetAlongStepProcesses())
      if (p->GetProcessType() == ::fTransportation)
        transportation = dynamic_cast<G4Transportation*>(p);
  }
  fTransportations.emplace_back(processes, transportation);
  return transportation;
}

void G4SteppingManager::EndOfTrack()
{
  // Where the navigator was left, for the next track to start from.
  fLastNavigator = fNavigator;
  fLastWorld = fNavigator != nullptr ? fNavigator->GetWorldVolume() : nullptr;
  fLastTouchable = fTrack != nullptr ? fTrack->GetNextTouchableHandle() : G4TouchableHandle();
}

void G4SteppingManager::ForgetLocation()
{
  fLastNavigator = nullptr;
  fLastWorld = nullptr;
  fLastTouchable = G4TouchableHandle();
}

void G4SteppingManager::ForgetProcesses()
{
  fTransportations.clear();
  // The couples may have been made anew.
  for (Place& place : fPlaces) place = Place();
  fNextPlace = 0;
  fPlainParameterised = nullptr;
  // A new run: the geometry may have changed since the last. Tracking asks
  // the navigator to keep its touchables for the run.
  G4Navigator* navigator =
    G4TransportationManager::GetTransportationManager()->GetNavigatorForTracking();
  navigator->ForgetKeptTouchables();
  navigator->KeepTouchables(true);
}

G4StepStatus G4SteppingManager::Stepping()
{
  // The volume the last step ended in is where this one begins.
  fTrack->SetTouchableHandle(fTrack->GetNextTouchableHandle());
  fStep->CopyPostToPreStepPoint();
  G4StepPoint* pre = fStep->GetPreStepPoint();
  fStep->ResetTotalEnergyDeposit();
  fStep->SetNonIonizingEnergyDeposit(0.);
  const std::size_t secondariesBefore = fStep->GetfSecondary()->size();
  fTrack->IncrementCurrentStepNumber();

  if (pre->GetStepStatus() == fUndefined || pre->GetStepStatus() == fGeomBoundary)
    fStep->SetFirstStepFlag();
  else
    fStep->ClearFirstStepFlag();
  fStep->ClearLastStepFlag();

  if (fTrack->GetTrackStatus() == fStopButAlive) {
    InvokeAtRest();
  }
  else {
    DefinePhysicalStepLength();
    fStep->SetStepLength(fPhysicalStep);
    fTrack->SetStepLength(fPhysicalStep);
    InvokeAlongStepDoIts();
    InvokePostStepDoIts();
  }

  G4StepPoint* post = fStep->GetPostStepPoint();
  post->SetStepStatus(fStepStatus);
  post->SetProcessDefinedStep(fLimitingProcess);
  post->SetSafety(fSafety);
  if (fStepStatus == fGeomBoundary) fStep->SetLastStepFlag();
  fTrack->AddTrackLength(fStep->GetStepLength());
  fPreviousStepSize = fStep->GetStepLength();
  fStep->SetNumberOfSecondariesInCurrentStep(fStep->GetfSecondary()->size() - secondariesBefore);

  if (G4VSensitiveDetector* detector = pre->GetSensitiveDetector()) detector->Hit(fStep);
  if (fUserAction != nullptr) fUserAction->UserSteppingAction(fStep);
  if (fVerbose > 0) PrintStep();
  return fStepStatus;
}

// Called after every post-step action (transportation's on every step): inline.
inline __attribute__((always_inline)) void G4SteppingManager::ApplyChange(
  G4VParticleChange* change, const G4VProcess* process)
{
  if (change == nullptr) return;
  G4StepPoint* post = fStep->GetPostStepPoint();
  if (change->HasEnergy()) {
    fTrack->SetKineticEnergy(std::max(change->GetEnergy(), 0.));
    post->SetKineticEnergy(fTrack->GetKineticEnergy());
  }
  if (change->HasMomentumDirection()) {
    fTrack->SetMomentumDirection(change->GetMomentumDirection());
    post->SetMomentumDirection(change->GetMomentumDirection());
  }
  if (change->HasPolarization()) {
    fTrack->SetPolarization(change->GetPolarization());
    post->SetPolarization(change->GetPolarization());
  }
  if (change->HasPosition()) {
    fTrack->SetPosition(change->GetPosition());
    post->SetPosition(change->GetPosition());
  }
  fStep->AddTotalEnergyDeposit(change->GetLocalEnergyDeposit());
  fStep->AddNonIonizingEnergyDeposit(change->GetNonIonizingEnergyDeposit());
  if (change->GetTrackStatus() != fAlive) fTrack->SetTrackStatus(change->GetTrackStatus());
  // Most changes bring none: the call (and its register spills) is spared then.
  if (change->GetNumberOfSecondaries() > 0) CollectSecondaries(change, process);
}

void G4SteppingManager::InvokeAtRest()
{
  const auto& processes = fProcesses->GetAtRestProcesses();
  G4VProcess* chosen = nullptr;
  G4double shortest = DBL_MAX;
  for (G4VProcess* p : processes) {
    G4ForceCondition condition = NotForced;
    const G4double time = p->AtRestGetPhysicalInteractionLength(*fTrack, &condition);
    if (time >= 0. && (chosen == nullptr || time < shortest)) {
      shortest = time;
      chosen = p;
    }
  }
  fPhysicalStep = 0.;
  fStep->SetStepLength(0.);
  fTrack->SetStepLength(0.);
  fStepStatus = fAtRestDoItProc;
  fLimitingProcess = chosen;
  G4StepPoint* post = fStep->GetPostStepPoint();
  if (chosen == nullptr) {
    fTrack->SetTrackStatus(fStopAndKill);
    return;
  }
  if (shortest > 0. && shortest < DBL_MAX) {
    post->SetGlobalTime(post->GetGlobalTime() + shortest);
    post->SetLocalTime(post->GetLocalTime() + shortest);
    post->SetProperTime(post->GetProperTime() + shortest);
    fTrack->SetGlobalTime(post->GetGlobalTime());
    fTrack->SetLocalTime(post->GetLocalTime());
    fTrack->SetProperTime(post->GetProperTime());
  }
  ApplyChange(chosen->AtRestDoIt(*fTrack, *fStep), chosen);
  // A process that leaves a stopped track alive would stop it forever.
  if (fTrack->GetTrackStatus() == fStopButAlive || fTrack->GetTrackStatus() == fAlive)
    fTrack->SetTrackStatus(fStopAndKill);
}

void G4SteppingManager::DefinePhysicalStepLength()
{
  fPhysicalStep = DBL_MAX;
  fLimitingProcess = nullptr;
  fStepStatus = fUndefined;

  const auto& postStep = fProcesses->GetPostStepProcesses();
  const std::size_t count = postStep.size();
  if (fForcedPostStep.size() < count) fForcedPostStep.resize(count);
  for (std::size_t i = 0; i < count; ++i) {
    G4VProcess* p = postStep[i];
    G4ForceCondition condition = NotForced;
    const G4double length =
      p->PostStepGetPhysicalInteractionLength(*fTrack, fPreviousStepSize, &condition);
    fForcedPostStep[i] = condition == Forced || condition == StronglyForced;
    if (length >= 0. && length < fPhysicalStep) {
      fPhysicalStep = length;
      fLimitingProcess = p;
      fStepStatus = fPostStepDoItProc;
    }
  }

  // Along-step limits are asked in reverse order, so that transportation,
  // which acts first, sees the step that everything else allows.
  const auto& along = fProcesses->GetAlongStepProcesses();
  G4double safety = fSafety;
  for (auto it = along.rbegin(); it != along.rend(); ++it) {
    G4VProcess* p = *it;
    G4GPILSelection selection = CandidateForSelection;
    const G4double length = p->AlongStepGetPhysicalInteractionLength(
      *fTrack, fPreviousStepSize, fPhysicalStep, safety, &selection);
    if (length < 0.) continue;
    if (length < fPhysicalStep) {
      fPhysicalStep = length;
      if (selection == CandidateForSelection) {
        fLimitingProcess = p;
        fStepStatus = fAlongStepDoItProc;
      }
    }
  }
  fSafety = safety;
  if (fTransportation != nullptr && fTransportation->IsGeometryLimitedStep()) {
    fLimitingProcess = fTransportation;
    fStepStatus = fGeomBoundary;
  }
  if (fPhysicalStep >= DBL_MAX) fPhysicalStep = 0.;
}

void G4SteppingManager::InvokeAlongStepDoIts()
{
  G4StepPoint* pre = fStep->GetPreStepPoint();
  G4StepPoint* post = fStep->GetPostStepPoint();
  G4double energyLoss = 0.;
  G4TrackStatus proposedStatus = fAlive;

  for (G4VProcess* p : fProcesses->GetAlongStepProcesses()) {
    G4VParticleChange* change = p->AlongStepDoIt(*fTrack, *fStep);
    if (change == nullptr) continue;
    if (change->HasPosition()) post->SetPosition(change->GetPosition());
    if (change->HasMomentumDirection()) post->SetMomentumDirection(change->GetMomentumDirection());
    if (change->HasPolarization()) post->SetPolarization(change->GetPolarization());
    // Multiple scattering turns the geometrical length back into the path
    // actually travelled; later processes lose energy over that path.
    const G4double trueLength = change->GetTrueStepLength();
    if (trueLength != fStep->GetStepLength()) {
      fStep->SetStepLength(trueLength);
      fTrack->SetStepLength(trueLength);
    }
    if (change->HasEnergy()) energyLoss += fTrack->GetKineticEnergy() - change->GetEnergy();
    fStep->AddTotalEnergyDeposit(change->GetLocalEnergyDeposit());
    fStep->AddNonIonizingEnergyDeposit(change->GetNonIonizingEnergyDeposit());
    if (change->GetTrackStatus() != fAlive) proposedStatus = change->GetTrackStatus();
    if (change->GetNumberOfSecondaries() > 0) CollectSecondaries(change, p);
  }

  const G4double kinetic = std::max(pre->GetKineticEnergy() - energyLoss, 0.);
  post->SetKineticEnergy(kinetic);
  const G4double length = fStep->GetStepLength();
  const G4double velocity = pre->GetVelocity();
  const G4double dt = velocity > 0. ? length / velocity : 0.;
  post->SetLocalTime(pre->GetLocalTime() + dt);
  post->SetGlobalTime(pre->GetGlobalTime() + dt);
  const G4double gamma = pre->GetMass() > 0. ? pre->GetTotalEnergy() / pre->GetMass() : 0.;
  post->SetProperTime(pre->GetProperTime() + (gamma > 0. ? dt / gamma : 0.));

  fTrack->SetPosition(post->GetPosition());
  fTrack->SetGlobalTime(post->GetGlobalTime());
  fTrack->SetLocalTime(post->GetLocalTime());
  fTrack->SetProperTime(post->GetProperTime());
  fTrack->SetKineticEnergy(kinetic);
  fTrack->SetMomentumDirection(post->GetMomentumDirection());
  fTrack->SetPolarization(post->GetPolarization());
  post->SetVelocity(fTrack->GetVelocity());
  fVelocityEnergy = fTrack->GetKineticEnergy();
  fVelocityMass = fTrack->GetDynamicParticle()->GetMass();

  if (proposedStatus != fAlive) fTrack->SetTrackStatus(proposedStatus);
  if (kinetic <= 0. && fTrack->GetTrackStatus() == fAlive) {
    fTrack->SetTrackStatus(fProcesses->GetAtRestProcesses().empty() ? fStopAndKill
                                                                    : fStopButAlive);
  }
}

inline __attribute__((always_inline)) void G4SteppingManager::InvokePostStepDoIts()
{
  G4StepPoint* post = fStep->GetPostStepPoint();
  const auto& postStep = fProcesses->GetPostStepProcesses();
  for (std::size_t i = 0; i < postStep.size(); ++i) {
    G4VProcess* p = postStep[i];
    const G4bool forced = fForcedPostStep[i] != 0;
    const G4bool chosen = p == fLimitingProcess && fStepStatus == fPostStepDoItProc;
    if (!forced && !chosen) continue;
    // A process acting on a track that another has just ended would act
    // on nothing; relocation (forced) still happens.
    if (!forced && fTrack->GetTrackStatus() == fStopAndKill) continue;
    ApplyChange(p->PostStepDoIt(*fTrack, *fStep), p);
  }
  // Read in place: a copy would count the touchable up and down again.
  const G4TouchableHandle& next =
    fTransportation != nullptr ? fTransportation->GetNextTouchableHandle() : fTrack->GetTouchableHandle();
  fTrack->SetNextTouchableHandle(next);
  const G4StepPoint* pre = fStep->GetPreStepPoint();
  if (next == pre->GetTouchableHandle() || IsInCopyBeside(next(), *pre)) {
    // Still in the volume (and copy) the step began in, or in the copy
    // beside it of a grid's cells: nothing to look up.
    post->SetTouchableHandle(next);
    post->SetMaterial(pre->GetMaterial());
    post->SetMaterialCutsCouple(pre->GetMaterialCutsCouple());
    post->SetSensitiveDetector(pre->GetSensitiveDetector());
  }
  else {
    FillPointFromTouchable(*post, next, pre);
  }
  post->SetKineticEnergy(fTrack->GetKineticEnergy());
  post->SetMomentumDirection(fTrack->GetMomentumDirection());
  post->SetPolarization(fTrack->GetPolarization());
  // The velocity depends on the energy and mass alone (for optical photons
  // also on the material of the step's start, which has not changed): most
  // steps change neither after the along-step part.
  if (fTrack->GetKineticEnergy() != fVelocityEnergy ||
      fTrack->GetDynamicParticle()->GetMass() != fVelocityMass)
    post->SetVelocity(fTrack->GetVelocity());
  if (fTrack->GetKineticEnergy() <= 0. && fTrack->GetTrackStatus() == fAlive) {
    fTrack->SetTrackStatus(fProcesses->GetAtRestProcesses().empty() ? fStopAndKill
                                                                    : fStopButAlive);
  }
}

void G4SteppingManager::CollectSecondaries(G4VParticleChange* change, const G4VProcess* process)
{
  std::vector<G4Track*>& made = change->Secondaries();
  if (made.empty()) return;
  G4TrackVector* secondaries = fStep->GetfSecondary();
  for (G4Track* secondary : made) {
    secondary->SetParentID(fTrack->GetTrackID());
    secondary->SetCreatorProcess(process);
    secondaries->push_back(secondary);
  }
  made.clear();
}

void G4SteppingManager::PrintStep() const
{
  const G4StepPoint* post = fStep->GetPostStepPoint();
  const G4VPhysicalVolume* next = fTrack->GetNextVolume();
  const G4VProcess* process = post->GetProcessDefinedStep();
  const auto flags = G4cout.flags();
  G4cout << std::setw(5) << fTrack->GetCurrentStepNumber() << " " << std::fixed
         << std::setprecision(3) << std::setw(10) << post->GetPosition().x() / mm << " "
         << std::setw(10) << post->GetPosition().y() / mm << " " << std::setw(10)
         << post->GetPosition().z() / mm << " " << std::setprecision(4) << std::setw(10)
         << fTrack->GetKineticEnergy() / MeV << " " << std::setw(10)
         << fStep->GetTotalEnergyDeposit() / MeV << " " << std::setprecision(3) << std::setw(10)
         << fStep->GetStepLength() / mm << " " << std::setw(10) << fTrack->GetTrackLength() / mm
         << "  " << std::setw(12) << (next != nullptr ? next->GetName() : G4String("OutOfWorld"))
         << "  " << (process != nullptr ? process->GetProcessName() : G4String("initStep"))
         << G4endl;
  G4cout.flags(flags);
}
