/*
 * Advances a track either along a straight line or as a chain of chords. ComputeStep picks the
 * field manager, sends neutral, motionless or field-free tracks to StraightStep, and otherwise has
 * the chord finder integrate one chord at a time while the navigator tests it against the
 * geometry; LocateIntersection narrows down a chord that hits a boundary. The current field
 * manager is shared state: ComputeStep sets it, and GetChordFinder and the delta getters read it,
 * so their answers follow the last volume looked up. ComputeStep clears both outcome flags before
 * it does anything else.
 */
#include "G4PropagatorInField.hh"

#include <algorithm>
#include <cmath>

#include "G4ChordFinder.hh"
#include "G4EquationOfMotion.hh"
#include "G4Exception.hh"
#include "G4Field.hh"
#include "G4FieldManager.hh"
#include "G4PhysicalConstants.hh"
#include "G4LogicalVolume.hh"
#include "G4MagInt_Driver.hh"
#include "G4Navigator.hh"
#include "G4SystemOfUnits.hh"
#include "G4VPhysicalVolume.hh"
#include "globals.hh"

namespace
{
// Iterations allowed to bring a crossing within delta-intersection.
constexpr G4int kMaxIntersectionIterations = 50;
}

// The global manager is current from the start, so the getters can answer before a volume has been
// looked up. A single step is capped at 1 km until SetLargestAcceptableStep changes it.
G4PropagatorInField::G4PropagatorInField(G4Navigator* theNavigator, G4FieldManager* detectorFieldMgr)
  : fNavigator(theNavigator), fDetectorFieldManager(detectorFieldMgr),
    fCurrentFieldManager(detectorFieldMgr), fLargestAcceptableStep(1000. * m)
{
}

G4FieldManager* G4PropagatorInField::FindAndSetFieldManager(G4VPhysicalVolume* pCurrentPhysVol)
{
  G4FieldManager* manager = nullptr;
  if (pCurrentPhysVol != nullptr && pCurrentPhysVol->GetLogicalVolume() != nullptr) {
    manager = pCurrentPhysVol->GetLogicalVolume()->GetFieldManager();
  }
  fCurrentFieldManager = manager != nullptr ? manager : fDetectorFieldManager;
  return fCurrentFieldManager;
}

G4ChordFinder* G4PropagatorInField::GetChordFinder()
{
  return fCurrentFieldManager != nullptr ? fCurrentFieldManager->GetChordFinder() : nullptr;
}

// Zero and negative counts are ignored and the old limit stays, so the loop in ComputeStep can
// always try at least one chord.
void G4PropagatorInField::SetMaxLoopCount(G4int new_max)
{
  if (new_max > 0) fMaxLoopCount = new_max;
}

void G4PropagatorInField::SetLargestAcceptableStep(G4double newBigDist)
{
  if (newBigDist > 0.) fLargestAcceptableStep = newBigDist;
}

G4double G4PropagatorInField::GetDeltaIntersection() const
{
  // The fallback length applies when there is neither a volume's manager nor a global one.
  return fCurrentFieldManager != nullptr ? fCurrentFieldManager->GetDeltaIntersection() : 0.001 * mm;
}

G4double G4PropagatorInField::GetDeltaOneStep() const
{
  return fCurrentFieldManager != nullptr ? fCurrentFieldManager->GetDeltaOneStep() : 0.01 * mm;
}

void G4PropagatorInField::ClearPropagatorState()
{
  fParticleIsLooping = false;
  fLimitedByGeometry = false;
  fEndState = G4FieldTrack('0');
  // The estimate reset belongs to the chord finder of the current manager; finders of other
  // volumes' managers are not reached from here.
  if (G4ChordFinder* finder = GetChordFinder()) finder->ResetStepEstimate();
}

G4double G4PropagatorInField::ChordCrossing(const G4ThreeVector& p, const G4ThreeVector& q,
                                            G4ThreeVector& crossing)
{
  const G4ThreeVector chord = q - p;
  const G4double length = chord.mag();
  // Two coinciding points have no direction to normalise, so they count as a chord without a
  // crossing.
  if (length <= 0.) return kInfinity;
  const G4ThreeVector direction = chord / length;
  G4double safety = 0.;
  const G4double d = fNavigator->ComputeStep(p, direction, length, safety);
  // When nothing is hit, crossing is left unwritten; callers must test the returned distance
  // before using it.
  if (d == kInfinity || d > length) return kInfinity;
  crossing = p + d * direction;
  return d;
}

