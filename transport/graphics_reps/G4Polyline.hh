/*
 * Keeps a drawable line as a vector of points and can move all of them through a transformation.
 */
#ifndef G4Polyline_hh
#define G4Polyline_hh

#include <vector>

#include "G4Point3D.hh"
#include "G4Transform3D.hh"
#include "G4Visible.hh"

// A line through a sequence of points.
class G4Polyline : public G4Visible, public std::vector<G4Point3D>
{
public:
  G4Polyline() = default;

  G4Polyline& Transform(const G4Transform3D& transform)
  {
    // Points are overwritten in place, so successive calls compound.
    for (G4Point3D& p : *this) p = transform * p;
    return *this;
  }
};

#endif
