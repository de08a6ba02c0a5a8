/*
 * Combines three angles given in degrees into one matrix; each call multiplies from the left, so X
 * acts first.
 */
#include "DetectorRotation.h"

#include "G4SystemOfUnits.hh"

G4RotationMatrix rotationOf(const G4ThreeVector& angles)
{
  G4RotationMatrix rotation;
  rotation.rotateX(angles.x() * deg);
  rotation.rotateY(angles.y() * deg);
  rotation.rotateZ(angles.z() * deg);
  return rotation;
}
