/*
 * Carries a particle through the detector: identity, position, times, status, vertex and the
 * touchables of the current and next volume. Energy, direction, polarization and proper time live
 * in the owned G4DynamicParticle, and the accessors here pass through to it. G4SteppingManager
 * moves the next touchable into the current one at the start of each step and attaches its G4Step,
 * from which material and couple are then read. Tracks are allocated from a shared pool that is
 * made on first use.
 */
#ifndef G4Track_hh
#define G4Track_hh

#include <cmath>

#include "G4Allocator.hh"
#include "G4PhysicalConstants.hh"
#include "G4Step.hh"
#include "G4DynamicParticle.hh"
#include "G4OpticalPhoton.hh"
#include "G4ThreeVector.hh"
#include "G4TouchableHandle.hh"
#include "G4TrackStatus.hh"
#include "G4Types.hh"

class G4LogicalVolume;
class G4Material;
class G4MaterialCutsCouple;
class G4ParticleDefinition;
class G4Step;
class G4VPhysicalVolume;
class G4VProcess;

// One particle being transported. Owns its dynamic particle; pooled.
class G4Track
{
public:
  // Leaves the particle null, so the accessors that pass through to it, such as GetKineticEnergy,
  // must not be called on such a track.
  G4Track() = default;
  // Takes ownership of the particle and records position, direction and kinetic energy as the
  // vertex.
  G4Track(G4DynamicParticle* particle, G4double globalTime, const G4ThreeVector& position);
  ~G4Track();
  // A copy would delete the same particle a second time.
  G4Track(const G4Track&) = delete;
  G4Track& operator=(const G4Track&) = delete;

  // From a pool, inline: a shower makes and drops a track for every
  // secondary.
  void* operator new(std::size_t) { return Pool().MallocSingle(); }
  // Has to return the memory to the pool that operator new took it from.
  void operator delete(void* track) { Pool().FreeSingle(static_cast<G4Track*>(track)); }

  G4int GetTrackID() const { return fTrackID; }
  void SetTrackID(G4int id) { fTrackID = id; }
  G4int GetParentID() const { return fParentID; }
  void SetParentID(G4int id) { fParentID = id; }

  const G4DynamicParticle* GetDynamicParticle() const { return fParticle; }
  G4DynamicParticle* GetDynamicParticle() { return fParticle; }
  const G4ParticleDefinition* GetParticleDefinition() const
  {
    return fParticle->GetParticleDefinition();
  }
  G4ParticleDefinition* GetDefinition() const
  {
    // Casts const away because callers such as the stepping manager need the definition's process
    // manager.
    return const_cast<G4ParticleDefinition*>(fParticle->GetDefinition());
  }

  const G4ThreeVector& GetPosition() const { return fPosition; }
  void SetPosition(const G4ThreeVector& p) { fPosition = p; }
  G4double GetGlobalTime() const { return fGlobalTime; }
  void SetGlobalTime(G4double t) { fGlobalTime = t; }
  G4double GetLocalTime() const { return fLocalTime; }
  void SetLocalTime(G4double t) { fLocalTime = t; }
  G4double GetProperTime() const { return fParticle->GetProperTime(); }
  void SetProperTime(G4double t) { fParticle->SetProperTime(t); }

  G4double GetKineticEnergy() const { return fParticle->GetKineticEnergy(); }
  // Changes the particle only: a step point keeps its own copy and has to be set separately.
  void SetKineticEnergy(G4double e) { fParticle->SetKineticEnergy(e); }
  G4double GetTotalEnergy() const { return fParticle->GetTotalEnergy(); }
  const G4ThreeVector& GetMomentumDirection() const { return fParticle->GetMomentumDirection(); }
  void SetMomentumDirection(const G4ThreeVector& d) { fParticle->SetMomentumDirection(d); }
  G4ThreeVector GetMomentum() const { return fParticle->GetMomentum(); }
  const G4ThreeVector& GetPolarization() const { return fParticle->GetPolarization(); }
  void SetPolarization(const G4ThreeVector& p) { fParticle->SetPolarization(p); }
  // Asked several times a step: the massive case is inline.
  G4double GetVelocity() const
  {
    const G4double mass = fParticle->GetMass();
    if (mass > 0.) {
      const G4double kinetic = fParticle->GetKineticEnergy();
      const G4double total = kinetic + mass;
      // Speed is c * p / E: T = 2 and m = 3 give p = 4 and E = 5, hence 0.8 c. At T = 0 the result
      // is 0.
      return CLHEP::c_light * std::sqrt(kinetic * (kinetic + 2. * mass)) / total;
    }
    // Only light slows down in matter.
    if (fParticle->GetDefinition() != G4OpticalPhoton::IfMade()) return CLHEP::c_light;
    // Kept out of line, since it needs the material and its refractive index.
    return MasslessVelocity();
  }
  G4double CalculateVelocity() const { return GetVelocity(); }

