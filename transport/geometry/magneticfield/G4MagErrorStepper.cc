#include "G4MagErrorStepper.hh"

#include "G4FieldTrack.hh"

G4MagErrorStepper::G4MagErrorStepper(G4EquationOfMotion* Equation, G4int numIntegrationVariables,
                                     G4int numStateVariables)
  : G4MagIntegratorStepper(Equation, numIntegrationVariables, numStateVariables)
{
}

void G4MagErrorStepper::Stepper(const G4double y[], const G4double dydx[], G4double h,
                                G4double yout[], G4double yerr[])
{
  constexpr G4int n = G4FieldTrack::ncompSVEC;
  const G4int nvar = GetNumberOfVariables();
  G4double yMiddle[n], dydxMiddle[n], yOneStep[n];
  for (G4int i = 0; i < n; ++i) {
    yMiddle[i] = y[i];
    yOneStep[i] = y[i];
    yout[i] = y[i];
  }

  const G4double half = 0.5 * h;
  DumbStepper(y, dydx, half, yMiddle);
  RightHandSide(yMiddle, dydxMiddle);
  DumbStepper(yMiddle, dydxMiddle, half, yout);
  DumbStepper(y, dydx, h, yOneStep);

  // The half steps of a method of order k err 2^k - 1 times less than their
  // difference with the full step; adding that share back gains an order.
  const G4double correction = 1. / ((1 << IntegratorOrder()) - 1);
  for (G4int i = 0; i < nvar; ++i) {
    yerr[i] = yout[i] - yOneStep[i];
    yout[i] += yerr[i] * correction;
  }
  for (G4int i = nvar; i < n; ++i) yerr[i] = 0.;

  fInitialPoint.set(y[0], y[1], y[2]);
  fMidPoint.set(yMiddle[0], yMiddle[1], yMiddle[2]);
  fFinalPoint.set(yout[0], yout[1], yout[2]);
}

G4double G4MagErrorStepper::DistChord() const
{
  const G4ThreeVector chord = fFinalPoint - fInitialPoint;
  const G4double length2 = chord.mag2();
  const G4ThreeVector toMiddle = fMidPoint - fInitialPoint;
  if (length2 <= 0.) return toMiddle.mag();
  // Distance from the middle point to the line through the chord.
  return (toMiddle - (toMiddle.dot(chord) / length2) * chord).mag();
}
