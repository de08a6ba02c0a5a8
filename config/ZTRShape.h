#pragma once

#include "ConfigurationTypes.h"

#include "G4String.hh"
#include "G4ThreeVector.hh"

#include <string>
#include <vector>

class G4VSolid;

namespace ZTRShape {

// Display text of a shape; "Unknown" for LastElement and any other value.
std::string typeName(Type type);
// The selectable shapes, Box to Torus.
std::vector<Type> allTypes();

// Azimuthal extent, in radians, from a start to an end angle: a full turn when
// the end is not past the start, never more than a full turn.
double azimuthalSpan(double startAngle, double endAngle);

// A new kernel solid of the given shape, owned by the kernel's solid store.
// Lengths in mm and full widths (halved here); angles in radians. LastElement
// builds a box; any other value outside the enumeration yields null.
G4VSolid* buildSolid(Type type, const G4String& name, const G4ThreeVector& lowNorm, const G4ThreeVector& highNorm,
                     double sizeX, double baseHoleWidth, double topWidth, double topHoleWidth, double ringWidth,
                     double sizeY, double topY, double sizeZ, double startAngle, double endAngle,
                     double polarAngle, double spanAngle, double paraAlpha, double paraTheta, double paraPhi);

} // namespace ZTRShape

// The angled tube's cut planes are stored as outward normals and edited as a
// tilt from the tube's axis and a heading around it, both in degrees.
double tiltFromNormal(const G4ThreeVector& normal, bool lowPlane);
double tiltDirectionFromNormal(const G4ThreeVector& normal);
// Tilts are held within [0, 89.999] so that the plane always cuts the tube.
G4ThreeVector normalFromTilt(double tilt, double direction, bool lowPlane);