G4double G4PropagatorInField::StraightStep(G4FieldTrack& track, G4double proposed, G4double& safety)
{
  const G4ThreeVector start = track.GetPosition();
  const G4ThreeVector direction = track.GetMomentumDir();
  const G4double limit = std::min(proposed, fLargestAcceptableStep);
  const G4double d = fNavigator->ComputeStep(start, direction, limit, safety);
  // The navigator reports kInfinity when the way is free for the whole limit; the track then moves
  // by the limit itself. With a limit of 50 mm and a boundary at 30 mm, the step is 30 mm and the
  // flag is set.
  fLimitedByGeometry = d != kInfinity && d <= limit;
  const G4double length = fLimitedByGeometry ? d : limit;
  const G4double inverseVelocity = track.GetInverseVelocity();
  track.SetPosition(start + length * direction);
  track.SetCurveLength(track.GetCurveLength() + length);
  // An inverse velocity of DBL_MAX marks a track without usable speed, whose time is left alone
  // rather than overflowed.
  if (inverseVelocity < DBL_MAX) {
    track.SetLabTimeOfFlight(track.GetLabTimeOfFlight() + length * inverseVelocity);
  }
  fEndState = track;
  return length;
}

G4bool G4PropagatorInField::OrbitBelowResolution(const G4FieldTrack& track, const G4FieldManager& manager,
                                                G4double momentum, G4double charge) const
{
  const G4Field* field = manager.GetDetectorField();
  if (field == nullptr) return false;
  const G4ThreeVector position = track.GetPosition();
  const G4double point[4] = {position.x(), position.y(), position.z(), track.GetLabTimeOfFlight()};
  // All six entries start at zero because a field may fill in just the three magnetic ones.
  G4double value[6] = {0., 0., 0., 0., 0., 0.};
  field->GetFieldValue(point, value);
  const G4ThreeVector b(value[0], value[1], value[2]);
  // Only the momentum across the field curls; along it the particle drifts.
  const G4double transverse = track.GetMomentum().perp(b.unit());
  const G4double strength = b.mag();
  if (!(strength > 0.) || !(momentum > 0.)) return false;
  // The radius of curvature is pT / (|q| c B): a unit charge with 1 GeV/c across a field of 1
  // tesla gives about 3.3 m.
  const G4double radius = transverse / (std::abs(charge) * CLHEP::c_light * strength);
  // The geometry sees a curved path only through chords, which may miss it by
  // the chord distance: an orbit narrower than that cannot be told from a
  // particle standing still.
  const G4ChordFinder* finder = manager.GetChordFinder();
  const G4double missDistance = finder != nullptr ? finder->GetDeltaChord() : manager.GetDeltaIntersection();
  return 2. * radius < missDistance && transverse > 1e-3 * momentum;
}

