/*
 * Names and lists the shapes and converts their angles. The free functions at the end turn a cut
 * plane's unit normal into a tilt and a heading in degrees and back, mirroring z for the low plane
 * so that an untilted plane reads 0 at either end.
 */
#include "ZTRShape.h"

#include "G4PhysicalConstants.hh"

#include <algorithm>
#include <cmath>

namespace ZTRShape {

std::string typeName(Type type)
{
  switch (type) {
  case Box:
    return "Box";
  case Skewed_Box:
    return "Skewed Box";
  case Tube:
    return "Tube";
  case Angled_Tube:
    return "Angled Tube";
  case Sphere:
    return "Sphere";
  case Cone:
    return "Cone";
  case Trapezoid:
    return "Trapezoid";
  case Torus:
    return "Torus";
  case LastElement:
    break;
  }
  return "Unknown";
}

std::vector<Type> allTypes()
{
  std::vector<Type> types;
  // Relies on the enumerators from Box up to LastElement being consecutive.
  for (int value = Box; value < LastElement; ++value)
    types.push_back(static_cast<Type>(value));
  return types;
}

double azimuthalSpan(double startAngle, double endAngle)
{
  double span = endAngle - startAngle;
  // From 3/2 pi to 1/2 pi the difference is -pi, which becomes pi; equal angles give a full turn.
  if (!(span > 0.0))
    span += twopi;
  return std::min(span, twopi);
}

} // namespace ZTRShape

namespace {

constexpr double degreesPerRadian = 57.29577951308232;
constexpr double maximumTilt = 89.999;

} // namespace

double tiltFromNormal(const G4ThreeVector& normal, bool lowPlane)
{
  const double z = lowPlane ? -normal.z() : normal.z();
  // Rounding can push z slightly past 1, where acos would give NaN.
  return std::acos(std::clamp(z, -1.0, 1.0)) * degreesPerRadian;
}

double tiltDirectionFromNormal(const G4ThreeVector& normal)
{
  // A normal along the axis has no heading; atan2 would make one out of rounding noise.
  if (std::abs(normal.x()) < 1e-9 && std::abs(normal.y()) < 1e-9)
    return 0.0;
  double direction = std::atan2(normal.y(), normal.x()) * degreesPerRadian;
  if (direction < 0.0)
    direction += 360.0;
  return direction;
}

G4ThreeVector normalFromTilt(double tilt, double direction, bool lowPlane)
{
  // At 90 degrees z would be 0 and the plane parallel to the axis.
  const double t = std::clamp(tilt, 0.0, maximumTilt) * (pi / 180.0);
  const double d = direction * (pi / 180.0);
  const double z = std::cos(t);
  return G4ThreeVector(std::sin(t) * std::cos(d), std::sin(t) * std::sin(d), lowPlane ? -z : z);
}
