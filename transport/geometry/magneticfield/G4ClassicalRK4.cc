/*
 * Takes one fourth-order step from four slopes, the caller's at the start, two at the midpoint and
 * one at the end, weighted 1:2:2:1.
 */
#include "G4ClassicalRK4.hh"

#include "G4FieldTrack.hh"
#include "G4Mag_EqRhs.hh"

G4ClassicalRK4::G4ClassicalRK4(G4Mag_EqRhs* EquationMotion, G4int numberOfVariables)
  : G4MagErrorStepper(EquationMotion, numberOfVariables)
{
}

void G4ClassicalRK4::DumbStepper(const G4double y[], const G4double dydx[], G4double h, G4double yout[])
{
  constexpr G4int n = G4FieldTrack::ncompSVEC;
  const G4int nvar = GetNumberOfVariables();
  G4double yt[n], k2[n], k3[n], k4[n];
  // All twelve slots are copied because the stages overwrite only the first nvar, while the field
  // lookup reads the time in slot 7 even when six variables are integrated.
  for (G4int i = 0; i < n; ++i) yt[i] = y[i];

  const G4double half = 0.5 * h;
  for (G4int i = 0; i < nvar; ++i) yt[i] = y[i] + half * dydx[i];
  RightHandSide(yt, k2);
  for (G4int i = 0; i < nvar; ++i) yt[i] = y[i] + half * k2[i];
  RightHandSide(yt, k3);
  for (G4int i = 0; i < nvar; ++i) yt[i] = y[i] + h * k3[i];
  RightHandSide(yt, k4);
  const G4double sixth = h / 6.;
  for (G4int i = 0; i < nvar; ++i) {
    yout[i] = y[i] + sixth * (dydx[i] + 2. * k2[i] + 2. * k3[i] + k4[i]);
  }
}
