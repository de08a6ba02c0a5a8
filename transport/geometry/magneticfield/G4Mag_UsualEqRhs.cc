/*
 * Turns a track state and a field value into derivatives per unit of path length, using the
 * coefficient and mass held by the base class.
 */
#include "G4Mag_UsualEqRhs.hh"

#include <cmath>

#include "G4PhysicalConstants.hh"

void G4Mag_UsualEqRhs::EvaluateRhsGivenB(const G4double y[], const G4double B[3], G4double dydx[]) const
{
  const G4double p2 = y[3] * y[3] + y[4] * y[4] + y[5] * y[5];
  // At zero momentum this is 0, which makes every derivative 0.
  const G4double invP = p2 > 0. ? 1. / std::sqrt(p2) : 0.;
  const G4double cof = FCof() * invP;

  dydx[0] = y[3] * invP;
  dydx[1] = y[4] * invP;
  dydx[2] = y[5] * invP;
  dydx[3] = cof * (y[4] * B[2] - y[5] * B[1]);
  dydx[4] = cof * (y[5] * B[0] - y[3] * B[2]);
  dydx[5] = cof * (y[3] * B[1] - y[4] * B[0]);
  dydx[6] = 0.;
  const G4double mass = GetMass();
  dydx[7] = invP * std::sqrt(p2 + mass * mass) / c_light;
}
