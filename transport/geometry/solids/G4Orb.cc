/*
 * Models a full ball about the origin, described by its radius alone. The constructor and
 * SetRadius share Set, which checks the radius, resets the caches and rebuilds the single
 * spherical face; volume and area are then computed on first request.
 */
#include "G4Orb.hh"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "G4PhysicalConstants.hh"
#include "G4SolidMesh.hh"
#include "G4VPVParameterisation.hh"
#include "Randomize.hh"

G4Orb::G4Orb(const G4String& name, G4double pRmax) : G4CSGSolid(name)
{
  Set(pRmax);
}

void G4Orb::Set(G4double rmax)
{
  if (!IsSize(rmax)) {
    std::ostringstream what;
    what << "radius " << rmax << " mm must be positive.";
    InvalidParameter("G4Orb::G4Orb()", what.str());
  }
  fRmax = rmax;
  ResetCaches();
  fFaces.Clear();
  fFaces.AddSphere(fRmax, true);
  fFaces.SetBoundingRadius(fRmax);
}

void G4Orb::SetRadius(G4double newRmax)
{
  Set(newRmax);
}

G4double G4Orb::GetCubicVolume()
{
  // A valid radius gives a positive volume, so a value <= 0 stands for "not yet computed".
  if (fCubicVolume <= 0.) fCubicVolume = 4. / 3. * pi * fRmax * fRmax * fRmax;
  return fCubicVolume;
}

G4double G4Orb::GetSurfaceArea()
{
  if (fSurfaceArea <= 0.) fSurfaceArea = 4. * pi * fRmax * fRmax;
  return fSurfaceArea;
}

void G4Orb::BoundingLimits(G4ThreeVector& pMin, G4ThreeVector& pMax) const
{
  pMin.set(-fRmax, -fRmax, -fRmax);
  pMax.set(fRmax, fRmax, fRmax);
}

G4String G4Orb::GetEntityType() const
{
  return "G4Orb";
}

void G4Orb::ComputeDimensions(G4VPVParameterisation* p, const G4int n,
                                 const G4VPhysicalVolume* pRep)
{
  p->ComputeDimensions(*this, n, pRep);
}

G4ThreeVector G4Orb::GetPointOnSurface() const
{
  // Equal steps in cos(theta) cover equal areas of a sphere, so the points are uniform: cos(theta)
  // > 0.5 takes a quarter of the draws and holds a quarter of the area. Drawing theta itself would
  // crowd the poles.
  const G4double cosTheta = 2. * G4UniformRand() - 1.;
  const G4double sinTheta = std::sqrt(std::max(0., 1. - cosTheta * cosTheta));
  const G4double phi = twopi * G4UniformRand();
  return fRmax * G4ThreeVector(sinTheta * std::cos(phi), sinTheta * std::sin(phi), cosTheta);
}

G4Polyhedron* G4Orb::CreatePolyhedron() const
{
  // Half a turn of polar angle gives 12 steps, swept in 24 azimuthal ones.
  return G4SolidMesh::Revolve(G4SolidMesh::SphereSection(0., fRmax, 0., pi), 0., twopi, true);
}

std::ostream& G4Orb::StreamInfo(std::ostream& os) const
{
  StreamHeader(os) << " radius " << fRmax << " mm\n"
                   << "-----------------------------------------------------------\n";
  return os;
}
