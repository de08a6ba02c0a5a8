/*
 * Carries what a process wants changed from its DoIt call to the stepping manager. Initialize
 * first copies the track's status, step length, position and time and drops the earlier proposal.
 * The process then calls the Propose and AddSecondary methods, and the reader checks each Has flag
 * before using the value behind it. One object is reused from step to step, so its contents hold
 * only until the next Initialize.
 */
#ifndef G4VParticleChange_hh
#define G4VParticleChange_hh

#include <vector>

#include "G4ThreeVector.hh"
#include "G4Track.hh"
#include "G4TrackStatus.hh"
#include "G4Types.hh"

class G4DynamicParticle;

// What a process proposes for the track it acted on. The stepping manager
// applies it; a process fills only what it changes.
class G4VParticleChange
{
public:
  G4VParticleChange() = default;
  virtual ~G4VParticleChange();
  // A copy would list the same secondaries, and both destructors would delete them.
  G4VParticleChange(const G4VParticleChange&) = delete;
  G4VParticleChange& operator=(const G4VParticleChange&) = delete;

  // Resets the proposal to "nothing changes" for this track. Every process
  // does it once or twice a step: inline where the proposal's type is known.
  virtual void Initialize(const G4Track& track)
  {
    // Status and step length start from the track's own values, so a process that proposes neither
    // leaves both as they are.
    fStatus = track.GetTrackStatus();
    fLocalDeposit = 0.;
    fNonIonizing = 0.;
    fTrueStepLength = track.GetStepLength();
    // This drops the pointers without deleting the tracks, so they must have been collected before
    // the next Initialize. The vector keeps its capacity for the next step.
    fSecondaries.clear();
    // Only the flags are reset; the energy, direction and other values keep their old contents and
    // mean nothing until proposed again.
    fHasEnergy = fHasDirection = fHasPosition = false;
    fHasPolarization = fHasTime = fHasGlobalTime = false;
    // Secondaries start where the track is now unless SetSecondaryOrigin or an overload says
    // otherwise.
    fOrigin = track.GetPosition();
    fOriginTime = track.GetGlobalTime();
  }

  void ProposeTrackStatus(G4TrackStatus status) { fStatus = status; }
  G4TrackStatus GetTrackStatus() const { return fStatus; }

  void ProposeLocalEnergyDeposit(G4double e) { fLocalDeposit = e; }
  // Adds to the deposit, where ProposeLocalEnergyDeposit replaces it: proposing 2 and then adding
  // 3 gives 5, while the reverse order gives 2.
  void AddLocalEnergyDeposit(G4double e) { fLocalDeposit += e; }
  G4double GetLocalEnergyDeposit() const { return fLocalDeposit; }
  void ProposeNonIonizingEnergyDeposit(G4double e) { fNonIonizing = e; }
  G4double GetNonIonizingEnergyDeposit() const { return fNonIonizing; }

  void ProposeTrueStepLength(G4double l) { fTrueStepLength = l; }
  G4double GetTrueStepLength() const { return fTrueStepLength; }

  // Secondaries are handed over to the stepping manager, which owns them after.
  void SetNumberOfSecondaries(G4int n) { fSecondaries.reserve(static_cast<std::size_t>(n)); }
  // Takes a finished track as it is; the stored origin and the tracking flag are not applied to
  // it.
  void AddSecondary(G4Track* secondary) { fSecondaries.push_back(secondary); }
  void AddSecondary(G4DynamicParticle* particle, G4bool isGoodForTracking = false);
  void AddSecondary(G4DynamicParticle* particle, const G4ThreeVector& position,
                    G4bool isGoodForTracking = false);
  // The type of the second argument picks the overload: a G4double is a time, a G4bool the
  // tracking flag. An integer converts equally well to both and does not compile.
  void AddSecondary(G4DynamicParticle* particle, G4double time, G4bool isGoodForTracking = false);
  G4int GetNumberOfSecondaries() const { return static_cast<G4int>(fSecondaries.size()); }
  // The index is not checked and must lie between 0 and GetNumberOfSecondaries() - 1.
  G4Track* GetSecondary(G4int i) const { return fSecondaries[static_cast<std::size_t>(i)]; }
  // Gives direct access to the list. Whoever takes the tracks must also empty it, since the
  // destructor deletes whatever is still there.
  std::vector<G4Track*>& Secondaries() { return fSecondaries; }

  // Energy, direction and position proposals (unset until proposed).
  void ProposeEnergy(G4double kineticEnergy) { fEnergy = kineticEnergy; fHasEnergy = true; }
  G4bool HasEnergy() const { return fHasEnergy; }
  G4double GetEnergy() const { return fEnergy; }
  void ProposeMomentumDirection(const G4ThreeVector& d) { fDirection = d; fHasDirection = true; }
  void ProposeMomentumDirection(G4double x, G4double y, G4double z)
  {
    ProposeMomentumDirection(G4ThreeVector(x, y, z));
  }
  G4bool HasMomentumDirection() const { return fHasDirection; }
  const G4ThreeVector& GetMomentumDirection() const { return fDirection; }
  void ProposePosition(const G4ThreeVector& p) { fPosition = p; fHasPosition = true; }
  G4bool HasPosition() const { return fHasPosition; }
  const G4ThreeVector& GetPosition() const { return fPosition; }
  void ProposePolarization(const G4ThreeVector& p) { fPolarization = p; fHasPolarization = true; }
  G4bool HasPolarization() const { return fHasPolarization; }
  const G4ThreeVector& GetPolarization() const { return fPolarization; }
  // Local and global time are separate proposals with separate flags; setting one does not derive
  // the other.
  void ProposeLocalTime(G4double t) { fLocalTimeChange = t; fHasTime = true; }
  void ProposeGlobalTime(G4double t) { fGlobalTime = t; fHasGlobalTime = true; }
  G4bool HasLocalTimeChange() const { return fHasTime; }
  G4double GetLocalTimeChange() const { return fLocalTimeChange; }
  G4bool HasGlobalTime() const { return fHasGlobalTime; }
  G4double GetGlobalTime() const { return fGlobalTime; }

  // The position and time at which secondaries without their own start.
  void SetSecondaryOrigin(const G4ThreeVector& p, G4double t) { fOrigin = p; fOriginTime = t; }

protected:
  G4Track* MakeSecondary(G4DynamicParticle* particle, const G4ThreeVector& position, G4double time,
                         G4bool isGoodForTracking);

  G4TrackStatus fStatus = fAlive;
  G4double fLocalDeposit = 0.;
  G4double fNonIonizing = 0.;
  G4double fTrueStepLength = 0.;
  std::vector<G4Track*> fSecondaries;
  G4double fEnergy = 0.;
  G4ThreeVector fDirection;
  G4ThreeVector fPosition;
  G4ThreeVector fPolarization;
  G4double fLocalTimeChange = 0.;
  G4double fGlobalTime = 0.;
  G4ThreeVector fOrigin;
  G4double fOriginTime = 0.;
  G4bool fHasEnergy = false;
  G4bool fHasDirection = false;
  G4bool fHasPosition = false;
  G4bool fHasPolarization = false;
  G4bool fHasTime = false;
  G4bool fHasGlobalTime = false;
};

// The one concrete proposal every process of this kernel uses.
class G4ParticleChange : public G4VParticleChange
{};

#endif
