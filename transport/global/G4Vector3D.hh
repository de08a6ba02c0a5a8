#ifndef G4Vector3D_hh
#define G4Vector3D_hh

#include "G4UnitDefinitions.hh"

#include <CLHEP/Geometry/Vector3D.h>

using G4Vector3D = HepGeom::Vector3D<double>;

#endif
