#ifndef G4ThreeVector_hh
#define G4ThreeVector_hh

#include "G4UnitDefinitions.hh"

#include <CLHEP/Vector/ThreeVector.h>

#include <cmath>
#include <iostream>

using G4ThreeVector = CLHEP::Hep3Vector;

// CLHEP 2.1 keeps rotateUz in its shared library, so every scattering in the
// transport loop (several a charged step) paid a call it cannot inline. The
// definition here lets the compiler inline it; it is the library's own
// arithmetic, operation for operation, so the results are the same to the
// last bit (the stepping tests compare it with the library's on many cases).
// A program that also calls the library's copy sees the same function.
inline CLHEP::Hep3Vector& CLHEP::Hep3Vector::rotateUz(const CLHEP::Hep3Vector& newUz)
{
  // newUz must be a unit vector.
  const double u1 = newUz.x();
  const double u2 = newUz.y();
  const double u3 = newUz.z();
  double up = u1 * u1 + u2 * u2;
  if (up > 0.) {
    up = std::sqrt(up);
    const double px = x(), py = y(), pz = z();
    setX((u1 * u3 * px - u2 * py) / up + u1 * pz);
    setY((u2 * u3 * px + u1 * py) / up + u2 * pz);
    setZ(-up * px + u3 * pz);
  }
  else if (u3 < 0.) {
    // Along -z: a half turn about the y axis.
    setX(-x());
    setZ(-z());
  }
  return *this;
}

// Indexing (v[i], v(i)) is also a library call in CLHEP 2.1; solids and
// grids index vectors in their loops. Inline here, as the library has it: a
// bad index is reported on std::cerr and reads 0 (writes go to a dummy).
inline double CLHEP::Hep3Vector::operator()(int i) const
{
  switch (i) {
    case X:
      return x();
    case Y:
      return y();
    case Z:
      return z();
    default:
      std::cerr << "Hep3Vector subscripting: bad index (" << i << ")" << std::endl;
  }
  return 0.;
}

inline double& CLHEP::Hep3Vector::operator()(int i)
{
  static double dummy;
  switch (i) {
    case X:
      return dx;
    case Y:
      return dy;
    case Z:
      return dz;
    default:
      std::cerr << "Hep3Vector subscripting: bad index (" << i << ")" << std::endl;
      return dummy;
  }
}

#endif
