#include "G4SolidMesh.hh"

#include <algorithm>
#include <cmath>

#include "G4PhysicalConstants.hh"

G4int G4SolidMesh::Segments(G4double angle)
{
  return std::max(1, static_cast<G4int>(std::ceil(24. * std::abs(angle) / twopi - 1.e-9)));
}

namespace
{
// The faces of the hexahedron, counter-clockwise seen from outside.
constexpr G4int kHexFaces[6][4] = {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 1, 5, 4},
                                   {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}};
}  // namespace

G4Polyhedron* G4SolidMesh::Hexahedron(const std::array<G4ThreeVector, 8>& corner)
{
  auto* mesh = new G4Polyhedron;
  for (const G4ThreeVector& c : corner) mesh->AddVertex(G4Point3D(c.x(), c.y(), c.z()));
  for (const auto& f : kHexFaces) mesh->AddQuad(f[0], f[1], f[2], f[3]);
  return mesh;
}

G4double G4SolidMesh::HexahedronArea(const std::array<G4ThreeVector, 8>& corner)
{
  G4double area = 0.;
  for (const auto& f : kHexFaces) {
    // A planar quadrilateral's area is half the cross product of its diagonals.
    const G4ThreeVector d1 = corner[f[2]] - corner[f[0]];
    const G4ThreeVector d2 = corner[f[3]] - corner[f[1]];
    area += 0.5 * d1.cross(d2).mag();
  }
  return area;
}

G4Polyhedron* G4SolidMesh::Revolve(const Profile& profile, G4double startPhi, G4double deltaPhi,
                                   G4bool fullTurn, const HeightMap& height)
{
  const G4int n = fullTurn ? std::max(3, Segments(twopi)) : Segments(deltaPhi);
  const G4int rings = fullTurn ? n : n + 1;
  const G4int np = static_cast<G4int>(profile.points.size());
  auto onAxis = [&](G4int k) { return profile.points[k].x() <= 0.; };

  auto* mesh = new G4Polyhedron;
  std::vector<G4int> axisVertex(np, -1);
  std::vector<G4int> index(static_cast<std::size_t>(rings) * np, -1);
  for (G4int i = 0; i < rings; ++i) {
    const G4double phi = fullTurn ? startPhi + twopi * i / n : startPhi + deltaPhi * i / n;
    const G4double c = std::cos(phi), s = std::sin(phi);
    for (G4int k = 0; k < np; ++k) {
      const G4double r = profile.points[k].x();
      G4double z = profile.points[k].y();
      if (onAxis(k)) {
        if (axisVertex[k] < 0) {
          if (height) z = height(k, 0., 0., z);
          axisVertex[k] = mesh->AddVertex(G4Point3D(0., 0., z));
        }
        index[i * np + k] = axisVertex[k];
        continue;
      }
      const G4double x = r * c, y = r * s;
      if (height) z = height(k, x, y, z);
      index[i * np + k] = mesh->AddVertex(G4Point3D(x, y, z));
    }
  }
  auto at = [&](G4int ring, G4int k) { return index[ring * np + k]; };

  // Each loop edge a->b sweeps a band; counter-clockwise loops face outward
  // when the band's quadrilateral is walked a(i), a(i+1), b(i+1), b(i).
  for (const std::vector<G4int>& loop : profile.loops) {
    const G4int m = static_cast<G4int>(loop.size());
    for (G4int e = 0; e < m; ++e) {
      const G4int a = loop[e], b = loop[(e + 1) % m];
      if (onAxis(a) && onAxis(b)) continue;
      for (G4int i = 0; i < n; ++i) {
        const G4int i1 = fullTurn ? (i + 1) % n : i + 1;
        const G4int A = at(i, a), B = at(i, b), C = at(i1, b), D = at(i1, a);
        if (onAxis(a)) {
          mesh->AddTriangle(A, C, B);
        } else if (onAxis(b)) {
          mesh->AddTriangle(A, D, B);
        } else {
          mesh->AddTriangle(A, D, C);
          mesh->AddTriangle(A, C, B);
        }
      }
    }
  }
  if (!fullTurn) {
    for (const auto& t : profile.cap) {
      mesh->AddTriangle(at(0, t[0]), at(0, t[1]), at(0, t[2]));
      mesh->AddTriangle(at(n, t[0]), at(n, t[2]), at(n, t[1]));
    }
  }
  return mesh;
}

G4SolidMesh::Profile G4SolidMesh::SphereSection(G4double rmin, G4double rmax,
                                                G4double startTheta, G4double deltaTheta)
{
  // Polar steps at the same density as the azimuthal ones: a meridian is half
  // a turn.
  const G4int n = Segments(deltaTheta);
  const G4double endTheta = startTheta + deltaTheta;
  auto point = [&](G4double r, G4double theta) {
    // The poles lie exactly on the axis, whatever sin(pi) rounds to.
    const G4bool pole = theta <= 1.e-12 || theta >= pi - 1.e-12;
    return G4TwoVector(pole ? 0. : r * std::sin(theta), r * std::cos(theta));
  };
  Profile profile;
  // Counter-clockwise in (r, z): down the outer arc's polar angle, back up
  // the inner one (or through the centre).
  for (G4int j = 0; j <= n; ++j)
    profile.points.push_back(point(rmax, j == n ? startTheta : endTheta - deltaTheta * j / n));
  if (rmin > 0.) {
    for (G4int j = 0; j <= n; ++j)
      profile.points.push_back(point(rmin, j == n ? endTheta : startTheta + deltaTheta * j / n));
  } else {
    profile.points.push_back(G4TwoVector(0., 0.));
  }
  std::vector<G4int> loop(profile.points.size());
  for (std::size_t k = 0; k < loop.size(); ++k) loop[k] = static_cast<G4int>(k);
  profile.loops.push_back(loop);
  const G4int inner0 = n + 1;
  for (G4int j = 0; j < n; ++j) {
    if (rmin > 0.) {
      // The inner point at the outer point j's polar angle is inner0 + n - j.
      profile.cap.push_back({j, j + 1, inner0 + n - j - 1});
      profile.cap.push_back({j, inner0 + n - j - 1, inner0 + n - j});
    } else {
      profile.cap.push_back({j, j + 1, inner0});
    }
  }
  return profile;
}
