/*
 * Turns the dimensions of a conical shell section into bounding faces, and computes its volume,
 * area, extent, mesh and description. Construction and every setter go through Set, which checks
 * the values, stores them, clears the cached volume and area, and rebuilds the face list that the
 * inherited point and ray queries read. Volume and area are computed on first request and kept
 * until the next Set.
 */
#include "G4Cons.hh"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "G4PhysicalConstants.hh"
#include "G4SolidMesh.hh"
#include "G4VPVParameterisation.hh"

G4Cons::G4Cons(const G4String& name, G4double pRmin1, G4double pRmax1, G4double pRmin2,
               G4double pRmax2, G4double pDz, G4double pSPhi, G4double pDPhi)
  : G4CSGSolid(name)
{
  Set(pRmin1, pRmax1, pRmin2, pRmax2, pDz, pSPhi, pDPhi);
}

void G4Cons::Set(G4double rmin1, G4double rmax1, G4double rmin2, G4double rmax2, G4double dz,
                 G4double sphi, G4double dphi)
{
  const char* origin = "G4Cons::G4Cons()";
  if (!IsSize(dz)) {
    std::ostringstream what;
    what << "half-length " << dz << " mm must be positive.";
    InvalidParameter(origin, what.str());
  }
  // The inner radius may be zero at either end, but the wall must be thicker than the tolerance at
  // both; a NaN radius fails these comparisons.
  auto validRadii = [](G4double rmin, G4double rmax) {
    return rmin >= 0. && IsSize(rmax) && rmin < rmax - kCarTolerance;
  };
  if (!validRadii(rmin1, rmax1) || !validRadii(rmin2, rmax2)) {
    std::ostringstream what;
    what << "radii " << rmin1 << ", " << rmax1 << " at -z and " << rmin2 << ", " << rmax2
         << " mm at +z need 0 <= inner < outer at both ends.";
    InvalidParameter(origin, what.str());
  }
  // Rewrites sphi and dphi in place, so this must come before they are stored: a start of 3pi/2
  // with a span of pi runs past 2pi and becomes -pi/2.
  const G4bool full = G4CSGFaces::NormalisePhi(GetName(), origin, sphi, dphi);
  fRmin1 = rmin1;
  fRmax1 = rmax1;
  fRmin2 = rmin2;
  fRmax2 = rmax2;
  fDz = dz;
  fSPhi = sphi;
  fDPhi = dphi;
  fPhiFullCone = full;
  ResetCaches();

  // Each wall is the line rho = r1 + (r2 - r1) (z + dz) / 2dz in a meridian
  // plane, scaled to unit normal.
  auto addWall = [&](G4double r1, G4double r2, G4bool solidInside) {
    // Uses fDz, so the fields must be assigned before a wall is added. For r1 = 10, r2 = 20, dz =
    // 5 the slope is 1, c is about 0.707 and k = 15c; at z = -5, rho = 10 both sides give 15c.
    const G4double slope = (r2 - r1) / (2. * fDz);
    const G4double c = 1. / std::sqrt(1. + slope * slope);
    fFaces.AddCone(c, slope * c, 0.5 * (r1 + r2) * c, solidInside);
  };
  // Set runs again on the same object with each setter, so without this the old faces would stay
  // and still bound the solid.
  fFaces.Clear();
  fFaces.AddPlane(G4ThreeVector(0., 0., 1.), fDz);
  fFaces.AddPlane(G4ThreeVector(0., 0., -1.), fDz);
  addWall(fRmax1, fRmax2, true);
  // An inner radius of zero at one end only still needs a wall, a cone with its apex on that end
  // plane; with both zero the solid reaches the axis and has none.
  if (fRmin1 > 0. || fRmin2 > 0.) addWall(fRmin1, fRmin2, false);
  fFaces.SetPhiSection(fSPhi, fDPhi);
  // The farthest points are on the rim of the wider end: radius 3 with half-length 4 gives 5.
  fFaces.SetBoundingRadius(std::hypot(std::max(fRmax1, fRmax2), fDz));
}

G4double G4Cons::GetSinStartPhi() const { return std::sin(fSPhi); }
G4double G4Cons::GetCosStartPhi() const { return std::cos(fSPhi); }
G4double G4Cons::GetSinEndPhi() const { return std::sin(fSPhi + fDPhi); }
G4double G4Cons::GetCosEndPhi() const { return std::cos(fSPhi + fDPhi); }

