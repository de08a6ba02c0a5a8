#ifndef G4Normal3D_hh
#define G4Normal3D_hh

#include "G4UnitDefinitions.hh"

#include <CLHEP/Geometry/Normal3D.h>

using G4Normal3D = HepGeom::Normal3D<double>;

#endif
