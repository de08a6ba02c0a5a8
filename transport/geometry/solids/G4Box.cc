/*
 * Answers the geometry queries for a box by treating it as three pairs of parallel planes, one
 * pair per axis. Point queries compare each absolute coordinate with its half-length, which folds
 * the box onto one corner by symmetry; ray queries work out the crossing with each pair and
 * combine the three. A layer of half the tolerance on either side of a face counts as surface.
 * Volume and area are computed on first request and forgotten when a length changes.
 */
#include "G4Box.hh"

#include <algorithm>
#include <array>
#include <cmath>

#include "G4SolidMesh.hh"
#include "G4VPVParameterisation.hh"
#include "globals.hh"
#include "Randomize.hh"

namespace
{
constexpr G4double kHalfTolerance = 0.5 * kCarTolerance;
}

G4Box::G4Box(const G4String& name, G4double pX, G4double pY, G4double pZ)
  : G4CSGSolid(name), fDx(pX), fDy(pY), fDz(pZ)
{
  CheckLength(pX, "X");
  CheckLength(pY, "Y");
  CheckLength(pZ, "Z");
}

// Written as a test for good values, so that NaN and infinity fail it along with zero and negative
// lengths.
void G4Box::CheckLength(G4double value, const char* axis) const
{
  // A box thinner than the surface tolerance would be all surface.
  if (std::isfinite(value) && value > kCarTolerance) return;
  G4ExceptionDescription message;
  message << "Invalid " << axis << " half-length " << value << " mm for solid " << GetName()
          << ": it must be finite and larger than " << kCarTolerance << " mm.";
  G4Exception("G4Box::G4Box()", "GeomSolids0002", FatalErrorInArgument, message);
}

void G4Box::SetXHalfLength(G4double dx)
{
  CheckLength(dx, "X");
  fDx = dx;
  // Zero marks both cached values as unknown; the getters recompute them from the new length.
  fCubicVolume = fSurfaceArea = 0.;
}

void G4Box::SetYHalfLength(G4double dy)
{
  CheckLength(dy, "Y");
  fDy = dy;
  fCubicVolume = fSurfaceArea = 0.;
}

void G4Box::SetZHalfLength(G4double dz)
{
  CheckLength(dz, "Z");
  fDz = dz;
  fCubicVolume = fSurfaceArea = 0.;
}

EInside G4Box::Inside(const G4ThreeVector& p) const
{
  // The largest excess over a half-length decides. For half-lengths 1, 2, 3 the point (0.5, 2.5,
  // 0) has excesses -0.5, 0.5 and -3, so d is 0.5 and the point is outside.
  const G4double d = std::max({std::abs(p.x()) - fDx, std::abs(p.y()) - fDy,
                               std::abs(p.z()) - fDz});
  if (d > kHalfTolerance) return kOutside;
  return d > -kHalfTolerance ? kSurface : kInside;
}

G4ThreeVector G4Box::SurfaceNormal(const G4ThreeVector& p) const
{
  const G4double dx = std::abs(p.x()) - fDx;
  const G4double dy = std::abs(p.y()) - fDy;
  const G4double dz = std::abs(p.z()) - fDz;
  G4ThreeVector n(std::abs(dx) <= kHalfTolerance ? std::copysign(1., p.x()) : 0.,
                  std::abs(dy) <= kHalfTolerance ? std::copysign(1., p.y()) : 0.,
                  std::abs(dz) <= kHalfTolerance ? std::copysign(1., p.z()) : 0.);
  // The components are 0 or ±1, so this is exactly the number of faces touched: 2 on an edge, 3 at
  // a corner, where the normals are averaged.
  const G4double faces = n.mag2();
  if (faces == 1.) return n;
  if (faces > 1.) return n / std::sqrt(faces);
  // Not on the surface: the face whose plane is nearest from outside, or
  // least deep from inside.
  if (dx >= dy && dx >= dz) return G4ThreeVector(std::copysign(1., p.x()), 0., 0.);
  if (dy >= dz) return G4ThreeVector(0., std::copysign(1., p.y()), 0.);
  return G4ThreeVector(0., 0., std::copysign(1., p.z()));
}

G4double G4Box::DistanceToIn(const G4ThreeVector& p, const G4ThreeVector& v) const
{
  const G4double half[3] = {fDx, fDy, fDz};
  G4double tEnter = -kInfinity, tLeave = kInfinity;
  for (G4int i = 0; i < 3; ++i) {
    const G4double pi = p[i], vi = v[i];
    // On or beyond a face and not moving towards the box: no way in. This
    // also makes a ray sliding along a face miss.
    if (std::abs(pi) >= half[i] - kHalfTolerance && pi * vi >= 0.) return kInfinity;
    // The test above has already turned away a point outside this pair of planes, so a ray
    // parallel to them meets no limit here.
    if (vi == 0.) continue;
    const G4double inv = 1. / vi;
    const G4double sign = vi > 0. ? 1. : -1.;
    // The ray is in the box once it has entered all three pairs and until it leaves the first.
    // With half-length 1, position -5 and direction 1, this axis gives entry at 4 and exit at 6.
    tEnter = std::max(tEnter, (-sign * half[i] - pi) * inv);
    tLeave = std::min(tLeave, (sign * half[i] - pi) * inv);
  }
  // Only an edge or a corner touched: a grazing ray passes.
  if (tLeave <= tEnter + kHalfTolerance) return kInfinity;
  return tEnter < kHalfTolerance ? 0. : tEnter;
}

