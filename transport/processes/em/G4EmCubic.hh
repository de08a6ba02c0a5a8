#ifndef G4EmCubic_hh
#define G4EmCubic_hh

#include <array>

#include "G4Types.hh"

// Cubics within the bins of tables that the transport loop reads without a
// logarithm or a library call: a bin holds the four coefficients of
// c0 + c1 t + c2 t^2 + c3 t^3 in its fraction t (0 to 1).
namespace G4EmCubic
{
// The cubic through the values y0, y1 at the bin's ends with the slopes
// d0, d1 there (per unit of t: the slope in the variable times the bin's
// width), Hermite's.
inline std::array<G4double, 4> Hermite(G4double y0, G4double y1, G4double d0, G4double d1)
{
  return {y0, d0, 3. * (y1 - y0) - 2. * d0 - d1, 2. * (y0 - y1) + d0 + d1};
}

// In two halves that do not wait on each other (see G4EmLogExp).
inline G4double At(const G4double* c, G4double t)
{
  return (c[0] + t * c[1]) + (t * t) * (c[2] + t * c[3]);
}
}  // namespace G4EmCubic

#endif