G4double G4PropagatorInField::ComputeStep(G4FieldTrack& pFieldTrack, G4double pCurrentProposedStepLength,
                                          G4double& pNewSafety, G4VPhysicalVolume* pPhysVol, G4bool)
{
  fParticleIsLooping = false;
  fLimitedByGeometry = false;
  if (fNavigator == nullptr) {
    G4Exception("G4PropagatorInField::ComputeStep", "GeomNav0002", FatalException,
                "The propagator has no navigator.");
    return 0.;
  }
  G4FieldManager* manager = FindAndSetFieldManager(pPhysVol);
  G4ChordFinder* finder = manager != nullptr ? manager->GetChordFinder() : nullptr;
  const G4double charge = pFieldTrack.GetCharge();
  // A curved step needs a field, a chord finder, a charge and some momentum. Lacking one of them,
  // the track goes straight, and StraightStep fills in the safety and the end state itself.
  if (manager == nullptr || !manager->DoesFieldExist() || finder == nullptr || charge == 0. ||
      pFieldTrack.GetMomentum().mag2() <= 0.) {
    return StraightStep(pFieldTrack, pCurrentProposedStepLength, pNewSafety);
  }

  const G4ThreeVector startPosition = pFieldTrack.GetPosition();
  pNewSafety = fNavigator->ComputeSafety(startPosition);
  const G4double stepLimit = std::min(pCurrentProposedStepLength, fLargestAcceptableStep);
  // Written as a negation so that a NaN length is refused along with zero and negative ones. The
  // safety has already been set by then.
  if (!(stepLimit > 0.)) {
    fEndState = pFieldTrack;
    return 0.;
  }

  const G4double momentum = pFieldTrack.GetMomentum().mag();
  if (OrbitBelowResolution(pFieldTrack, *manager, momentum, charge)) {
    // The orbit is narrower than the geometry can resolve: the particle
    // spirals in place and no integration can follow it usefully.
    // It travels the curve length in place, and the transportation kills it
    // as a looper.
    fParticleIsLooping = true;
    fEndState = pFieldTrack;
    fEndState.SetCurveLength(pFieldTrack.GetCurveLength() + stepLimit);
    return stepLimit;
  }

  G4MagInt_Driver* driver = finder->GetIntegrationDriver();
  // This must come before any integration, as the equation keeps the charge and mass between calls
  // and may still hold those of another track. LocateIntersection uses the same driver and relies
  // on it too.
  driver->GetEquationOfMotion()->SetChargeMomentumMass(G4ChargeState(charge), momentum,
                                                       pFieldTrack.GetRestMass());
  // The absolute error allowed per step becomes a relative one: 0.01 mm over a step of 100 mm
  // gives 1e-4, then held between the manager's limits. The minimum must not exceed the maximum,
  // or std::clamp is undefined.
  const G4double epsilon = std::clamp(manager->GetDeltaOneStep() / stepLimit,
                                      manager->GetMinimumEpsilonStep(),
                                      manager->GetMaximumEpsilonStep());
  const G4double deltaIntersection = manager->GetDeltaIntersection();

  const G4double startCurve = pFieldTrack.GetCurveLength();
  const G4double startEnergy = pFieldTrack.GetKineticEnergy();
  const G4double startTime = pFieldTrack.GetLabTimeOfFlight();
  const G4double startProperTime = pFieldTrack.GetProperTimeOfFlight();
  G4ThreeVector safetyOrigin = startPosition;
  G4double safetyRadius = pNewSafety;

  G4FieldTrack current = pFieldTrack;
  G4double travelled = 0.;
  G4int loops = 0;
  // The small relative margin keeps a remainder made of rounding error from starting one more
  // chord.
  while (travelled < stepLimit * (1. - 1e-12)) {
    // Tested after the length, so a track that finishes on its last allowed chord is not called
    // looping.
    if (loops >= fMaxLoopCount) {
      fParticleIsLooping = true;
      break;
    }
    ++loops;
    // Kept because AdvanceChordLimited moves current to the far end of the chord, while refining a
    // crossing needs both ends with their momenta and curve lengths.
    const G4FieldTrack segmentStart = current;
    const G4double advanced =
      finder->AdvanceChordLimited(current, stepLimit - travelled, epsilon, safetyOrigin, safetyRadius);
    // Without progress the loop could not end by length, so the step stops at what has been
    // travelled so far.
    if (!(advanced > 0.)) break;
    const G4ThreeVector a = segmentStart.GetPosition();
    const G4ThreeVector b = current.GetPosition();
    // A chord inside the sphere known to be free of boundaries crosses none.
    if ((a - safetyOrigin).mag() < safetyRadius && (b - safetyOrigin).mag() < safetyRadius) {
      travelled = current.GetCurveLength() - startCurve;
      continue;
    }
    G4ThreeVector crossing;
    const G4double length = (b - a).mag();
    if (length > 0.) {
      G4double safetyAtA = 0.;
      const G4ThreeVector direction = (b - a) / length;
      const G4double d = fNavigator->ComputeStep(a, direction, length, safetyAtA);
      // The navigator has just worked out a safety at a, so the sphere moves there and may spare
      // the following chords their query.
      safetyOrigin = a;
      safetyRadius = safetyAtA;
      if (d != kInfinity && d <= length) {
        crossing = a + d * direction;
        const G4double segmentLength = current.GetCurveLength() - segmentStart.GetCurveLength();
        // Points on the curve must be good to within delta-intersection.
        const G4double epsLocate =
          std::clamp(deltaIntersection / std::max(segmentLength, deltaIntersection),
                     manager->GetMinimumEpsilonStep(), epsilon);
        G4FieldTrack hit('0');
        // On false the curve passes beside the boundary that its chord cut, and the whole segment
        // is accepted as travelled.
        if (LocateIntersection(segmentStart, current, crossing, epsLocate, deltaIntersection, hit)) {
          current = hit;
          fLimitedByGeometry = true;
          travelled = current.GetCurveLength() - startCurve;
          break;
        }
      }
    }
    travelled = current.GetCurveLength() - startCurve;
  }

  // A magnetic field turns the momentum and keeps its size: undo the drift
  // of the integration, so that energy is conserved exactly.
  if (!manager->DoesFieldChangeEnergy()) current.UpdateFourMomentum(startEnergy, current.GetMomentumDir());
  // With fewer than eight variables the driver does not integrate the time, so it is derived from
  // the speed at the start of the step.
  if (driver->GetNumberOfVariables() < 8) {
    const G4double inverseVelocity = pFieldTrack.GetInverseVelocity();
    if (inverseVelocity < DBL_MAX) current.SetLabTimeOfFlight(startTime + travelled * inverseVelocity);
  }
  // dtau = ds m / (p c)
  if (momentum > 0.) {
    current.SetProperTimeOfFlight(startProperTime +
                                  travelled * pFieldTrack.GetRestMass() / (momentum * CLHEP::c_light));
  }
  pFieldTrack = current;
  fEndState = current;
  return travelled;
}

