/*
 * Watches the run step by step, ending tracks that need no further following and adding deposits
 * to the record found under the current run key. A step that enters the world straight from the
 * scoring volume is dealt with first and returns early; the other limits only mark the track, so
 * that step is still tallied. Both volume pointers must be set before stepping starts. The latest
 * action is also kept in a file-level pointer, through which other code reaches its signal.
 */
#include "SteppingAction.h"

#include "ConfigurationNames.h"
#include "RunConfiguration.h"
#include "RunRecord.h"

#include "G4AntiNeutrinoE.hh"
#include "G4AntiNeutrinoMu.hh"
#include "G4AntiNeutrinoTau.hh"
#include "G4NeutrinoE.hh"
#include "G4NeutrinoMu.hh"
#include "G4NeutrinoTau.hh"
#include "G4Step.hh"
#include "G4SystemOfUnits.hh"
#include "G4Track.hh"
#include "G4VPhysicalVolume.hh"

namespace {

// Not owned: the destructor only clears it.
SteppingAction* currentAction = nullptr;

// Tracks numbered above this are ended: a shower that breeds thousands of
// secondaries would otherwise keep the window frozen for long.
constexpr int lastTrackedTrackID = 2000;
constexpr double lowestKineticEnergy = 1e-7 * MeV;

bool isNeutrino(const G4ParticleDefinition* particle)
{
  return particle == G4NeutrinoE::Definition() || particle == G4AntiNeutrinoE::Definition()
         || particle == G4NeutrinoMu::Definition() || particle == G4AntiNeutrinoMu::Definition()
         || particle == G4NeutrinoTau::Definition() || particle == G4AntiNeutrinoTau::Definition();
}

} // namespace

SteppingAction* currentSteppingAction()
{
  return currentAction;
}

void setCurrentSteppingAction(SteppingAction* action)
{
  currentAction = action;
}

SteppingAction::SteppingAction() = default;

SteppingAction::~SteppingAction()
{
  // A newer action may have registered already; deleting an older one must not clear it.
  if (currentAction == this)
    currentAction = nullptr;
}

void SteppingAction::UserSteppingAction(const G4Step* step)
{
  const G4VPhysicalVolume* pre = step->GetPreStepPoint()->GetTouchableHandle()->GetVolume();
  const G4VPhysicalVolume* post = step->GetPostStepPoint()->GetTouchableHandle()->GetVolume();
  // A step that leaves the world ends in no volume.
  if (post == nullptr)
    return;

  G4Track* track = step->GetTrack();
  if (pre != nullptr && pre->GetLogicalVolume() == scoringVolume && post == worldVolume
      && !isNeutrino(track->GetDefinition())) {
    // Returns before the tally, so the deposit of this last step is not added.
    track->SetTrackStatus(fStopAndKill);
    return;
  }
  if (track->GetNextVolume() == nullptr || track->GetTrackID() > lastTrackedTrackID
      || track->GetKineticEnergy() < lowestKineticEnergy)
    track->SetTrackStatus(fStopAndKill);

  const UnitScale::Type unit = runConfiguration.unitScale;
  // Joules are tallied through electronvolts, the unit lastPrimaryEnergy holds them in.
  const bool joule = unit == UnitScale::Joule;
  // For joules, a deposit of 0.002 MeV becomes 2000 eV here and about 3.2e-16 J below.
  const double deposit = step->GetTotalEnergyDeposit() / unitScaleToMeV(joule ? UnitScale::eV : unit);
  RunRecord& record = findOrCreateRunRecord(currentRunKey());
  if (joule) {
    // Assigned afresh at each step, while the deposit accumulates.
    record.primaryEnergy = energyToJoules(UnitScale::eV, lastPrimaryEnergy);
    record.totalEdep += energyToJoules(UnitScale::eV, deposit);
  } else {
    record.primaryEnergy = lastPrimaryEnergy;
    record.totalEdep += deposit;
  }
  emit stepped();
}
