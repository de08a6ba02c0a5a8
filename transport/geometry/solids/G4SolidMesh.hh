#ifndef G4SolidMesh_hh
#define G4SolidMesh_hh

#include <array>
#include <functional>
#include <vector>

#include "G4Polyhedron.hh"
#include "G4ThreeVector.hh"
#include "G4TwoVector.hh"
#include "G4Types.hh"

// Builders of the closed drawing meshes of the CSG solids.
class G4SolidMesh
{
public:
  // Angular steps for a sweep through the given angle: 24 per full turn.
  static G4int Segments(G4double angle);

  // A hexahedron with planar faces: corners 0-3 on the low face and 4-7 on
  // the high face, each four in the order (-x,-y), (+x,-y), (+x,+y), (-x,+y).
  static G4Polyhedron* Hexahedron(const std::array<G4ThreeVector, 8>& corner);
  static G4double HexahedronArea(const std::array<G4ThreeVector, 8>& corner);

  // A section of the (r, z) half-plane to be swept about the z axis.
  struct Profile
  {
    // Points with r == 0 lie on the axis and give one vertex for the sweep.
    std::vector<G4TwoVector> points;
    // Boundary loops, counter-clockwise around the material in (r, z).
    std::vector<std::vector<G4int>> loops;
    // Triangles covering the section, counter-clockwise in (r, z); they close
    // the ends of a sweep through less than a full turn.
    std::vector<std::array<G4int, 3>> cap;
  };
  // Height of profile point k at (x, y), for solids whose ends are not flat.
  using HeightMap = std::function<G4double(G4int k, G4double x, G4double y, G4double z)>;

  // The section of a spherical shell between two polar angles; the solid
  // sphere (rmin 0) is closed at the centre.
  static Profile SphereSection(G4double rmin, G4double rmax, G4double startTheta,
                               G4double deltaTheta);

  static G4Polyhedron* Revolve(const Profile& profile, G4double startPhi, G4double deltaPhi,
                               G4bool fullTurn, const HeightMap& height = nullptr);
};

#endif
