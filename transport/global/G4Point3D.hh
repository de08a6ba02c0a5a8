#ifndef G4Point3D_hh
#define G4Point3D_hh

#include "G4UnitDefinitions.hh"

#include <CLHEP/Geometry/Point3D.h>

using G4Point3D = HepGeom::Point3D<double>;

#endif
