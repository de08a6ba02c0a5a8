#ifndef G4PropagatorInField_hh
#define G4PropagatorInField_hh

#include "G4FieldTrack.hh"
#include "G4ThreeVector.hh"
#include "G4Types.hh"

class G4ChordFinder;
class G4FieldManager;
class G4Navigator;
class G4VPhysicalVolume;

// Moves a charged track through a field up to the next boundary: the curve is
// cut into chords (each within delta-chord of it), each chord is intersected
// with the geometry by the navigator, and a chord that crosses a boundary is
// refined until the point found on the curve lies within delta-intersection
// of the boundary. The navigator must have located the start point.
class G4PropagatorInField
{
public:
  G4PropagatorInField(G4Navigator* theNavigator, G4FieldManager* detectorFieldMgr);
  ~G4PropagatorInField() = default;
  G4PropagatorInField(const G4PropagatorInField&) = delete;
  G4PropagatorInField& operator=(const G4PropagatorInField&) = delete;

  // Moves pFieldTrack along its curve by at most the proposed length,
  // stopping on the first boundary met; returns the length moved along the
  // curve. pNewSafety gets the isotropic safety at the start. pPhysVol (the
  // current volume) selects the field: its logical volume's, or the global
  // one.
  G4double ComputeStep(G4FieldTrack& pFieldTrack, G4double pCurrentProposedStepLength,
                       G4double& pNewSafety, G4VPhysicalVolume* pPhysVol = nullptr,
                       G4bool canRelaxDeltaChord = false);

  const G4FieldTrack& GetEndState() const { return fEndState; }
  G4ThreeVector EndPosition() const { return fEndState.GetPosition(); }
  G4ThreeVector EndMomentumDir() const { return fEndState.GetMomentumDir(); }
  // The last step ended on a boundary.
  G4bool IsLastStepLimitedByGeometry() const { return fLimitedByGeometry; }
  // The last step used up its allowance of chords without getting anywhere
  // near its length: the track circles in the field.
  G4bool IsParticleLooping() const { return fParticleIsLooping; }

  // The field manager of the volume, or the global one; it becomes current.
  G4FieldManager* FindAndSetFieldManager(G4VPhysicalVolume* pCurrentPhysVol);
  G4FieldManager* GetCurrentFieldManager() { return fCurrentFieldManager; }
  void SetDetectorFieldManager(G4FieldManager* newGlobalFieldManager) { fDetectorFieldManager = newGlobalFieldManager; }
  G4ChordFinder* GetChordFinder();

  G4int GetMaxLoopCount() const { return fMaxLoopCount; }
  void SetMaxLoopCount(G4int new_max);
  G4double GetLargestAcceptableStep() const { return fLargestAcceptableStep; }
  void SetLargestAcceptableStep(G4double newBigDist);
  G4Navigator* GetNavigatorForPropagating() { return fNavigator; }
  void SetNavigatorForPropagating(G4Navigator* SimpleOrMultiNavigator) { fNavigator = SimpleOrMultiNavigator; }
  G4double GetDeltaIntersection() const;
  G4double GetDeltaOneStep() const;
  void ClearPropagatorState();

private:
  // Whether the particle's orbit in the field is narrower than the chords the
  // geometry is located with, so that integrating it would only spin in place.
  G4bool OrbitBelowResolution(const G4FieldTrack& track, const G4FieldManager& manager,
                              G4double momentum, G4double charge) const;

  // Straight-line motion (no field, or no charge).
  G4double StraightStep(G4FieldTrack& track, G4double proposed, G4double& safety);
  // Refines the crossing of the curve from a to b with the boundary, first
  // estimated at e on their chord; result gets the crossing. False when the
  // refinement finds the curve does not cross after all.
  G4bool LocateIntersection(const G4FieldTrack& a, const G4FieldTrack& b, const G4ThreeVector& e,
                            G4double epsilon, G4double deltaIntersection, G4FieldTrack& result);
  // Distance along the chord p to q to the boundary; kInfinity when none.
  G4double ChordCrossing(const G4ThreeVector& p, const G4ThreeVector& q, G4ThreeVector& crossing);

  G4Navigator* fNavigator;
  G4FieldManager* fDetectorFieldManager;
  G4FieldManager* fCurrentFieldManager;
  G4FieldTrack fEndState{'0'};
  G4bool fParticleIsLooping = false;
  G4bool fLimitedByGeometry = false;
  G4int fMaxLoopCount = 1000;
  G4double fLargestAcceptableStep;
};

#endif
