/*
 * Advances a track through a field in steps whose curved path stays close to its straight chord.
 * AdvanceChordLimited shrinks a trial step until the sagitta fits, then checks the integration
 * error, and remembers a step estimate for the next call.
 */
#include "G4ChordFinder.hh"

#include <algorithm>
#include <cmath>

#include "G4ClassicalRK4.hh"
#include "G4Exception.hh"
#include "G4FieldTrack.hh"
#include "G4MagInt_Driver.hh"
#include "G4Mag_UsualEqRhs.hh"
#include "G4SystemOfUnits.hh"

namespace
{
constexpr G4double kDefaultDeltaChord = 0.25 * mm;
}

G4ChordFinder::G4ChordFinder(G4MagInt_Driver* pIntegrationDriver)
  : fDriver(pIntegrationDriver), fDeltaChord(kDefaultDeltaChord)
{
  if (pIntegrationDriver == nullptr) {
    G4Exception("G4ChordFinder", "GeomField0003", FatalErrorInArgument,
                "A chord finder needs an integration driver.");
  }
}

G4ChordFinder::G4ChordFinder(G4MagneticField* theMagField, G4double stepMinimum,
                             G4MagIntegratorStepper* pItsStepper, G4int)
  : fDriver(nullptr), fDeltaChord(kDefaultDeltaChord)
{
  G4MagIntegratorStepper* stepper = pItsStepper;
  // Without a stepper, a default equation and stepper are built and kept as members because the
  // driver goes on using them. A stepper passed in stays the caller's, and theMagField is then not
  // used.
  if (stepper == nullptr) {
    fOwnedEquation = std::make_unique<G4Mag_UsualEqRhs>(theMagField);
    fOwnedStepper = std::make_unique<G4ClassicalRK4>(fOwnedEquation.get());
    stepper = fOwnedStepper.get();
  }
  fOwnedDriver = std::make_unique<G4MagInt_Driver>(stepMinimum, stepper, stepper->GetNumberOfVariables());
  fDriver = fOwnedDriver.get();
}

G4ChordFinder::~G4ChordFinder() = default;

void G4ChordFinder::SetDeltaChord(G4double newval)
{
  // Written as a negation so that NaN is rejected too.
  if (!(newval > 0.)) {
    G4ExceptionDescription ed;
    ed << "Delta-chord must be positive; " << newval << " ignored.";
    G4Exception("G4ChordFinder::SetDeltaChord", "GeomField1001", JustWarning, ed);
    return;
  }
  fDeltaChord = newval;
}

G4double G4ChordFinder::AdvanceChordLimited(G4FieldTrack& yCurrent, G4double stepInitial,
                                            G4double epsStep_Relative, const G4ThreeVector&,
                                            G4double)
{
  if (!(stepInitial > 0.)) return 0.;
  constexpr G4int n = G4FieldTrack::ncompSVEC;
  G4double y[n], dydx[n];
  yCurrent.DumpToArray(y);
  // Computed once, since every attempt restarts from the same point.
  fDriver->GetStepper()->RightHandSide(y, dydx);

  const G4FieldTrack start = yCurrent;
  const G4double hmin = fDriver->GetHmin();
  G4double step = stepInitial;
  if (fLastStepEstimate > 0.) step = std::min(step, fLastStepEstimate);

  G4double chord = 0., error = 0.;
  for (G4int attempt = 0; attempt < 100; ++attempt) {
    yCurrent = start;
    fDriver->QuickAdvance(yCurrent, dydx, step, chord, error);
    // At the minimum step the result is accepted even if the chord is still too far off.
    if (chord <= fDeltaChord || step <= hmin) break;
    // The sagitta grows as the square of the step.
    G4double ratio = 0.98 * std::sqrt(fDeltaChord / chord);
    // Limits the cut per attempt. With a limit of 0.25 and a sagitta of 1, the ratio is 0.98 * 0.5
    // = 0.49, so a step of 10 becomes 4.9.
    ratio = std::max(ratio, 0.03);
    step = std::max(step * ratio, hmin);
  }
  // The step at which the sagitta would just reach the limit; on a straight path there is none,
  // and -1 marks that.
  if (chord > 0.) fLastStepEstimate = step * std::sqrt(fDeltaChord / chord);
  else fLastStepEstimate = -1.;

  if (error > epsStep_Relative * step) {
    // The single step was not accurate enough: redo it with error control.
    yCurrent = start;
    fDriver->AccurateAdvance(yCurrent, step, epsStep_Relative);
  }
  // Measured on the track itself, so it reports the length really covered, which may be less than
  // stepInitial.
  return yCurrent.GetCurveLength() - start.GetCurveLength();
}
