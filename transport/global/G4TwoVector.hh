#ifndef G4TwoVector_hh
#define G4TwoVector_hh

#include "G4UnitDefinitions.hh"

#include <CLHEP/Vector/TwoVector.h>

using G4TwoVector = CLHEP::Hep2Vector;

#endif
