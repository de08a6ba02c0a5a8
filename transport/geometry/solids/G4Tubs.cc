/*
 * Describes a cylinder or cylindrical shell section by two radii, a half-length and an azimuth
 * range. The constructor and the setters all hand a complete set of parameters to Set, which
 * checks it, stores it, resets the cached volume and area and rebuilds the faces in fFaces. The
 * remaining methods read the stored parameters: closed formulas for volume and area, a sector for
 * the bounding box and a swept rectangle for the mesh.
 */
#include "G4Tubs.hh"

#include <cmath>
#include <sstream>

#include "G4PhysicalConstants.hh"
#include "G4SolidMesh.hh"
#include "G4VPVParameterisation.hh"

G4Tubs::G4Tubs(const G4String& name, G4double pRMin, G4double pRMax, G4double pDz,
               G4double pSPhi, G4double pDPhi)
  : G4CSGSolid(name)
{
  Set(pRMin, pRMax, pDz, pSPhi, pDPhi);
}

void G4Tubs::Set(G4double rmin, G4double rmax, G4double dz, G4double sphi, G4double dphi)
{
  // Errors raised through a setter are reported under this origin too, since they all end here.
  const char* origin = "G4Tubs::G4Tubs()";
  if (!IsSize(dz)) {
    std::ostringstream what;
    what << "half-length " << dz << " mm must be positive.";
    InvalidParameter(origin, what.str());
  }
  // A NaN fails each comparison and is therefore refused by the negated form. The wall must be
  // thicker than kCarTolerance.
  if (!(rmin >= 0.) || !IsSize(rmax) || !(rmin < rmax - kCarTolerance)) {
    std::ostringstream what;
    what << "radii " << rmin << " and " << rmax << " mm need 0 <= inner < outer.";
    InvalidParameter(origin, what.str());
  }
  const G4bool full = G4CSGFaces::NormalisePhi(GetName(), origin, sphi, dphi);
  fRMin = rmin;
  fRMax = rmax;
  fDz = dz;
  fSPhi = sphi;
  fDPhi = dphi;
  fPhiFullTube = full;
  ResetCaches();

  fFaces.Clear();
  fFaces.AddPlane(G4ThreeVector(0., 0., 1.), fDz);
  fFaces.AddPlane(G4ThreeVector(0., 0., -1.), fDz);
  fFaces.AddCylinder(fRMax, true);
  // A solid cylinder has no inner wall, so a zero inner radius adds no face.
  if (fRMin > 0.) fFaces.AddCylinder(fRMin, false);
  fFaces.SetPhiSection(fSPhi, fDPhi);
  // The outer rim of either end is the farthest from the origin, hence the hypotenuse of radius
  // and half-length.
  fFaces.SetBoundingRadius(std::hypot(fRMax, fDz));
}

G4double G4Tubs::GetSinStartPhi() const { return std::sin(fSPhi); }
G4double G4Tubs::GetCosStartPhi() const { return std::cos(fSPhi); }
G4double G4Tubs::GetSinEndPhi() const { return std::sin(fSPhi + fDPhi); }
G4double G4Tubs::GetCosEndPhi() const { return std::cos(fSPhi + fDPhi); }

// Every intermediate shape has to be valid: to grow both radii past the current outer one, set the
// outer radius first.
void G4Tubs::SetInnerRadius(G4double newRMin) { Set(newRMin, fRMax, fDz, fSPhi, fDPhi); }
void G4Tubs::SetOuterRadius(G4double newRMax) { Set(fRMin, newRMax, fDz, fSPhi, fDPhi); }
void G4Tubs::SetZHalfLength(G4double newDz) { Set(fRMin, fRMax, newDz, fSPhi, fDPhi); }
void G4Tubs::SetStartPhiAngle(G4double newSPhi, G4bool) { Set(fRMin, fRMax, fDz, newSPhi, fDPhi); }
void G4Tubs::SetDeltaPhiAngle(G4double newDPhi) { Set(fRMin, fRMax, fDz, fSPhi, newDPhi); }

G4double G4Tubs::GetCubicVolume()
{
  // The sector area is fDPhi / 2 times the difference of squares and the length is 2 fDz, so the
  // factors of two cancel.
  if (fCubicVolume <= 0.) fCubicVolume = fDPhi * fDz * (fRMax * fRMax - fRMin * fRMin);
  return fCubicVolume;
}

G4double G4Tubs::GetSurfaceArea()
{
  if (fSurfaceArea <= 0.) {
    // One product covers the curved walls and both ends. For a full cylinder of radius 10 and fDz
    // = 5 it is 2 pi * 10 * 20 = 400 pi: 200 pi for the wall and 100 pi for each end.
    fSurfaceArea = fDPhi * (fRMin + fRMax) * (2. * fDz + fRMax - fRMin);
    // The two flat phi cuts are rectangles of 2 fDz by the wall thickness each.
    if (!fPhiFullTube) fSurfaceArea += 4. * fDz * (fRMax - fRMin);
  }
  return fSurfaceArea;
}

void G4Tubs::BoundingLimits(G4ThreeVector& pMin, G4ThreeVector& pMax) const
{
  G4double xmin, xmax, ymin, ymax;
  G4CSGFaces::SectorLimits(fRMin, fRMax, fSPhi, fDPhi, fPhiFullTube, xmin, xmax, ymin, ymax);
  pMin.set(xmin, ymin, -fDz);
  pMax.set(xmax, ymax, fDz);
}

G4String G4Tubs::GetEntityType() const
{
  return "G4Tubs";
}

void G4Tubs::ComputeDimensions(G4VPVParameterisation* p, const G4int n,
                                 const G4VPhysicalVolume* pRep)
{
  p->ComputeDimensions(*this, n, pRep);
}

G4Polyhedron* G4Tubs::CreatePolyhedron() const
{
  G4SolidMesh::Profile profile;
  // The cross-section as (rho, z) pairs, running counter-clockwise. With no inner radius, points 0
  // and 3 lie on the axis.
  profile.points = {{fRMin, -fDz}, {fRMax, -fDz}, {fRMax, fDz}, {fRMin, fDz}};
  profile.loops = {{0, 1, 2, 3}};
  // Two triangles sharing the diagonal from 0 to 2 fill the rectangle.
  profile.cap = {{0, 1, 2}, {0, 2, 3}};
  return G4SolidMesh::Revolve(profile, fSPhi, fDPhi, fPhiFullTube);
}

std::ostream& G4Tubs::StreamInfo(std::ostream& os) const
{
  StreamHeader(os) << " inner radius " << fRMin << " mm, outer radius " << fRMax
                   << " mm, half-length in z " << fDz << " mm\n"
                   << " start phi " << fSPhi / deg << " deg, delta phi " << fDPhi / deg
                   << " deg\n"
                   << "-----------------------------------------------------------\n";
  return os;
}
