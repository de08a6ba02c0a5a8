#ifndef G4OpticalPhotonBudget_hh
#define G4OpticalPhotonBudget_hh

#include "G4VStateDependent.hh"
#include "globals.hh"

// The one count of optical photons made in the current event, shared by the
// processes that make them. Cerenkov light and scintillation can produce
// hundreds of thousands of photons from a single shower, each a track on the
// stack; the budget caps them per event so that memory stays bounded. The
// first time the cap bites in a run it says so once; later events that reach
// it are only counted. The budget follows the application state by itself: a
// run begins when the geometry closes, an event when its processing starts,
// so the event loop need not know of it.
class G4OpticalPhotonBudget : public G4VStateDependent
{
public:
  static G4OpticalPhotonBudget* Instance();

  G4OpticalPhotonBudget(const G4OpticalPhotonBudget&) = delete;
  G4OpticalPhotonBudget& operator=(const G4OpticalPhotonBudget&) = delete;

  // A negative cap is refused (a warning; the cap stays); 0 turns optical
  // photon production off.
  void SetMaxPhotonsPerEvent(G4long maxPhotons);
  G4long GetMaxPhotonsPerEvent() const { return fMax; }

  // How many of the wanted photons may be made; they are counted as made.
  G4long Grant(G4long wanted);

  G4long GetPhotonsThisEvent() const { return fCount; }
  G4bool LimitReachedThisEvent() const { return fLimitedThisEvent; }
  // Events of the current run in which photons were dropped.
  G4int GetLimitedEventsThisRun() const { return fLimitedEvents; }

  void BeginEvent();
  // Also re-arms the warning.
  void BeginRun();
  // Idle to GeomClosed begins a run, GeomClosed to EventProc an event.
  G4bool Notify(G4ApplicationState requestedState) override;

  static constexpr G4long DefaultMaxPhotonsPerEvent() { return 100000; }

private:
  G4OpticalPhotonBudget() = default;

  G4long fMax = DefaultMaxPhotonsPerEvent();
  G4long fCount = 0;
  G4bool fLimitedThisEvent = false;
  G4int fLimitedEvents = 0;
  G4bool fWarned = false;
};

#endif