// Each setter revalidates the whole shape, so order matters when two radii change: going from 10,
// 20 to 30, 40 needs the outer one first.
void G4Cons::SetInnerRadiusMinusZ(G4double rmin1)
{
  Set(rmin1, fRmax1, fRmin2, fRmax2, fDz, fSPhi, fDPhi);
}
void G4Cons::SetOuterRadiusMinusZ(G4double rmax1)
{
  Set(fRmin1, rmax1, fRmin2, fRmax2, fDz, fSPhi, fDPhi);
}
void G4Cons::SetInnerRadiusPlusZ(G4double rmin2)
{
  Set(fRmin1, fRmax1, rmin2, fRmax2, fDz, fSPhi, fDPhi);
}
void G4Cons::SetOuterRadiusPlusZ(G4double rmax2)
{
  Set(fRmin1, fRmax1, fRmin2, rmax2, fDz, fSPhi, fDPhi);
}
void G4Cons::SetZHalfLength(G4double newDz) { Set(fRmin1, fRmax1, fRmin2, fRmax2, newDz, fSPhi, fDPhi); }
// On a full turn the new start has no effect, since normalising puts it back to 0.
void G4Cons::SetStartPhiAngle(G4double newSPhi, G4bool)
{
  Set(fRmin1, fRmax1, fRmin2, fRmax2, fDz, newSPhi, fDPhi);
}
void G4Cons::SetDeltaPhiAngle(G4double newDPhi)
{
  Set(fRmin1, fRmax1, fRmin2, fRmax2, fDz, fSPhi, newDPhi);
}

G4double G4Cons::GetCubicVolume()
{
  // Zero marks a value not yet computed.
  if (fCubicVolume <= 0.) {
    // Frustum volumes: (h / 3) (r1^2 + r1 r2 + r2^2) per unit of azimuth.
    const G4double outer = fRmax1 * fRmax1 + fRmax1 * fRmax2 + fRmax2 * fRmax2;
    const G4double inner = fRmin1 * fRmin1 + fRmin1 * fRmin2 + fRmin2 * fRmin2;
    // fDz is half the height, so a full turn gives the usual pi / 3 times the height.
    fCubicVolume = fDPhi * fDz * (outer - inner) / 3.;
  }
  return fCubicVolume;
}

G4double G4Cons::GetSurfaceArea()
{
  if (fSurfaceArea <= 0.) {
    const G4double h = 2. * fDz;
    const G4double outer = 0.5 * fDPhi * (fRmax1 + fRmax2) * std::hypot(fRmax2 - fRmax1, h);
    const G4double inner = 0.5 * fDPhi * (fRmin1 + fRmin2) * std::hypot(fRmin2 - fRmin1, h);
    const G4double ends =
      0.5 * fDPhi * (fRmax1 * fRmax1 - fRmin1 * fRmin1 + fRmax2 * fRmax2 - fRmin2 * fRmin2);
    fSurfaceArea = outer + inner + ends;
    // Two trapezoidal azimuthal faces, each fDz times the sum of the wall thicknesses at the two
    // ends.
    if (!fPhiFullCone) fSurfaceArea += 2. * fDz * (fRmax1 - fRmin1 + fRmax2 - fRmin2);
  }
  return fSurfaceArea;
}

void G4Cons::BoundingLimits(G4ThreeVector& pMin, G4ThreeVector& pMax) const
{
  G4double xmin, xmax, ymin, ymax;
  // Between the ends the radii vary linearly, so seen along z the solid covers every radius from
  // the smaller inner to the larger outer one.
  G4CSGFaces::SectorLimits(std::min(fRmin1, fRmin2), std::max(fRmax1, fRmax2), fSPhi, fDPhi,
                           fPhiFullCone, xmin, xmax, ymin, ymax);
  pMin.set(xmin, ymin, -fDz);
  pMax.set(xmax, ymax, fDz);
}

G4String G4Cons::GetEntityType() const
{
  return "G4Cons";
}

void G4Cons::ComputeDimensions(G4VPVParameterisation* p, const G4int n,
                                 const G4VPhysicalVolume* pRep)
{
  // Passing *this as a G4Cons selects the overload for this shape.
  p->ComputeDimensions(*this, n, pRep);
}

G4Polyhedron* G4Cons::CreatePolyhedron() const
{
  G4SolidMesh::Profile profile;
  // Corners as (rho, z), counterclockwise from the inner edge at -fDz; the loop and the two cap
  // triangles index into this list in the same direction.
  profile.points = {{fRmin1, -fDz}, {fRmax1, -fDz}, {fRmax2, fDz}, {fRmin2, fDz}};
  profile.loops = {{0, 1, 2, 3}};
  profile.cap = {{0, 1, 2}, {0, 2, 3}};
  return G4SolidMesh::Revolve(profile, fSPhi, fDPhi, fPhiFullCone);
}

std::ostream& G4Cons::StreamInfo(std::ostream& os) const
{
  StreamHeader(os) << " radii at -z: inner " << fRmin1 << " mm, outer " << fRmax1 << " mm\n"
                   << " radii at +z: inner " << fRmin2 << " mm, outer " << fRmax2 << " mm\n"
                   << " half-length in z " << fDz << " mm, start phi " << fSPhi / deg
                   << " deg, delta phi " << fDPhi / deg << " deg\n"
                   << "-----------------------------------------------------------\n";
  return os;
}
