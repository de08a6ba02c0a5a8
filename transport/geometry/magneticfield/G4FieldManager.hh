#ifndef G4FieldManager_hh
#define G4FieldManager_hh

#include <memory>
#include <vector>

#include "G4Types.hh"

class G4ChordFinder;
class G4Field;
class G4MagneticField;

// A field together with how accurately tracks are to follow it:
// delta-one-step bounds the position error of one step, delta-intersection
// how far from the true crossing a boundary crossing may be placed, and the
// epsilon limits clamp the relative accuracy asked of the integration.
class G4FieldManager
{
public:
  // The energy-change flag is taken from the field when there is one.
  G4FieldManager(G4Field* detectorField = nullptr, G4ChordFinder* pChordFinder = nullptr,
                 G4bool fieldChangesEnergy = false);
  // A magnetic field with a chord finder made for it.
  explicit G4FieldManager(G4MagneticField* detectorMagField);
  virtual ~G4FieldManager();
  G4FieldManager(const G4FieldManager&) = delete;
  G4FieldManager& operator=(const G4FieldManager&) = delete;

  G4bool SetDetectorField(G4Field* detectorField, G4int failMode = 0);
  const G4Field* GetDetectorField() const { return fDetectorField; }
  G4bool DoesFieldExist() const { return fDetectorField != nullptr; }
  G4bool DoesFieldChangeEnergy() const { return fFieldChangesEnergy; }
  void SetFieldChangesEnergy(G4bool value) { fFieldChangesEnergy = value; }

  // A chord finder made (and kept) here, with the default stepper.
  void CreateChordFinder(G4MagneticField* detectorMagField);
  // The caller keeps the chord finder alive.
  void SetChordFinder(G4ChordFinder* aChordFinder) { fChordFinder = aChordFinder; }
  G4ChordFinder* GetChordFinder() { return fChordFinder; }
  const G4ChordFinder* GetChordFinder() const { return fChordFinder; }

  G4double GetDeltaOneStep() const { return fDeltaOneStep; }
  G4double GetDeltaIntersection() const { return fDeltaIntersection; }
  void SetDeltaOneStep(G4double valueD1step);
  void SetDeltaIntersection(G4double valueDintersection);
  // Delta-one-step, with delta-intersection at 40 % of it.
  void SetAccuraciesWithDeltaOneStep(G4double valDeltaOneStep);

  G4double GetMinimumEpsilonStep() const { return fEpsilonMin; }
  G4double GetMaximumEpsilonStep() const { return fEpsilonMax; }
  // Kept within (0, 0.05] and with the minimum not above the maximum.
  G4bool SetMinimumEpsilonStep(G4double newEpsMin);
  G4bool SetMaximumEpsilonStep(G4double newEpsMax);

private:
  G4Field* fDetectorField;
  G4ChordFinder* fChordFinder;
  std::vector<std::unique_ptr<G4ChordFinder>> fOwnedChordFinders;
  G4bool fFieldChangesEnergy;
  G4double fDeltaOneStep;
  G4double fDeltaIntersection;
  G4double fEpsilonMin = 5.0e-5;
  G4double fEpsilonMax = 1.0e-3;
};

#endif
