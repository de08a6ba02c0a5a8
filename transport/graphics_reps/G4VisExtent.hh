#ifndef G4VisExtent_hh
#define G4VisExtent_hh

#include <iosfwd>

#include "G4Point3D.hh"
#include "G4Types.hh"

// An axis-aligned bounding box of something to be drawn.
class G4VisExtent
{
public:
  G4VisExtent(G4double xmin = 0., G4double xmax = 0., G4double ymin = 0., G4double ymax = 0.,
              G4double zmin = 0., G4double zmax = 0.)
    : fXmin(xmin), fXmax(xmax), fYmin(ymin), fYmax(ymax), fZmin(zmin), fZmax(zmax)
  {
  }
  // The cube that encloses the sphere of the given centre and radius.
  G4VisExtent(const G4Point3D& centre, G4double radius);

  G4double GetXmin() const { return fXmin; }
  G4double GetXmax() const { return fXmax; }
  G4double GetYmin() const { return fYmin; }
  G4double GetYmax() const { return fYmax; }
  G4double GetZmin() const { return fZmin; }
  G4double GetZmax() const { return fZmax; }
  G4Point3D GetExtentCentre() const;
  // Half of the box's diagonal.
  G4double GetExtentRadius() const;

  // The smallest extent holding both.
  G4VisExtent& Join(const G4VisExtent& other);

  G4bool operator==(const G4VisExtent& e) const;
  G4bool operator!=(const G4VisExtent& e) const { return !(*this == e); }

private:
  G4double fXmin, fXmax, fYmin, fYmax, fZmin, fZmax;
};

std::ostream& operator<<(std::ostream& os, const G4VisExtent& e);

#endif
