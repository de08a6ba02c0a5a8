#ifndef G4SteppingManager_hh
#define G4SteppingManager_hh

#include <utility>
#include <vector>

#include "G4Step.hh"
#include "G4StepStatus.hh"
#include "G4TouchableHandle.hh"
#include "G4Types.hh"

class G4Material;
class G4MaterialCutsCouple;
class G4Navigator;
class G4ProcessManager;
class G4Track;
class G4Transportation;
class G4UserSteppingAction;
class G4VParticleChange;
class G4VPhysicalVolume;
class G4VProcess;
class G4VSensitiveDetector;

// Takes one track one step at a time: asks every process how far the track
// may go, moves it, lets the processes act, hands the step to the sensitive
// detector and the user's stepping action, then applies the track's status.
class G4SteppingManager
{
public:
  G4SteppingManager();
  ~G4SteppingManager();
  G4SteppingManager(const G4SteppingManager&) = delete;
  G4SteppingManager& operator=(const G4SteppingManager&) = delete;

  void SetUserAction(G4UserSteppingAction* action);
  G4UserSteppingAction* GetUserAction() const { return fUserAction; }

  // Prepares the first step of a track: locates it and sets both step points.
  void SetInitialStep(G4Track* track);
  // Takes one step; returns the post-step status.
  G4StepStatus Stepping();

  G4Track* GetTrack() const { return fTrack; }
  G4Step* GetStep() const { return fStep; }
  // Secondaries made by the current track, handed over at its end.
  G4TrackVector* GetSecondary() const { return fStep->GetfSecondary(); }
  G4TrackVector* GetfSecondary() { return fStep->GetfSecondary(); }
  const G4VProcess* GetfCurrentProcess() const { return fLimitingProcess; }
  G4double GetPhysicalStep() const { return fPhysicalStep; }
  G4StepStatus GetfStepStatus() const { return fStepStatus; }
  G4Navigator* GetfNavigator() const { return fNavigator; }

  // The track has ended: remembers where the navigator was left, so that the
  // next track can be located from there.
  void EndOfTrack();
  // Forgets that place (the geometry may change between events).
  void ForgetLocation();
  // Forgets each particle type's transportation, for a run whose physics
  // may have been built anew, and the navigator's kept touchables, for a run
  // whose geometry may have changed.
  void ForgetProcesses();

  void SetVerboseLevel(G4int level) { fVerbose = level; }
  G4int GetverboseLevel() const { return fVerbose; }

private:
  void InvokeAtRest();
  void DefinePhysicalStepLength();
  void InvokeAlongStepDoIts();
  void InvokePostStepDoIts();
  void ApplyChange(G4VParticleChange* change, const G4VProcess* process);
  void CollectSecondaries(G4VParticleChange* change, const G4VProcess* process);
  // neighbour: a point whose couple may be reused when the material is its.
  void FillPointFromTouchable(G4StepPoint& point, const G4TouchableHandle& touchable,
                              const G4StepPoint* neighbour = nullptr);
  void SetPointPlace(G4StepPoint& point, G4Material* material, const G4MaterialCutsCouple* couple,
                     G4VSensitiveDetector* detector, const G4StepPoint* neighbour);
  // Whether a parameterised volume's material per copy may depend on the
  // touchable of its mother (a nested parameterisation): then the material
  // the navigator found for a copy, without that touchable, cannot stand in.
  G4bool MaterialNeedsParent(G4VPhysicalVolume* volume);
  // Whether a touchable names another copy of the parameterised volume a
  // step point is in, where that point's material, couple and detector hold.
  G4bool IsInCopyBeside(const G4VTouchable* touchable, const G4StepPoint& neighbour);
  void PrintStep() const;
  G4Transportation* TransportationOf(const G4ProcessManager* processes);
  // Whether a track starts in the place the last track ended in, known
  // without a search; only asked where the navigator is still there.
  G4bool StartsWhereLastEnded(const G4Track& track) const;

  G4Step* fStep;
  G4Track* fTrack = nullptr;
  G4Navigator* fNavigator = nullptr;
  G4UserSteppingAction* fUserAction = nullptr;
  const G4ProcessManager* fProcesses = nullptr;
  // The transportation of each process manager seen in this event.
  std::vector<std::pair<const G4ProcessManager*, G4Transportation*>> fTransportations;
  G4Transportation* fTransportation = nullptr;
  // Where the last track left the navigator, and the touchable for it.
  const G4Navigator* fLastNavigator = nullptr;
  const G4VPhysicalVolume* fLastWorld = nullptr;
  G4TouchableHandle fLastTouchable;
  const G4VProcess* fLimitingProcess = nullptr;
  // What the last two touchables a step point was filled from gave: their
  // material, couple and sensitive detector (a shower crosses between a few
  // volumes, and the navigator hands back the touchables it kept for them).
  struct Place
  {
    G4TouchableHandle touchable;
    G4Material* material = nullptr;
    const G4MaterialCutsCouple* couple = nullptr;
    G4VSensitiveDetector* detector = nullptr;
  };
  Place fPlaces[2];
  G4int fNextPlace = 0;
  // The last parameterised volume found to be no nested one.
  const G4VPhysicalVolume* fPlainParameterised = nullptr;
  // Which post-step processes (by their place in the list) are forced this step.
  std::vector<char> fForcedPostStep;
  // The energy and mass the post-step point's velocity was computed for.
  G4double fVelocityEnergy = -1.;
  G4double fVelocityMass = -1.;
  G4double fPhysicalStep = 0.;
  G4double fPreviousStepSize = 0.;
  G4double fSafety = 0.;
  G4StepStatus fStepStatus = fUndefined;
  G4int fVerbose = 0;
};

#endif
