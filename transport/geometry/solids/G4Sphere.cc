/*
 * Describes a spherical shell section by two radii, an azimuth range and a polar range, and turns
 * them into the faces held in fFaces. The constructor and the setters all go through Set, which
 * checks the complete set of parameters, stores it, resets the cached volume and area and rebuilds
 * the faces. Volume, area, bounding box, mesh and printout are worked out from the stored
 * parameters rather than from fFaces, so a change to the meaning of a parameter has to be made on
 * both sides.
 */
#include "G4Sphere.hh"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "G4PhysicalConstants.hh"
#include "G4SolidMesh.hh"
#include "G4VPVParameterisation.hh"

G4Sphere::G4Sphere(const G4String& name, G4double pRmin, G4double pRmax, G4double pSPhi,
                   G4double pDPhi, G4double pSTheta, G4double pDTheta)
  : G4CSGSolid(name)
{
  Set(pRmin, pRmax, pSPhi, pDPhi, pSTheta, pDTheta);
}

void G4Sphere::Set(G4double rmin, G4double rmax, G4double sphi, G4double dphi,
                   G4double stheta, G4double dtheta)
{
  const char* origin = "G4Sphere::G4Sphere()";
  // The comparisons are negated so that a NaN, which fails any ordered comparison, is rejected as
  // well. The radii must differ by more than kCarTolerance.
  if (!(rmin >= 0.) || !IsSize(rmax) || !(rmin < rmax - kCarTolerance)) {
    std::ostringstream what;
    what << "radii " << rmin << " and " << rmax << " mm need 0 <= inner < outer.";
    InvalidParameter(origin, what.str());
  }
  if (!(stheta >= 0. && stheta <= pi) || !(dtheta > 0.)) {
    std::ostringstream what;
    what << "polar start " << stheta << " rad must lie in [0, pi] and the polar span "
         << dtheta << " rad must be positive.";
    InvalidParameter(origin, what.str());
  }
  // A polar span running past the south pole stops there.
  if (stheta + dtheta >= pi) dtheta = pi - stheta;
  // A start of pi passes the range check above, but the cut at the pole then leaves a span of 0,
  // which is rejected here.
  if (!(dtheta > kAngTolerance)) {
    std::ostringstream what;
    what << "polar start " << stheta << " rad leaves no polar span.";
    InvalidParameter(origin, what.str());
  }
  const G4bool full = G4CSGFaces::NormalisePhi(GetName(), origin, sphi, dphi);
  fRmin = rmin;
  fRmax = rmax;
  fSPhi = sphi;
  fDPhi = dphi;
  fSTheta = stheta;
  fDTheta = dtheta;
  fFullPhiSphere = full;
  ResetCaches();

  fFaces.Clear();
  fFaces.AddSphere(fRmax, true);
  if (fRmin > 0.) fFaces.AddSphere(fRmin, false);
  // A polar limit is a cone with its apex at the centre, or the plane z = 0
  // at a right angle. In a meridian plane the cone at theta is the line
  // rho |cos theta| - z sin theta sign(cos theta) = 0; the solid lies on its
  // inner side for an upper limit above the equator or a lower limit below it.
  auto addThetaFace = [&](G4double theta, G4bool lowerLimit) {
    const G4double c = std::cos(theta), s = std::sin(theta);
    // The cosine of a rounded pi/2 is tiny rather than exactly zero, hence a threshold. The normal
    // points out of the solid: a lower limit at the equator keeps z <= 0 and so takes +z.
    if (std::abs(c) < 1.e-12) {
      fFaces.AddPlane(G4ThreeVector(0., 0., lowerLimit ? 1. : -1.), 0.);
      return;
    }
    const G4double sign = c > 0. ? 1. : -1.;
    // An upper limit of 60 deg has c = 0.5 and s = 0.866, giving rho 0.5 - z 0.866, which is
    // negative on the +z axis, where the solid lies. A lower limit of 120 deg flips both signs and
    // gives rho 0.5 + z 0.866, negative on the -z axis.
    const G4bool solidInside = lowerLimit ? c < 0. : c > 0.;
    fFaces.AddCone(sign * c, sign * s, 0., solidInside);
  };
  // Both tests read the stored angles, so they must follow the assignments above. A limit at a
  // pole bounds nothing and gets no face.
  if (HasStartTheta()) addThetaFace(fSTheta, true);
  if (HasEndTheta()) addThetaFace(fSTheta + fDTheta, false);
  fFaces.SetPhiSection(fSPhi, fDPhi);
  fFaces.SetBoundingRadius(fRmax);
}

G4double G4Sphere::GetSinStartPhi() const { return std::sin(fSPhi); }
G4double G4Sphere::GetCosStartPhi() const { return std::cos(fSPhi); }
G4double G4Sphere::GetSinEndPhi() const { return std::sin(fSPhi + fDPhi); }
G4double G4Sphere::GetCosEndPhi() const { return std::cos(fSPhi + fDPhi); }
G4double G4Sphere::GetSinStartTheta() const { return std::sin(fSTheta); }
G4double G4Sphere::GetCosStartTheta() const { return std::cos(fSTheta); }
G4double G4Sphere::GetSinEndTheta() const { return std::sin(fSTheta + fDTheta); }
G4double G4Sphere::GetCosEndTheta() const { return std::cos(fSTheta + fDTheta); }

