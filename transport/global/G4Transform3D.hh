#ifndef G4Transform3D_hh
#define G4Transform3D_hh

#include "G4UnitDefinitions.hh"

#include <CLHEP/Geometry/Transform3D.h>

using G4Transform3D = HepGeom::Transform3D;
using G4Rotate3D = HepGeom::Rotate3D;
using G4RotateX3D = HepGeom::RotateX3D;
using G4RotateY3D = HepGeom::RotateY3D;
using G4RotateZ3D = HepGeom::RotateZ3D;
using G4Translate3D = HepGeom::Translate3D;
using G4TranslateX3D = HepGeom::TranslateX3D;
using G4TranslateY3D = HepGeom::TranslateY3D;
using G4TranslateZ3D = HepGeom::TranslateZ3D;
using G4Reflect3D = HepGeom::Reflect3D;
using G4Scale3D = HepGeom::Scale3D;

#endif
