/*
 * Hands out photon allowances against a per-event cap and keeps the counts of the event and the
 * run. Producers call Grant before making photons and must make no more than it returns. State
 * changes reset the counters through Notify, while the cap itself survives from run to run.
 */
#include "G4OpticalPhotonBudget.hh"

#include <algorithm>

#include "G4StateManager.hh"

G4OpticalPhotonBudget* G4OpticalPhotonBudget::Instance()
{
  static G4OpticalPhotonBudget budget;
  return &budget;
}

void G4OpticalPhotonBudget::SetMaxPhotonsPerEvent(G4long maxPhotons)
{
  if (maxPhotons < 0) {
    G4ExceptionDescription ed;
    ed << "A cap of " << maxPhotons << " optical photons per event is not possible; it stays at "
       << fMax << ".";
    G4Exception("G4OpticalPhotonBudget::SetMaxPhotonsPerEvent()", "Optical001", JustWarning, ed);
    return;
  }
  fMax = maxPhotons;
}

G4long G4OpticalPhotonBudget::Grant(G4long wanted)
{
  if (wanted <= 0) return 0;
  // With a cap of 100000 and 99990 counted, a request for 50 gets 10. The inner maximum yields
  // zero if the cap was lowered below the count.
  const G4long granted = std::min(wanted, std::max<G4long>(0, fMax - fCount));
  fCount += granted;
  if (granted < wanted) {
    // An event is counted once, however many of its requests are cut.
    if (!fLimitedThisEvent) ++fLimitedEvents;
    fLimitedThisEvent = true;
    if (!fWarned) {
      fWarned = true;
      G4ExceptionDescription ed;
      ed << "This event reached the cap of " << fMax
         << " optical photons; further Cerenkov and scintillation photons are dropped."
         << " Later events that reach it are not reported again in this run.";
      G4Exception("G4OpticalPhotonBudget::Grant()", "Optical002", JustWarning, ed);
    }
  }
  return granted;
}

void G4OpticalPhotonBudget::BeginEvent()
{
  fCount = 0;
  fLimitedThisEvent = false;
}

void G4OpticalPhotonBudget::BeginRun()
{
  BeginEvent();
  fLimitedEvents = 0;
  fWarned = false;
}

G4bool G4OpticalPhotonBudget::Notify(G4ApplicationState requestedState)
{
  // The manager still holds the old state during notification, so the pair identifies the
  // transition. Returning from EventProc to GeomClosed matches neither branch and keeps the last
  // event's counts readable.
  const G4ApplicationState current = G4StateManager::GetStateManager()->GetCurrentState();
  if (current == G4State_Idle && requestedState == G4State_GeomClosed)
    BeginRun();
  else if (current == G4State_GeomClosed && requestedState == G4State_EventProc)
    BeginEvent();
  return true;
}
