/*
 * Models a box sheared in x and y, given by three half-lengths and the tangents of its lean and
 * tilt. Angles are turned into tangents on entry and back again in the getters. The constructor
 * and the setters end in Set, which checks the values, stores them, resets the caches and rebuilds
 * the six planes. Corners then supplies the bounding radius, limits, surface area and mesh.
 */
#include "G4Para.hh"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "G4SolidMesh.hh"
#include "G4VPVParameterisation.hh"
#include "globals.hh"

namespace
{
// Angles whose tangent would exceed this lean the solid out to infinity.
constexpr G4double kMaxTangent = 1.e6;
}

G4Para::G4Para(const G4String& name, G4double pDx, G4double pDy, G4double pDz,
               G4double pAlpha, G4double pTheta, G4double pPhi)
  : G4CSGSolid(name)
{
  SetAllParameters(pDx, pDy, pDz, pAlpha, pTheta, pPhi);
}

void G4Para::SetAllParameters(G4double pDx, G4double pDy, G4double pDz, G4double pAlpha,
                              G4double pTheta, G4double pPhi)
{
  const G4double tanTheta = std::tan(pTheta);
  Set(pDx, pDy, pDz, std::tan(pAlpha), tanTheta * std::cos(pPhi), tanTheta * std::sin(pPhi));
}

// The half-lengths in y and z are measured along the axes, not along the slanted edges: with dy 10
// and talpha 1, the leaning edge has a half-length of 14.1.
void G4Para::Set(G4double dx, G4double dy, G4double dz, G4double talpha, G4double tthetaCphi,
                 G4double tthetaSphi)
{
  const char* origin = "G4Para::SetAllParameters()";
  if (!IsSize(dx) || !IsSize(dy) || !IsSize(dz)) {
    std::ostringstream what;
    what << "half-lengths " << dx << ", " << dy << ", " << dz << " mm must all be positive.";
    InvalidParameter(origin, what.str());
  }
  // tan of a right angle comes out as a huge finite number, about 1.6e16, so a limit is needed
  // rather than a test for infinity. The negated form refuses NaN too.
  if (!(std::abs(talpha) <= kMaxTangent) ||
      !(std::hypot(tthetaCphi, tthetaSphi) <= kMaxTangent)) {
    std::ostringstream what;
    what << "the shear (tan alpha " << talpha << ") or the tilt of the axis (tan theta "
         << std::hypot(tthetaCphi, tthetaSphi) << ") is too close to a right angle.";
    InvalidParameter(origin, what.str());
  }
  fDx = dx;
  fDy = dy;
  fDz = dz;
  fTalpha = talpha;
  fTthetaCphi = tthetaCphi;
  fTthetaSphi = tthetaSphi;
  ResetCaches();

  // In the solid's own coordinates y' = y - z tan(theta) sin(phi) and
  // x' = x - y' tan(alpha) - z tan(theta) cos(phi), each within its half-length.
  fFaces.Clear();
  fFaces.AddPlane(G4ThreeVector(0., 0., 1.), fDz);
  fFaces.AddPlane(G4ThreeVector(0., 0., -1.), fDz);
  // These are the coefficients of x, y and z in y' and x'. They are not unit vectors, so each
  // half-length is divided by the same magnitude: with talpha 1 and no tilt, nx is (1, -1, 0) and
  // dx 10 gives a distance of 7.07.
  const G4ThreeVector ny(0., 1., -fTthetaSphi);
  const G4ThreeVector nx(1., -fTalpha, fTalpha * fTthetaSphi - fTthetaCphi);
  fFaces.AddPlane(ny.unit(), fDy / ny.mag());
  fFaces.AddPlane(-ny.unit(), fDy / ny.mag());
  fFaces.AddPlane(nx.unit(), fDx / nx.mag());
  fFaces.AddPlane(-nx.unit(), fDx / nx.mag());
  G4double radius = 0.;
  // The farthest point of a convex solid is a corner. Corners reads the members, so they must be
  // stored by now.
  for (const G4ThreeVector& c : Corners()) radius = std::max(radius, c.mag());
  fFaces.SetBoundingRadius(radius);
}

G4ThreeVector G4Para::GetSymAxis() const
{
  return G4ThreeVector(fTthetaCphi, fTthetaSphi, 1.).unit();
}

