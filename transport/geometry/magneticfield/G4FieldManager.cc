/*
 * Binds a field to the chord finder and the accuracy limits used to follow tracks through it. The
 * accuracy setters share one pattern: a bad value is reported as a warning and leaves the old
 * setting in force, a good one is stored. The two epsilon limits are checked against each other,
 * so the order of calls matters when both move. Fields and chord finders passed in are held by
 * plain pointer, while chord finders made here are owned until the manager is destroyed.
 */
#include "G4FieldManager.hh"

#include "G4ChordFinder.hh"
#include "G4Exception.hh"
#include "G4Field.hh"
#include "G4MagneticField.hh"
#include "G4SystemOfUnits.hh"

namespace
{
constexpr G4double kDefaultDeltaOneStep = 0.01 * mm;
constexpr G4double kDefaultDeltaIntersection = 0.001 * mm;
constexpr G4double kLargestEpsilon = 0.05;

void RefuseAccuracy(const char* method, const char* what, G4double value)
{
  G4ExceptionDescription ed;
  ed << what << ' ' << value << " is not acceptable; the previous value is kept.";
  G4Exception(method, "GeomField1001", JustWarning, ed);
}
}  // namespace

G4FieldManager::G4FieldManager(G4Field* detectorField, G4ChordFinder* pChordFinder,
                               G4bool fieldChangesEnergy)
  : fDetectorField(detectorField), fChordFinder(pChordFinder),
    fFieldChangesEnergy(detectorField != nullptr ? detectorField->DoesFieldChangeEnergy()
                                                 : fieldChangesEnergy),
    fDeltaOneStep(kDefaultDeltaOneStep), fDeltaIntersection(kDefaultDeltaIntersection)
{
}

G4FieldManager::G4FieldManager(G4MagneticField* detectorMagField)
  : G4FieldManager(detectorMagField, nullptr, false)
{
  CreateChordFinder(detectorMagField);
}

G4FieldManager::~G4FieldManager() = default;

G4bool G4FieldManager::SetDetectorField(G4Field* detectorField, G4int)
{
  fDetectorField = detectorField;
  // Clearing the field leaves the energy flag at its last value. The chord finder is not touched
  // in either case.
  if (detectorField != nullptr) fFieldChangesEnergy = detectorField->DoesFieldChangeEnergy();
  return true;
}

void G4FieldManager::CreateChordFinder(G4MagneticField* detectorMagField)
{
  // A chord finder made earlier stays alive: someone may still hold it.
  fOwnedChordFinders.push_back(std::make_unique<G4ChordFinder>(detectorMagField));
  fChordFinder = fOwnedChordFinders.back().get();
}

void G4FieldManager::SetDeltaOneStep(G4double valueD1step)
{
  // The negated test also refuses NaN, for which a plain "value <= 0" would be false and let it
  // through.
  if (!(valueD1step > 0.)) return RefuseAccuracy("G4FieldManager::SetDeltaOneStep", "Delta-one-step", valueD1step);
  fDeltaOneStep = valueD1step;
}

void G4FieldManager::SetDeltaIntersection(G4double valueDintersection)
{
  if (!(valueDintersection > 0.)) {
    return RefuseAccuracy("G4FieldManager::SetDeltaIntersection", "Delta-intersection", valueDintersection);
  }
  fDeltaIntersection = valueDintersection;
}

void G4FieldManager::SetAccuraciesWithDeltaOneStep(G4double valDeltaOneStep)
{
  if (!(valDeltaOneStep > 0.)) {
    return RefuseAccuracy("G4FieldManager::SetAccuraciesWithDeltaOneStep", "Delta-one-step", valDeltaOneStep);
  }
  fDeltaOneStep = valDeltaOneStep;
  fDeltaIntersection = 0.4 * valDeltaOneStep;
}

G4bool G4FieldManager::SetMinimumEpsilonStep(G4double newEpsMin)
{
  // With the defaults of 5.0e-5 and 1.0e-3, a minimum of 2.0e-3 is refused until the maximum has
  // been raised to at least that.
  if (!(newEpsMin > 0. && newEpsMin <= kLargestEpsilon && newEpsMin <= fEpsilonMax)) {
    RefuseAccuracy("G4FieldManager::SetMinimumEpsilonStep", "Minimum epsilon", newEpsMin);
    return false;
  }
  fEpsilonMin = newEpsMin;
  return true;
}

G4bool G4FieldManager::SetMaximumEpsilonStep(G4double newEpsMax)
{
  if (!(newEpsMax > 0. && newEpsMax <= kLargestEpsilon && newEpsMax >= fEpsilonMin)) {
    RefuseAccuracy("G4FieldManager::SetMaximumEpsilonStep", "Maximum epsilon", newEpsMax);
    return false;
  }
  fEpsilonMax = newEpsMax;
  return true;
}
