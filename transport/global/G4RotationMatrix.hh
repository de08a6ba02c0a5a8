#ifndef G4RotationMatrix_hh
#define G4RotationMatrix_hh

#include "G4UnitDefinitions.hh"

#include <CLHEP/Vector/Rotation.h>

using G4RotationMatrix = CLHEP::HepRotation;

#endif
