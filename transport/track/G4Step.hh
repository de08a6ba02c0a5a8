/*
 * Holds the two end points of a step together with its length, energy deposits and secondaries.
 * G4SteppingManager reuses one object: for each new step it copies the post-step point into the
 * pre-step point, clears the deposits and lets the processes fill in the rest. The secondary list
 * instead grows over the whole track, and a separate count marks the part made in the latest step.
 */
#ifndef G4Step_hh
#define G4Step_hh

#include <vector>

#include "G4StepPoint.hh"
#include "G4ThreeVector.hh"
#include "G4Types.hh"

// Declared only, because G4Track.hh includes this header.
class G4Track;
using G4TrackVector = std::vector<G4Track*>;

// One step: where it began, where it ended, and what it left behind.
class G4Step
{
public:
  G4Step() = default;
  G4Step(const G4Step&) = delete;
  G4Step& operator=(const G4Step&) = delete;

  // The points are handed out writable even from a const step, so processes and user code holding
  // one can change them.
  G4StepPoint* GetPreStepPoint() const { return const_cast<G4StepPoint*>(&fPre); }
  G4StepPoint* GetPostStepPoint() const { return const_cast<G4StepPoint*>(&fPost); }
  G4Track* GetTrack() const { return fTrack; }
  void SetTrack(G4Track* t) { fTrack = t; }

  G4double GetStepLength() const { return fStepLength; }
  void SetStepLength(G4double l) { fStepLength = l; }
  G4double GetTotalEnergyDeposit() const { return fEnergyDeposit; }
  void SetTotalEnergyDeposit(G4double e) { fEnergyDeposit = e; }
  void AddTotalEnergyDeposit(G4double e) { fEnergyDeposit += e; }
  void ResetTotalEnergyDeposit() { fEnergyDeposit = 0.; }
  G4double GetNonIonizingEnergyDeposit() const { return fNonIonizingDeposit; }
  void SetNonIonizingEnergyDeposit(G4double e) { fNonIonizingDeposit = e; }
  void AddNonIonizingEnergyDeposit(G4double e) { fNonIonizingDeposit += e; }

  G4ThreeVector GetDeltaPosition() const { return fPost.GetPosition() - fPre.GetPosition(); }
  G4double GetDeltaTime() const { return fPost.GetLocalTime() - fPre.GetLocalTime(); }
  // Post minus pre, so a loss is negative: from 10 MeV down to 8 MeV gives -2 MeV.
  G4double GetDeltaEnergy() const { return fPost.GetKineticEnergy() - fPre.GetKineticEnergy(); }
  G4ThreeVector GetDeltaMomentum() const { return fPost.GetMomentum() - fPre.GetMomentum(); }

  G4bool IsFirstStepInVolume() const { return fFirstInVolume; }
  G4bool IsLastStepInVolume() const { return fLastInVolume; }
  void SetFirstStepFlag() { fFirstInVolume = true; }
  void ClearFirstStepFlag() { fFirstInVolume = false; }
  void SetLastStepFlag() { fLastInVolume = true; }
  void ClearLastStepFlag() { fLastInVolume = false; }

  // Secondaries made by this track so far; the last `n` of them in this step.
  const G4TrackVector* GetSecondary() const { return &fSecondaries; }
  G4TrackVector* GetfSecondary() { return &fSecondaries; }
  std::vector<const G4Track*> GetSecondaryInCurrentStep() const;
  std::size_t GetNumberOfSecondariesInCurrentStep() const { return fSecondariesInStep; }
  // Set by the stepping manager as the growth of the list: from 3 entries to 5 gives 2.
  void SetNumberOfSecondariesInCurrentStep(std::size_t n) { fSecondariesInStep = n; }

  // Copies the post-step point into the pre-step point, ready for the next step.
  void CopyPostToPreStepPoint() { fPre = fPost; }

private:
  G4StepPoint fPre;
  G4StepPoint fPost;
  G4Track* fTrack = nullptr;
  G4double fStepLength = 0.;
  G4double fEnergyDeposit = 0.;
  G4double fNonIonizingDeposit = 0.;
  G4bool fFirstInVolume = false;
  G4bool fLastInVolume = false;
  // The step does not delete these tracks. SetInitialStep in G4SteppingManager empties the list
  // without deleting them, so they need another owner by then.
  G4TrackVector fSecondaries;
  std::size_t fSecondariesInStep = 0;
};

#endif
