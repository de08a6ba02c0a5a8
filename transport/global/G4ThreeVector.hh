#ifndef G4ThreeVector_hh
#define G4ThreeVector_hh

#include "G4UnitDefinitions.hh"

#include <CLHEP/Vector/ThreeVector.h>

using G4ThreeVector = CLHEP::Hep3Vector;

#endif
