#pragma once

#include "G4RotationMatrix.hh"
#include "G4ThreeVector.hh"

// R = Rz Ry Rx of the detector's three rotation angles in degrees: the
// detector's placement takes R, and the dose grid turns the detector's solid
// by it (a point p of the grid lies in the detector when R^-1 p does).
G4RotationMatrix rotationOf(const G4ThreeVector& angles);
