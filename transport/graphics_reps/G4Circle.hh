#ifndef G4Circle_hh
#define G4Circle_hh

#include "G4VMarker.hh"

// A round marker, drawn facing the viewer.
class G4Circle : public G4VMarker
{
public:
  G4Circle() = default;
  explicit G4Circle(const G4Point3D& position) : G4VMarker(position) {}
  explicit G4Circle(const G4VMarker& marker) : G4VMarker(marker) {}
};

#endif