G4double G4Para::GetAlpha() const { return std::atan(fTalpha); }
G4double G4Para::GetTheta() const { return std::atan(std::hypot(fTthetaCphi, fTthetaSphi)); }
// The angles may differ from those passed in: with theta 0 both tangents vanish and a phi of 1
// reads back as 0, while a negative theta reads back positive with phi turned by half a turn.
G4double G4Para::GetPhi() const { return std::atan2(fTthetaSphi, fTthetaCphi); }

// The setters hand on the stored tangents unchanged, so repeated calls add no rounding from going
// through angles.
void G4Para::SetXHalfLength(G4double val) { Set(val, fDy, fDz, fTalpha, fTthetaCphi, fTthetaSphi); }
void G4Para::SetYHalfLength(G4double val) { Set(fDx, val, fDz, fTalpha, fTthetaCphi, fTthetaSphi); }
void G4Para::SetZHalfLength(G4double val) { Set(fDx, fDy, val, fTalpha, fTthetaCphi, fTthetaSphi); }
void G4Para::SetAlpha(G4double alpha)
{
  Set(fDx, fDy, fDz, std::tan(alpha), fTthetaCphi, fTthetaSphi);
}
void G4Para::SetTanAlpha(G4double val) { Set(fDx, fDy, fDz, val, fTthetaCphi, fTthetaSphi); }
void G4Para::SetThetaAndPhi(G4double pTheta, G4double pPhi)
{
  const G4double tanTheta = std::tan(pTheta);
  Set(fDx, fDy, fDz, fTalpha, tanTheta * std::cos(pPhi), tanTheta * std::sin(pPhi));
}

std::array<G4ThreeVector, 8> G4Para::Corners() const
{
  std::array<G4ThreeVector, 8> corner;
  for (G4int i = 0; i < 8; ++i) {
    // The order (-,-), (+,-), (+,+), (-,+), low face first, is the one G4SolidMesh builds its
    // faces from; another order would twist them. Corner 6 has 6 % 4 = 2, so both signs are + on
    // the high face: with half-lengths 1, 2, 3, talpha 0.5 and no tilt it is (2, 2, 3).
    const G4double sx = (i % 4 == 1 || i % 4 == 2) ? 1. : -1.;
    const G4double sy = (i % 4 >= 2) ? 1. : -1.;
    const G4double z = i >= 4 ? fDz : -fDz;
    const G4double y = sy * fDy;
    corner[i].set(sx * fDx + y * fTalpha + z * fTthetaCphi, y + z * fTthetaSphi, z);
  }
  return corner;
}

G4double G4Para::GetCubicVolume()
{
  // Shearing keeps the volume of the box.
  if (fCubicVolume <= 0.) fCubicVolume = 8. * fDx * fDy * fDz;
  return fCubicVolume;
}

G4double G4Para::GetSurfaceArea()
{
  if (fSurfaceArea <= 0.) fSurfaceArea = G4SolidMesh::HexahedronArea(Corners());
  return fSurfaceArea;
}

void G4Para::BoundingLimits(G4ThreeVector& pMin, G4ThreeVector& pMax) const
{
  // Starting from inverted limits lets the first corner set both ends; corners suffice because the
  // solid is convex.
  pMin.set(kInfinity, kInfinity, kInfinity);
  pMax.set(-kInfinity, -kInfinity, -kInfinity);
  for (const G4ThreeVector& c : Corners()) {
    for (G4int k = 0; k < 3; ++k) {
      pMin[k] = std::min(pMin[k], c[k]);
      pMax[k] = std::max(pMax[k], c[k]);
    }
  }
}

G4String G4Para::GetEntityType() const
{
  return "G4Para";
}

void G4Para::ComputeDimensions(G4VPVParameterisation* p, const G4int n,
                                 const G4VPhysicalVolume* pRep)
{
  p->ComputeDimensions(*this, n, pRep);
}

G4Polyhedron* G4Para::CreatePolyhedron() const
{
  return G4SolidMesh::Hexahedron(Corners());
}

std::ostream& G4Para::StreamInfo(std::ostream& os) const
{
  StreamHeader(os) << " half-lengths x " << fDx << ", y " << fDy << ", z " << fDz << " mm\n"
                   << " alpha " << GetAlpha() / deg << " deg, theta " << GetTheta() / deg
                   << " deg, phi " << GetPhi() / deg << " deg\n"
                   << "-----------------------------------------------------------\n";
  return os;
}
