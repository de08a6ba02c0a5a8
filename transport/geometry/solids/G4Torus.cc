/*
 * Describes a torus section by the radii of its tube, the swept radius and an azimuth range.
 * SetAllParameters is the single way in: it checks the values, stores them, resets the cached
 * volume and area and rebuilds the faces in fFaces. The closed formulas for volume and area and
 * the bounding box read the stored values directly, while the mesh is made by sweeping a polygonal
 * cross-section about z.
 */
#include "G4Torus.hh"

#include <cmath>
#include <sstream>

#include "G4PhysicalConstants.hh"
#include "G4SolidMesh.hh"
#include "G4VPVParameterisation.hh"

G4Torus::G4Torus(const G4String& name, G4double pRmin, G4double pRmax, G4double pRtor,
                 G4double pSPhi, G4double pDPhi)
  : G4CSGSolid(name)
{
  SetAllParameters(pRmin, pRmax, pRtor, pSPhi, pDPhi);
}

void G4Torus::SetAllParameters(G4double pRmin, G4double pRmax, G4double pRtor, G4double pSPhi,
                               G4double pDPhi)
{
  const char* origin = "G4Torus::SetAllParameters()";
  // Written as negated comparisons so that NaN radii are refused too; a plain rmin < 0 test would
  // let a NaN through.
  if (!(pRmin >= 0.) || !IsSize(pRmax) || !(pRmin < pRmax - kCarTolerance)) {
    std::ostringstream what;
    what << "tube radii " << pRmin << " and " << pRmax << " mm need 0 <= inner < outer.";
    InvalidParameter(origin, what.str());
  }
  // The tube may not reach the axis: the surface would cross itself.
  if (!std::isfinite(pRtor) || !(pRmax < pRtor - kCarTolerance)) {
    std::ostringstream what;
    what << "swept radius " << pRtor << " mm must exceed the tube's outer radius " << pRmax
         << " mm.";
    InvalidParameter(origin, what.str());
  }
  // The phi range passes through NormalisePhi before anything is stored, so the fields, the faces
  // and the full-turn flag all describe the same range.
  const G4bool full = G4CSGFaces::NormalisePhi(GetName(), origin, pSPhi, pDPhi);
  fRmin = pRmin;
  fRmax = pRmax;
  fRtor = pRtor;
  fSPhi = pSPhi;
  fDPhi = pDPhi;
  fFullPhi = full;
  ResetCaches();

  fFaces.Clear();
  fFaces.AddTorus(fRtor, fRmax, true);
  // A full tube has no inner surface, so a zero inner radius adds no second torus.
  if (fRmin > 0.) fFaces.AddTorus(fRtor, fRmin, false);
  fFaces.SetPhiSection(fSPhi, fDPhi);
  // The farthest points from the origin lie on the outer equator, at swept radius plus tube
  // radius.
  fFaces.SetBoundingRadius(fRtor + fRmax);
}

G4double G4Torus::GetSinStartPhi() const { return std::sin(fSPhi); }
G4double G4Torus::GetCosStartPhi() const { return std::cos(fSPhi); }
G4double G4Torus::GetSinEndPhi() const { return std::sin(fSPhi + fDPhi); }
G4double G4Torus::GetCosEndPhi() const { return std::cos(fSPhi + fDPhi); }

G4double G4Torus::GetCubicVolume()
{
  // Pappus: the tube's cross-section times the path of its centre.
  if (fCubicVolume <= 0.) fCubicVolume = fDPhi * fRtor * pi * (fRmax * fRmax - fRmin * fRmin);
  return fCubicVolume;
}

G4double G4Torus::GetSurfaceArea()
{
  if (fSurfaceArea <= 0.) {
    fSurfaceArea = fDPhi * fRtor * twopi * (fRmax + fRmin);
    // A partial turn exposes two flat rings, each of area pi (Rmax^2 - Rmin^2).
    if (!fFullPhi) fSurfaceArea += twopi * (fRmax * fRmax - fRmin * fRmin);
  }
  return fSurfaceArea;
}

void G4Torus::BoundingLimits(G4ThreeVector& pMin, G4ThreeVector& pMax) const
{
  G4double xmin, xmax, ymin, ymax;
  G4CSGFaces::SectorLimits(fRtor - fRmax, fRtor + fRmax, fSPhi, fDPhi, fFullPhi, xmin, xmax,
                           ymin, ymax);
  pMin.set(xmin, ymin, -fRmax);
  pMax.set(xmax, ymax, fRmax);
}

G4String G4Torus::GetEntityType() const
{
  return "G4Torus";
}

void G4Torus::ComputeDimensions(G4VPVParameterisation* p, const G4int n,
                                 const G4VPhysicalVolume* pRep)
{
  // The static type of *this picks the G4Torus overload, so the base class could not make this
  // call for it. p must not be null.
  p->ComputeDimensions(*this, n, pRep);
}

G4Polyhedron* G4Torus::CreatePolyhedron() const
{
  const G4int n = G4SolidMesh::Segments(twopi);
  G4SolidMesh::Profile profile;
  // Points 0 to n-1 lie on the outer circle and n to 2n-1 on the inner one, and the index
  // arithmetic below relies on that order. With no inner radius only the first n are made.
  for (G4double r : {fRmax, fRmin}) {
    if (r <= 0.) break;
    for (G4int k = 0; k < n; ++k) {
      const G4double psi = twopi * k / n;
      profile.points.push_back(G4TwoVector(fRtor + r * std::cos(psi), r * std::sin(psi)));
    }
  }
  // The outer circle runs counter-clockwise round the material, the inner
  // one clockwise.
  std::vector<G4int> outer(n), inner;
  for (G4int k = 0; k < n; ++k) outer[k] = k;
  profile.loops.push_back(outer);
  if (fRmin > 0.) {
    // With n = 4 the inner loop is 7, 6, 5, 4, the reverse of the order in which its points were
    // stored.
    for (G4int k = n - 1; k >= 0; --k) inner.push_back(n + k);
    profile.loops.push_back(inner);
    for (G4int k = 0; k < n; ++k) {
      // The modulo closes the ring: with n = 4, the last step k = 3 has k1 = 0 and yields the
      // triangles 3, 0, 4 and 3, 4, 7.
      const G4int k1 = (k + 1) % n;
      profile.cap.push_back({k, k1, n + k1});
      profile.cap.push_back({k, n + k1, n + k});
    }
  } else {
    // The tube's centre becomes point n, the shared tip of a fan of cap triangles. It belongs to
    // no loop, since it is not on the surface's outline.
    profile.points.push_back(G4TwoVector(fRtor, 0.));
    for (G4int k = 0; k < n; ++k) profile.cap.push_back({k, (k + 1) % n, n});
  }
  return G4SolidMesh::Revolve(profile, fSPhi, fDPhi, fFullPhi);
}

std::ostream& G4Torus::StreamInfo(std::ostream& os) const
{
  StreamHeader(os) << " tube radii " << fRmin << " and " << fRmax << " mm, swept radius "
                   << fRtor << " mm\n"
                   << " start phi " << fSPhi / deg << " deg, delta phi " << fDPhi / deg
                   << " deg\n"
                   << "-----------------------------------------------------------\n";
  return os;
}
