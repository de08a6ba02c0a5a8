/*
 * Computes with axis-aligned boxes held as a minimum and maximum per axis: building one around a
 * sphere, taking centre and radius, merging and comparing. No step reorders the limits, so a
 * caller has to give each minimum no larger than its maximum.
 */
#include "G4VisExtent.hh"

#include <algorithm>
#include <cmath>
#include <ostream>

G4VisExtent::G4VisExtent(const G4Point3D& centre, G4double radius)
  : fXmin(centre.x() - radius), fXmax(centre.x() + radius), fYmin(centre.y() - radius),
    fYmax(centre.y() + radius), fZmin(centre.z() - radius), fZmax(centre.z() + radius)
{
}

G4Point3D G4VisExtent::GetExtentCentre() const
{
  return G4Point3D(0.5 * (fXmin + fXmax), 0.5 * (fYmin + fYmax), 0.5 * (fZmin + fZmax));
}

G4double G4VisExtent::GetExtentRadius() const
{
  const G4double dx = fXmax - fXmin, dy = fYmax - fYmin, dz = fZmax - fZmin;
  // This is the radius of the sphere through the box's corners, so it does not undo the sphere
  // constructor: radius 1 gives a cube of side 2 and a result of about 1.73.
  return 0.5 * std::sqrt(dx * dx + dy * dy + dz * dz);
}

G4VisExtent& G4VisExtent::Join(const G4VisExtent& other)
{
  // A default extent is the point at the origin, not an empty box: joining x [5, 6] to it gives
  // [0, 6]. Start a union from a first real extent.
  fXmin = std::min(fXmin, other.fXmin);
  fXmax = std::max(fXmax, other.fXmax);
  fYmin = std::min(fYmin, other.fYmin);
  fYmax = std::max(fYmax, other.fYmax);
  fZmin = std::min(fZmin, other.fZmin);
  fZmax = std::max(fZmax, other.fZmax);
  return *this;
}

G4bool G4VisExtent::operator==(const G4VisExtent& e) const
{
  return fXmin == e.fXmin && fXmax == e.fXmax && fYmin == e.fYmin && fYmax == e.fYmax &&
         fZmin == e.fZmin && fZmax == e.fZmax;
}

std::ostream& operator<<(std::ostream& os, const G4VisExtent& e)
{
  return os << "x [" << e.GetXmin() << ", " << e.GetXmax() << "], y [" << e.GetYmin() << ", "
            << e.GetYmax() << "], z [" << e.GetZmin() << ", " << e.GetZmax() << ']';
}
