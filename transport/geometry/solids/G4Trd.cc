/*
 * Describes a trapezoid that is symmetric in x and y, with rectangular ends whose sizes may
 * differ. Every change goes through SetAllParameters, which checks all five half-lengths, stores
 * them, resets the cached volume and area and rebuilds the six bounding planes in fFaces. Area and
 * mesh are both derived from the eight points of Corners, so its order matters to both, whereas
 * the volume has its own closed formula.
 */
#include "G4Trd.hh"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "G4SolidMesh.hh"
#include "G4VPVParameterisation.hh"
#include "globals.hh"

G4Trd::G4Trd(const G4String& name, G4double pdx1, G4double pdx2, G4double pdy1, G4double pdy2,
             G4double pdz)
  : G4CSGSolid(name)
{
  SetAllParameters(pdx1, pdx2, pdy1, pdy2, pdz);
}

void G4Trd::SetAllParameters(G4double pdx1, G4double pdx2, G4double pdy1, G4double pdy2,
                             G4double pdz)
{
  // All five are checked before any is stored. Because every one must pass IsSize, an end cannot
  // shrink to an edge or a point, and the division by fDz below is never by zero.
  if (!IsSize(pdx1) || !IsSize(pdx2) || !IsSize(pdy1) || !IsSize(pdy2) || !IsSize(pdz)) {
    std::ostringstream what;
    what << "half-lengths x " << pdx1 << ", " << pdx2 << ", y " << pdy1 << ", " << pdy2
         << ", z " << pdz << " mm must all be positive.";
    InvalidParameter("G4Trd::SetAllParameters()", what.str());
  }
  fDx1 = pdx1;
  fDx2 = pdx2;
  fDy1 = pdy1;
  fDy2 = pdy2;
  fDz = pdz;
  ResetCaches();

  fFaces.Clear();
  // Each plane is given by an outward unit normal and its distance from the origin along that
  // normal, so points of the solid satisfy normal * p <= distance.
  fFaces.AddPlane(G4ThreeVector(0., 0., 1.), fDz);
  fFaces.AddPlane(G4ThreeVector(0., 0., -1.), fDz);
  // A slanted side |x| = xm + tx z, as a unit-normal half-space.
  const G4double tx = (fDx2 - fDx1) / (2. * fDz), xm = 0.5 * (fDx1 + fDx2);
  const G4double ty = (fDy2 - fDy1) / (2. * fDz), ym = 0.5 * (fDy1 + fDy2);
  // Dividing by this length makes the normal a unit vector; without it the plane offsets would not
  // be true distances.
  const G4double nx = 1. / std::sqrt(1. + tx * tx), ny = 1. / std::sqrt(1. + ty * ty);
  // With half-lengths 10 and 20 and fDz = 5, tx = 1 and xm = 15, so the side is x - z <= 15 before
  // scaling: x reaches 10 at z = -5 and 20 at z = +5.
  fFaces.AddPlane(G4ThreeVector(nx, 0., -tx * nx), xm * nx);
  fFaces.AddPlane(G4ThreeVector(-nx, 0., -tx * nx), xm * nx);
  fFaces.AddPlane(G4ThreeVector(0., ny, -ty * ny), ym * ny);
  fFaces.AddPlane(G4ThreeVector(0., -ny, -ty * ny), ym * ny);
  fFaces.SetBoundingRadius(
    std::sqrt(sqr(std::max(fDx1, fDx2)) + sqr(std::max(fDy1, fDy2)) + fDz * fDz));
}

// Each of these passes one new value along with the four stored ones, so the faces are rebuilt at
// every call.
void G4Trd::SetXHalfLength1(G4double val) { SetAllParameters(val, fDx2, fDy1, fDy2, fDz); }
void G4Trd::SetXHalfLength2(G4double val) { SetAllParameters(fDx1, val, fDy1, fDy2, fDz); }
void G4Trd::SetYHalfLength1(G4double val) { SetAllParameters(fDx1, fDx2, val, fDy2, fDz); }
void G4Trd::SetYHalfLength2(G4double val) { SetAllParameters(fDx1, fDx2, fDy1, val, fDz); }
void G4Trd::SetZHalfLength(G4double val) { SetAllParameters(fDx1, fDx2, fDy1, fDy2, val); }

std::array<G4ThreeVector, 8> G4Trd::Corners() const
{
  // Points 0 to 3 go round the -z end, counter-clockwise as seen from +z, and points 4 to 7 repeat
  // that round at +z, so i and i + 4 are joined by a slanted edge.
  return {G4ThreeVector(-fDx1, -fDy1, -fDz), G4ThreeVector(fDx1, -fDy1, -fDz),
          G4ThreeVector(fDx1, fDy1, -fDz),   G4ThreeVector(-fDx1, fDy1, -fDz),
          G4ThreeVector(-fDx2, -fDy2, fDz),  G4ThreeVector(fDx2, -fDy2, fDz),
          G4ThreeVector(fDx2, fDy2, fDz),    G4ThreeVector(-fDx2, fDy2, fDz)};
}

G4double G4Trd::GetCubicVolume()
{
  // The integral over z of a rectangle whose sides both vary linearly.
  if (fCubicVolume <= 0.) {
    // With equal ends a and b the bracket is 6 a b, and the result is the box volume 8 a b fDz.
    fCubicVolume = 4. / 3. * fDz *
                   (2. * (fDx1 * fDy1 + fDx2 * fDy2) + fDx1 * fDy2 + fDx2 * fDy1);
  }
  return fCubicVolume;
}

G4double G4Trd::GetSurfaceArea()
{
  // A value of 0 marks the area as not yet computed; the sum over the faces is then done once per
  // set of parameters.
  if (fSurfaceArea <= 0.) fSurfaceArea = G4SolidMesh::HexahedronArea(Corners());
  return fSurfaceArea;
}

void G4Trd::BoundingLimits(G4ThreeVector& pMin, G4ThreeVector& pMax) const
{
  // The sides are straight, so the widest section in each direction is at one of the two ends, not
  // necessarily the same end for x and y.
  const G4double dx = std::max(fDx1, fDx2), dy = std::max(fDy1, fDy2);
  pMin.set(-dx, -dy, -fDz);
  pMax.set(dx, dy, fDz);
}

G4String G4Trd::GetEntityType() const
{
  return "G4Trd";
}

void G4Trd::ComputeDimensions(G4VPVParameterisation* p, const G4int n,
                                 const G4VPhysicalVolume* pRep)
{
  p->ComputeDimensions(*this, n, pRep);
}

G4Polyhedron* G4Trd::CreatePolyhedron() const
{
  return G4SolidMesh::Hexahedron(Corners());
}

std::ostream& G4Trd::StreamInfo(std::ostream& os) const
{
  StreamHeader(os) << " half-lengths at -z: x " << fDx1 << ", y " << fDy1 << " mm\n"
                   << " half-lengths at +z: x " << fDx2 << ", y " << fDy2 << " mm\n"
                   << " half-length in z " << fDz << " mm\n"
                   << "-----------------------------------------------------------\n";
  return os;
}