G4double G4Box::DistanceToIn(const G4ThreeVector& p) const
{
  // This may fall short of the true distance but does not exceed it: excesses of 3 and 4 give 4,
  // while the edge is 5 away.
  const G4double d = std::max({std::abs(p.x()) - fDx, std::abs(p.y()) - fDy,
                               std::abs(p.z()) - fDz});
  return d > 0. ? d : 0.;
}

G4double G4Box::DistanceToOut(const G4ThreeVector& p, const G4ThreeVector& v,
                              const G4bool calcNorm, G4bool* validNorm, G4ThreeVector* n) const
{
  const G4double half[3] = {fDx, fDy, fDz};
  G4double best = kInfinity;
  G4int face = -1;
  for (G4int i = 0; i < 3; ++i) {
    const G4double vi = v[i];
    if (vi == 0.) continue;
    const G4double sign = vi > 0. ? 1. : -1.;
    // With half-length 1 and position 0.25, the gap is 0.75 moving up the axis and 1.25 moving
    // down.
    const G4double gap = half[i] - sign * p[i];  // to the face the ray moves towards
    if (gap <= kHalfTolerance) {
      // On that face (or beyond it) and moving out.
      best = 0.;
      face = i;
      break;
    }
    const G4double t = gap / std::abs(vi);
    if (t < best) {
      best = t;
      face = i;
    }
  }
  if (face < 0) best = 0.;  // a null direction goes nowhere
  if (calcNorm) {
    // The box is convex, so it lies wholly behind the plane of whichever face the ray leaves
    // through.
    if (validNorm != nullptr) *validNorm = true;
    if (n != nullptr) {
      G4ThreeVector normal;
      if (face >= 0) normal[face] = v[face] > 0. ? 1. : -1.;
      *n = normal;
    }
  }
  return best;
}

G4double G4Box::DistanceToOut(const G4ThreeVector& p) const
{
  // From inside, the nearest face lies straight along an axis, so the smallest gap is the exact
  // distance.
  const G4double d = std::min({fDx - std::abs(p.x()), fDy - std::abs(p.y()),
                               fDz - std::abs(p.z())});
  return d > 0. ? d : 0.;
}

G4double G4Box::GetCubicVolume()
{
  if (fCubicVolume <= 0.) fCubicVolume = 8. * fDx * fDy * fDz;
  return fCubicVolume;
}

G4double G4Box::GetSurfaceArea()
{
  // Each pair of opposite faces adds 2 * (2a * 2b) = 8ab; half-lengths 1, 2, 3 give 88.
  if (fSurfaceArea <= 0.) fSurfaceArea = 8. * (fDx * fDy + fDy * fDz + fDz * fDx);
  return fSurfaceArea;
}

void G4Box::BoundingLimits(G4ThreeVector& pMin, G4ThreeVector& pMax) const
{
  pMin.set(-fDx, -fDy, -fDz);
  pMax.set(fDx, fDy, fDz);
}

G4String G4Box::GetEntityType() const
{
  return "G4Box";
}

void G4Box::ComputeDimensions(G4VPVParameterisation* p, const G4int n,
                                 const G4VPhysicalVolume* pRep)
{
  // Here *this is known to be a G4Box, which selects the parameterisation's overload for boxes.
  p->ComputeDimensions(*this, n, pRep);
}

G4ThreeVector G4Box::GetPointOnSurface() const
{
  // A face chosen by its area, then a uniform point on it.
  const G4double sxy = fDx * fDy, syz = fDy * fDz, szx = fDz * fDx;
  // The products are quarter face areas, and the common factor cancels in the choice. For
  // half-lengths 1, 2, 3 they are 2, 6 and 3: a pick of 7 out of 11 lands between 2 and 8, on an X
  // face.
  const G4double pick = (sxy + syz + szx) * G4UniformRand();
  const G4double u = 2. * G4UniformRand() - 1.;
  const G4double w = 2. * G4UniformRand() - 1.;
  const G4double side = G4UniformRand() < 0.5 ? -1. : 1.;
  if (pick < sxy) return G4ThreeVector(u * fDx, w * fDy, side * fDz);
  if (pick < sxy + syz) return G4ThreeVector(side * fDx, u * fDy, w * fDz);
  return G4ThreeVector(u * fDx, side * fDy, w * fDz);
}

G4Polyhedron* G4Box::CreatePolyhedron() const
{
  std::array<G4ThreeVector, 8> corner;
  for (G4int i = 0; i < 8; ++i) {
    // Corners 0 to 3 go round the -Z face as (-,-), (+,-), (+,+), (-,+), and 4 to 7 repeat that
    // order at +Z.
    const G4double sx = (i % 4 == 1 || i % 4 == 2) ? 1. : -1.;
    const G4double sy = (i % 4 >= 2) ? 1. : -1.;
    const G4double sz = i >= 4 ? 1. : -1.;
    corner[i].set(sx * fDx, sy * fDy, sz * fDz);
  }
  return G4SolidMesh::Hexahedron(corner);
}

std::ostream& G4Box::StreamInfo(std::ostream& os) const
{
  StreamHeader(os) << " half-lengths X, Y, Z: " << fDx << ", " << fDy << ", " << fDz << " mm\n"
     << "-----------------------------------------------------------\n";
  return os;
}
