/*
 * Advances a track by calling a stepper and judging the error it returns. AccurateAdvance loops
 * over OneGoodStep, which retries a step until its error fits and proposes the next length, while
 * QuickAdvance takes a single step and reports its error without acting on it. Both unpack the
 * track into an array, integrate, and load it back with a longer curve length. Derivatives must
 * belong to the start of the step: AccurateAdvance computes them on each turn, QuickAdvance
 * expects them from its caller.
 */
#include "G4MagInt_Driver.hh"

#include <algorithm>
#include <cmath>

#include "G4Exception.hh"
#include "G4FieldTrack.hh"
#include "G4MagIntegratorStepper.hh"

G4MagInt_Driver::G4MagInt_Driver(G4double hminimum, G4MagIntegratorStepper* pItsStepper,
                                 G4int numberOfComponents, G4int)
  : fMinimumStep(hminimum), fStepper(pItsStepper), fNoIntegrationVariables(numberOfComponents)
{
  if (pItsStepper == nullptr) {
    G4Exception("G4MagInt_Driver", "GeomField0003", FatalErrorInArgument,
                "An integration driver needs a stepper.");
    return;
  }
  fNoIntegrationVariables = pItsStepper->GetNumberOfVariables();
  const G4int order = pItsStepper->IntegratorOrder();
  // For order 4 the exponents are -1/4 and -1/5, and the growth threshold below becomes (5 /
  // 0.9)^-5, about 1.9e-4.
  fPowerShrink = -1. / order;
  fPowerGrow = -1. / (1 + order);
  // Errors below this grow the step by the full factor.
  fErrorConstraint = std::pow(fMaxIncrease / fSafety, 1. / fPowerGrow);
}

G4EquationOfMotion* G4MagInt_Driver::GetEquationOfMotion() { return fStepper->GetEquationOfMotion(); }

void G4MagInt_Driver::OneGoodStep(G4double y[], const G4double dydx[], G4double& x, G4double htry,
                                  G4double eps, G4double& hdid, G4double& hnext)
{
  constexpr G4int n = G4FieldTrack::ncompSVEC;
  G4double yerr[n], ytemp[n];
  G4double h = htry;
  G4double errmaxSq = 0.;
  for (G4int iter = 0; iter < 100; ++iter) {
    fStepper->Stepper(y, dydx, h, ytemp, yerr);
    // Errors are measured in units of what is allowed, so 1 is just acceptable. The position
    // allowance scales with the step: eps = 0.001 and h = 5 permit 0.005.
    const G4double epsPosition = eps * std::max(h, fMinimumStep);
    const G4double errPosSq =
      (yerr[0] * yerr[0] + yerr[1] * yerr[1] + yerr[2] * yerr[2]) / (epsPosition * epsPosition);
    const G4double momSq = y[3] * y[3] + y[4] * y[4] + y[5] * y[5];
    G4double errMomSq = 0.;
    if (momSq > 0.) errMomSq = (yerr[3] * yerr[3] + yerr[4] * yerr[4] + yerr[5] * yerr[5]) / (momSq * eps * eps);
    errmaxSq = std::max(errPosSq, errMomSq);
    if (errmaxSq <= 1.) break;
    // The error is held squared, hence the factor 0.5. At order 4 an error 16 times too large
    // gives 0.9 * h * 16^(-1/4) = 0.45 h; one retry cuts the step to no less than a tenth.
    const G4double shrunk = fSafety * h * std::pow(errmaxSq, 0.5 * fPowerShrink);
    const G4double hnew = std::max(shrunk, fMaxDecrease * h);
    if (x + hnew == x) break;  // no shorter step is representable
    h = hnew;
  }
  hdid = h;
  x += h;
  // The threshold caps growth at the full factor, and keeps a zero error from being raised to a
  // negative power.
  if (errmaxSq > fErrorConstraint * fErrorConstraint) hnext = fSafety * h * std::pow(errmaxSq, 0.5 * fPowerGrow);
  else hnext = fMaxIncrease * h;
  for (G4int i = 0; i < fNoIntegrationVariables; ++i) y[i] = ytemp[i];
}

G4bool G4MagInt_Driver::AccurateAdvance(G4FieldTrack& y_current, G4double hstep, G4double eps,
                                        G4double hinitial)
{
  // A zero length succeeds without moving the track; a negative one fails.
  if (hstep <= 0.) return hstep == 0.;
  constexpr G4int n = G4FieldTrack::ncompSVEC;
  G4double y[n], dydx[n];
  y_current.DumpToArray(y);
  const G4double startCurve = y_current.GetCurveLength();

  G4double x = 0.;
  G4double h = (hinitial > 0. && hinitial < hstep) ? hinitial : hstep;
  // Ends within this of the target are the target.
  const G4double endTolerance = 1e-12 * hstep;
  G4int steps = 0;
  while (x < hstep - endTolerance && steps < fMaxNoSteps) {
    fStepper->RightHandSide(y, dydx);
    const G4double left = hstep - x;
    if (h > left) h = left;
    G4double hdid, hnext;
    if (h < fMinimumStep) {
      // Too short to be worth controlling: one plain step.
      G4double yerr[n], yout[n];
      fStepper->Stepper(y, dydx, h, yout, yerr);
      for (G4int i = 0; i < fNoIntegrationVariables; ++i) y[i] = yout[i];
      x += h;
      hnext = fMinimumStep;
    } else {
      OneGoodStep(y, dydx, x, h, eps, hdid, hnext);
    }
    // Raising a tiny proposal to the minimum keeps the loop from crawling. The cut to the
    // remaining length at the top of the loop can still bring the last step below it.
    h = std::max(hnext, fMinimumStep);
    ++steps;
  }
  const G4bool reached = x >= hstep - endTolerance;
  // Even when the target was not reached, the track is left at the point it got to, with its curve
  // length to match.
  y_current.LoadFromArray(y, fNoIntegrationVariables);
  y_current.SetCurveLength(startCurve + x);
  return reached;
}

G4bool G4MagInt_Driver::QuickAdvance(G4FieldTrack& y_val, const G4double dydx[], G4double hstep,
                                     G4double& dchord_step, G4double& dyerr)
{
  constexpr G4int n = G4FieldTrack::ncompSVEC;
  G4double y[n], yout[n], yerr[n];
  y_val.DumpToArray(y);
  fStepper->Stepper(y, dydx, hstep, yout, yerr);
  // This describes the stepper's most recent step, so it must be read before the stepper is used
  // again.
  dchord_step = fStepper->DistChord();

  const G4double errPosSq = yerr[0] * yerr[0] + yerr[1] * yerr[1] + yerr[2] * yerr[2];
  const G4double momSq = y[3] * y[3] + y[4] * y[4] + y[5] * y[5];
  G4double errMomRelSq = 0.;
  if (momSq > 0.) errMomRelSq = (yerr[3] * yerr[3] + yerr[4] * yerr[4] + yerr[5] * yerr[5]) / momSq;
  // A relative momentum error turns into a position error over the step.
  dyerr = std::sqrt(std::max(errPosSq, errMomRelSq * hstep * hstep));

  y_val.LoadFromArray(yout, fNoIntegrationVariables);
  y_val.SetCurveLength(y_val.GetCurveLength() + hstep);
  return true;
}