// Each setter revalidates the new value against the stored others, so the order of calls matters:
// going from radii 5 and 10 to 20 and 30, the outer radius must be set first, as 20 is not below
// 10.
void G4Sphere::SetInnerRadius(G4double newRmin) { Set(newRmin, fRmax, fSPhi, fDPhi, fSTheta, fDTheta); }
void G4Sphere::SetOuterRadius(G4double newRmax) { Set(fRmin, newRmax, fSPhi, fDPhi, fSTheta, fDTheta); }
void G4Sphere::SetStartPhiAngle(G4double newSPhi, G4bool)
{
  Set(fRmin, fRmax, newSPhi, fDPhi, fSTheta, fDTheta);
}
void G4Sphere::SetDeltaPhiAngle(G4double newDPhi) { Set(fRmin, fRmax, fSPhi, newDPhi, fSTheta, fDTheta); }
void G4Sphere::SetStartThetaAngle(G4double newSTheta)
{
  // The stored span may be shortened and does not grow back: a full range moved to start at pi/2
  // keeps a span of pi/2, even if the start then returns to 0.
  Set(fRmin, fRmax, fSPhi, fDPhi, newSTheta, fDTheta);
}
void G4Sphere::SetDeltaThetaAngle(G4double newDTheta)
{
  Set(fRmin, fRmax, fSPhi, fDPhi, fSTheta, newDTheta);
}

G4double G4Sphere::GetCubicVolume()
{
  if (fCubicVolume <= 0.) {
    // For a full ball this is 2 pi * 2 * R^3 / 3, the familiar 4/3 pi R^3.
    fCubicVolume = fDPhi * (std::cos(fSTheta) - std::cos(fSTheta + fDTheta)) *
                   (fRmax * fRmax * fRmax - fRmin * fRmin * fRmin) / 3.;
  }
  return fCubicVolume;
}

G4double G4Sphere::GetSurfaceArea()
{
  if (fSurfaceArea <= 0.) {
    const G4double r2 = fRmax * fRmax - fRmin * fRmin;
    const G4double eTheta = fSTheta + fDTheta;
    G4double area =
      fDPhi * (std::cos(fSTheta) - std::cos(eTheta)) * (fRmax * fRmax + fRmin * fRmin);
    // A polar cone's band between the two radii.
    if (HasStartTheta()) area += 0.5 * fDPhi * std::sin(fSTheta) * r2;
    if (HasEndTheta()) area += 0.5 * fDPhi * std::sin(eTheta) * r2;
    // Each of the two flat phi cuts has area dtheta r2 / 2, so together they add dtheta r2.
    if (!fFullPhiSphere) area += fDTheta * r2;
    fSurfaceArea = area;
  }
  return fSurfaceArea;
}

void G4Sphere::BoundingLimits(G4ThreeVector& pMin, G4ThreeVector& pMax) const
{
  const G4double eTheta = fSTheta + fDTheta;
  const G4double sinS = std::sin(fSTheta), sinE = std::sin(eTheta);
  const G4double cosS = std::cos(fSTheta), cosE = std::cos(eTheta);
  // The shell's reach from the axis, and along it.
  const G4double rhoMax = fRmax * ((fSTheta <= halfpi && eTheta >= halfpi) ? 1. : std::max(sinS, sinE));
  // The sine has no interior minimum between 0 and pi, so the smaller end value gives the least
  // distance from the axis.
  const G4double rhoMin = fRmin * std::min(sinS, sinE);
  // Below the equator the highest point is on the inner sphere: a start of 120 deg with radii 5
  // and 10 gives zmax = -2.5, not -5.
  const G4double zmax = cosS > 0. ? fRmax * cosS : fRmin * cosS;
  const G4double zmin = cosE < 0. ? fRmax * cosE : fRmin * cosE;
  G4double xmin, xmax, ymin, ymax;
  G4CSGFaces::SectorLimits(rhoMin, rhoMax, fSPhi, fDPhi, fFullPhiSphere, xmin, xmax, ymin, ymax);
  pMin.set(xmin, ymin, zmin);
  pMax.set(xmax, ymax, zmax);
}

G4String G4Sphere::GetEntityType() const
{
  return "G4Sphere";
}

void G4Sphere::ComputeDimensions(G4VPVParameterisation* p, const G4int n,
                                 const G4VPhysicalVolume* pRep)
{
  // Passing *this as a G4Sphere selects the overload for this type, which is why each solid
  // repeats this call. p must not be null.
  p->ComputeDimensions(*this, n, pRep);
}

G4Polyhedron* G4Sphere::CreatePolyhedron() const
{
  return G4SolidMesh::Revolve(G4SolidMesh::SphereSection(fRmin, fRmax, fSTheta, fDTheta), fSPhi,
                              fDPhi, fFullPhiSphere);
}

std::ostream& G4Sphere::StreamInfo(std::ostream& os) const
{
  StreamHeader(os) << " inner radius " << fRmin << " mm, outer radius " << fRmax << " mm\n"
                   << " start phi " << fSPhi / deg << " deg, delta phi " << fDPhi / deg
                   << " deg\n"
                   << " start theta " << fSTheta / deg << " deg, delta theta "
                   << fDTheta / deg << " deg\n"
                   << "-----------------------------------------------------------\n";
  return os;
}
