#ifndef G4Polyhedron_hh
#define G4Polyhedron_hh

#include <array>
#include <vector>

#include "G4Point3D.hh"
#include "G4Transform3D.hh"
#include "G4Types.hh"

// A closed triangle mesh of a solid's surface, in the solid's own frame,
// used to draw volumes. Triangles are counter-clockwise seen from outside.
class G4Polyhedron
{
public:
  G4Polyhedron() = default;

  G4int AddVertex(const G4Point3D& p)
  {
    fVertices.push_back(p);
    return static_cast<G4int>(fVertices.size()) - 1;
  }
  void AddTriangle(G4int a, G4int b, G4int c) { fTriangles.push_back({a, b, c}); }
  // Splits a planar convex quadrilateral a-b-c-d into two triangles.
  void AddQuad(G4int a, G4int b, G4int c, G4int d)
  {
    AddTriangle(a, b, c);
    AddTriangle(a, c, d);
  }

  const std::vector<G4Point3D>& GetVertices() const { return fVertices; }
  const std::vector<std::array<G4int, 3>>& GetTriangles() const { return fTriangles; }
  G4int GetNoVertices() const { return static_cast<G4int>(fVertices.size()); }
  G4int GetNoFacets() const { return static_cast<G4int>(fTriangles.size()); }

  G4Polyhedron& Transform(const G4Transform3D& t)
  {
    for (G4Point3D& p : fVertices) p = t * p;
    return *this;
  }

private:
  std::vector<G4Point3D> fVertices;
  std::vector<std::array<G4int, 3>> fTriangles;
};

#endif