// Works by shrinking the bracket start to end: each round integrates from start to a trial point,
// compares it with the chord's crossing, and keeps one of the two parts. It needs the driver
// already set up for this particle by ComputeStep.
G4bool G4PropagatorInField::LocateIntersection(const G4FieldTrack& a, const G4FieldTrack& b,
                                               const G4ThreeVector& e, G4double epsilon,
                                               G4double deltaIntersection, G4FieldTrack& result)
{
  G4MagInt_Driver* driver = GetChordFinder()->GetIntegrationDriver();
  G4FieldTrack start = a;
  G4FieldTrack end = b;
  G4ThreeVector estimate = e;
  G4FieldTrack onCurve = a;
  for (G4int iteration = 0; iteration < kMaxIntersectionIterations; ++iteration) {
    // The point of the curve as far along it as the estimate is along the chord.
    const G4double chord = (end.GetPosition() - start.GetPosition()).mag();
    // For a crossing 4 mm along a 10 mm chord, the fraction is 0.4; if the curve between the ends
    // is 10.5 mm long, the trial point lies 4.2 mm along it.
    G4double fraction = chord > 0. ? (estimate - start.GetPosition()).mag() / chord : 0.;
    fraction = std::clamp(fraction, 0., 1.);
    // Each trial restarts from the bracket's start, since the advance is measured from there.
    onCurve = start;
    driver->AccurateAdvance(onCurve, fraction * (end.GetCurveLength() - start.GetCurveLength()), epsilon);
    if ((onCurve.GetPosition() - estimate).mag() <= deltaIntersection) {
      result = onCurve;
      // The position is put on the boundary point found by the navigator, while momentum and curve
      // length come from the curve point, at most deltaIntersection away.
      result.SetPosition(estimate);
      return true;
    }
    // Keep the half of the curve whose chord still crosses the boundary.
    G4ThreeVector crossing;
    // The first part is tried before the second, so that if both chords cross, the earlier
    // crossing wins.
    if (ChordCrossing(start.GetPosition(), onCurve.GetPosition(), crossing) != kInfinity) {
      end = onCurve;
      estimate = crossing;
    } else if (ChordCrossing(onCurve.GetPosition(), end.GetPosition(), crossing) != kInfinity) {
      start = onCurve;
      estimate = crossing;
    } else {
      return false;
    }
  }
  // Running out of iterations still reports a crossing, so the track stops near the boundary
  // instead of going through it.
  G4Exception("G4PropagatorInField::LocateIntersection", "GeomNav1002", JustWarning,
              "The boundary crossing did not converge to delta-intersection; the last estimate is used.");
  result = onCurve;
  result.SetPosition(estimate);
  return true;
}