  G4VPhysicalVolume* GetVolume() const;
  G4VPhysicalVolume* GetNextVolume() const;
  // While the track is stepped, from its step's points (they know the
  // material of a parameterised copy; the logical volume alone does not).
  G4Material* GetMaterial() const
  {
    return fStep != nullptr ? fStep->GetPreStepPoint()->GetMaterial() : VolumeMaterial(GetVolume());
  }
  G4Material* GetNextMaterial() const
  {
    return fStep != nullptr ? fStep->GetPostStepPoint()->GetMaterial()
                            : VolumeMaterial(GetNextVolume());
  }
  const G4MaterialCutsCouple* GetMaterialCutsCouple() const
  {
    // There is no fallback through the volume as for the material: outside stepping the couple is
    // null.
    return fStep != nullptr ? fStep->GetPreStepPoint()->GetMaterialCutsCouple() : nullptr;
  }
  const G4VTouchable* GetTouchable() const { return fTouchable.operator->(); }
  const G4TouchableHandle& GetTouchableHandle() const { return fTouchable; }
  void SetTouchableHandle(const G4TouchableHandle& h) { fTouchable = h; }
  const G4VTouchable* GetNextTouchable() const { return fNextTouchable.operator->(); }
  const G4TouchableHandle& GetNextTouchableHandle() const { return fNextTouchable; }
  // Set after the post-step actions; the next step begins in this volume, so a wrong handle here
  // misplaces the track from then on.
  void SetNextTouchableHandle(const G4TouchableHandle& h) { fNextTouchable = h; }

  G4TrackStatus GetTrackStatus() const { return fStatus; }
  void SetTrackStatus(G4TrackStatus s) { fStatus = s; }

  G4double GetTrackLength() const { return fTrackLength; }
  void AddTrackLength(G4double l) { fTrackLength += l; }
  G4int GetCurrentStepNumber() const { return fStepNumber; }
  // Called at the start of a step, so the first step has number 1.
  void IncrementCurrentStepNumber() { ++fStepNumber; }
  G4double GetStepLength() const { return fStepLength; }
  void SetStepLength(G4double l) { fStepLength = l; }
  const G4Step* GetStep() const { return fStep; }
  // Borrowed, not owned: the stepping manager uses one step object for all its tracks.
  void SetStep(const G4Step* s) { fStep = s; }

  const G4ThreeVector& GetVertexPosition() const { return fVertexPosition; }
  void SetVertexPosition(const G4ThreeVector& p) { fVertexPosition = p; }
  const G4ThreeVector& GetVertexMomentumDirection() const { return fVertexDirection; }
  void SetVertexMomentumDirection(const G4ThreeVector& d) { fVertexDirection = d; }
  G4double GetVertexKineticEnergy() const { return fVertexKineticEnergy; }
  void SetVertexKineticEnergy(G4double e) { fVertexKineticEnergy = e; }
  const G4LogicalVolume* GetLogicalVolumeAtVertex() const { return fVertexVolume; }
  // The constructor cannot know the volume. The stepping manager sets it once the track is
  // located, and only while the step number is 0, so a track taken up again later keeps its
  // original vertex volume.
  void SetLogicalVolumeAtVertex(const G4LogicalVolume* v) { fVertexVolume = v; }

  // The process that made this track; null for a primary.
  const G4VProcess* GetCreatorProcess() const { return fCreator; }
  // Set when the stepping manager collects secondaries, together with the parent's ID.
  void SetCreatorProcess(const G4VProcess* p) { fCreator = p; }

  G4double GetWeight() const { return fWeight; }
  void SetWeight(G4double w) { fWeight = w; }

  G4bool IsGoodForTracking() const { return fGoodForTracking; }
  void SetGoodForTrackingFlag(G4bool v = true) { fGoodForTracking = v; }
  G4bool IsBelowThreshold() const { return fBelowThreshold; }
  void SetBelowThresholdFlag(G4bool v = true) { fBelowThreshold = v; }

private:
  // Made on first use and never destroyed, so that a track may still be
  // freed during static destruction; the pointer is null before any dynamic
  // initialisation, so a track made then finds no pool half built.
  static G4Allocator<G4Track>* sPool;
  // Separate from Pool(), which leaves only a null test on the inline path.
  static G4Allocator<G4Track>& NewPool();
  static G4Allocator<G4Track>& Pool() { return sPool != nullptr ? *sPool : NewPool(); }

  // Expects a non-null particle and looks at its definition, not its mass; GetVelocity has dealt
  // with massive particles before.
  G4double MasslessVelocity() const;
  static G4Material* VolumeMaterial(const G4VPhysicalVolume* volume);

  // Owned and deleted by the destructor.
  G4DynamicParticle* fParticle = nullptr;
  G4ThreeVector fPosition;
  G4double fGlobalTime = 0.;
  // Starts at 0 whatever the global time: a secondary made at 5 ns has global time 5 ns and local
  // time 0.
  G4double fLocalTime = 0.;
  G4double fTrackLength = 0.;
  G4double fStepLength = 0.;
  G4double fWeight = 1.;
  G4int fTrackID = 0;
  G4int fParentID = 0;
  // Stays 0 until the first step, which is how SetInitialStep recognises a new track.
  G4int fStepNumber = 0;
  G4TrackStatus fStatus = fAlive;
  G4TouchableHandle fTouchable;
  // Null when the track is built; SetInitialStep sets it and fTouchable to the same handle.
  G4TouchableHandle fNextTouchable;
  const G4Step* fStep = nullptr;
  G4ThreeVector fVertexPosition;
  G4ThreeVector fVertexDirection;
  G4double fVertexKineticEnergy = 0.;
  const G4LogicalVolume* fVertexVolume = nullptr;
  const G4VProcess* fCreator = nullptr;
  // Both flags are only stored here; no method of this class acts on them.
  G4bool fGoodForTracking = false;
  G4bool fBelowThreshold = false;
};

#endif
