/*
 * Models a tube section whose two ends are cut by slanted planes, and derives its volume, area,
 * limits and drawing mesh. The constructor and the setters go through Set, which checks the
 * values, stores them with the planes' slopes, resets the caches and rebuilds the face list
 * fFaces. The slopes make each cut a height linear in x and y, on which the integrals, limits and
 * mesh rest. MaxOverSection finds the extremes of such a function, both for the crossing test and
 * for the z limits. Volume and area are worked out on request and then kept.
 */
#include "G4CutTubs.hh"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "G4PhysicalConstants.hh"
#include "G4SolidMesh.hh"
#include "G4VPVParameterisation.hh"
#include "globals.hh"

G4CutTubs::G4CutTubs(const G4String& name, G4double pRMin, G4double pRMax, G4double pDz,
                     G4double pSPhi, G4double pDPhi, G4ThreeVector pLowNorm,
                     G4ThreeVector pHighNorm)
  : G4CSGSolid(name)
{
  Set(pRMin, pRMax, pDz, pSPhi, pDPhi, pLowNorm, pHighNorm);
}

G4double G4CutTubs::MaxOverSection(G4double ax, G4double ay) const
{
  // A linear function peaks on the section's rim: at a corner, or on the
  // outer arc where it points along (ax, ay).
  G4double best = -kInfinity;
  for (G4double r : {fRMin, fRMax}) {
    for (G4double phi : {fSPhi, fSPhi + fDPhi})
      best = std::max(best, r * (ax * std::cos(phi) + ay * std::sin(phi)));
  }
  // Along an arc the function is r * len * cos(phi - direction), so it reaches fRMax * len only if
  // that direction lies within the section. A zero gradient gives 0 everywhere, which the corners
  // have already supplied.
  const G4double len = std::hypot(ax, ay);
  if (len > 0.) {
    G4double phi = std::atan2(ay, ax) - fSPhi;
    // Brings the angle from the section's start into [0, 2 pi): a direction of -90 deg with start
    // 0 becomes -90 - 360 * floor(-0.25) = 270 deg, which is outside a 180 deg section.
    phi -= twopi * std::floor(phi / twopi);
    if (fPhiFullCutTube || phi <= fDPhi) best = std::max(best, fRMax * len);
  }
  return best;
}

void G4CutTubs::Set(G4double rmin, G4double rmax, G4double dz, G4double sphi, G4double dphi,
                    G4ThreeVector low, G4ThreeVector high)
{
  const char* origin = "G4CutTubs::G4CutTubs()";
  if (!IsSize(dz)) {
    std::ostringstream what;
    what << "half-length " << dz << " mm must be positive.";
    InvalidParameter(origin, what.str());
  }
  // The negated comparisons make a NaN radius fail as well; the tolerance keeps the wall from
  // being thinner than a surface.
  if (!(rmin >= 0.) || !IsSize(rmax) || !(rmin < rmax - kCarTolerance)) {
    std::ostringstream what;
    what << "radii " << rmin << " and " << rmax << " mm need 0 <= inner < outer.";
    InvalidParameter(origin, what.str());
  }
  const G4bool full = G4CSGFaces::NormalisePhi(GetName(), origin, sphi, dphi);
  // A null normal means the plain end; others only need a direction.
  if (low.mag2() == 0.) low.set(0., 0., -1.);
  if (high.mag2() == 0.) high.set(0., 0., 1.);
  if (!std::isfinite(low.mag2()) || !std::isfinite(high.mag2())) {
    InvalidParameter(origin, "the cut-plane normals must be finite.");
  }
  low = low.unit();
  high = high.unit();
  // Strict signs also keep the divisors of the slopes below away from zero.
  if (!(low.z() < 0.) || !(high.z() > 0.)) {
    std::ostringstream what;
    what << "the cut-plane normals " << low << " (low) and " << high
         << " (high) must point out of the tube, to -z and +z.";
    InvalidParameter(origin, what.str());
  }

  // MaxOverSection reads the members, so the new section must be stored before the crossing test.
  // These copies let a failed test put the former section back before it is reported; the normals
  // and slopes stay in locals until the test has passed.
  const G4double rminOld = fRMin, rmaxOld = fRMax, dzOld = fDz, sphiOld = fSPhi,
                 dphiOld = fDPhi;
  const G4bool fullOld = fPhiFullCutTube;
  fRMin = rmin;
  fRMax = rmax;
  fDz = dz;
  fSPhi = sphi;
  fDPhi = dphi;
  fPhiFullCutTube = full;
  // Slopes of the cut planes: n.(x, y, z -+ dz) = 0 solved for z.
  const G4double lowGx = -low.x() / low.z(), lowGy = -low.y() / low.z();
  const G4double highGx = -high.x() / high.z(), highGy = -high.y() / high.z();
  // The height between the planes is 2 dz + (gHigh - gLow).(x, y); it must stay
  // positive over the whole section, or the planes would meet inside the tube.
  const G4double minHeight = 2. * fDz - MaxOverSection(lowGx - highGx, lowGy - highGy);
  // With dz 10, rmax 5, a flat low end and a high normal along (1, 0, 1), highGx is -1 and the
  // least height is 20 - 5 = 15. With dz 2 it would be 4 - 5 = -1, and the shape is refused.
  if (!(minHeight > kCarTolerance)) {
    fRMin = rminOld;
    fRMax = rmaxOld;
    fDz = dzOld;
    fSPhi = sphiOld;
    fDPhi = dphiOld;
    fPhiFullCutTube = fullOld;
    std::ostringstream what;
    what << "the cut planes with normals " << low << " and " << high
         << " cross inside the tube (least height " << minHeight << " mm).";
    InvalidParameter(origin, what.str());
  }
  fLowNorm = low;
  fHighNorm = high;
  fLowGx = lowGx;
  fLowGy = lowGy;
  fHighGx = highGx;
  fHighGy = highGy;
  ResetCaches();

  fFaces.Clear();
  // A plane's distance from the origin is its unit normal times a point on it, here (0, 0, +-dz).
  // Both distances are positive, since the low normal has negative z.
  fFaces.AddPlane(fHighNorm, fDz * fHighNorm.z());
  fFaces.AddPlane(fLowNorm, -fDz * fLowNorm.z());
  fFaces.AddCylinder(fRMax, true);
  if (fRMin > 0.) fFaces.AddCylinder(fRMin, false);
  fFaces.SetPhiSection(fSPhi, fDPhi);
  // The lowest z is a minimum, taken as minus the maximum of the negated slope. The radius pairs
  // fRMax with the larger |z|, so it may exceed the farthest point but never falls short of it.
  const G4double zTop = fDz + MaxOverSection(fHighGx, fHighGy);
  const G4double zBottom = -fDz - MaxOverSection(-fLowGx, -fLowGy);
  fFaces.SetBoundingRadius(std::hypot(fRMax, std::max(std::abs(zTop), std::abs(zBottom))));
}

G4double G4CutTubs::GetSinStartPhi() const { return std::sin(fSPhi); }
G4double G4CutTubs::GetCosStartPhi() const { return std::cos(fSPhi); }
G4double G4CutTubs::GetSinEndPhi() const { return std::sin(fSPhi + fDPhi); }
G4double G4CutTubs::GetCosEndPhi() const { return std::cos(fSPhi + fDPhi); }

// Each setter runs the full check against the other current values, so the order of calls matters:
// going from radii 10 and 20 to 30 and 40, the outer one has to be set first.
void G4CutTubs::SetInnerRadius(G4double newRMin)
{
  Set(newRMin, fRMax, fDz, fSPhi, fDPhi, fLowNorm, fHighNorm);
}
void G4CutTubs::SetOuterRadius(G4double newRMax)
{
  Set(fRMin, newRMax, fDz, fSPhi, fDPhi, fLowNorm, fHighNorm);
}
void G4CutTubs::SetZHalfLength(G4double newDz)
{
  Set(fRMin, fRMax, newDz, fSPhi, fDPhi, fLowNorm, fHighNorm);
}
// No sines or cosines are stored, so the flag has no effect here.
void G4CutTubs::SetStartPhiAngle(G4double newSPhi, G4bool)
{
  Set(fRMin, fRMax, fDz, newSPhi, fDPhi, fLowNorm, fHighNorm);
}
void G4CutTubs::SetDeltaPhiAngle(G4double newDPhi)
{
  Set(fRMin, fRMax, fDz, fSPhi, newDPhi, fLowNorm, fHighNorm);
}

G4double G4CutTubs::GetCubicVolume()
{
  // Set accepts only shapes of positive height and section, so a valid volume is above zero and a
  // value <= 0 can mean "not yet computed".
  if (fCubicVolume <= 0.) {
    // The height 2 dz + a.(x, y) integrated over the annulus sector: its
    // linear part needs the sector's first moments.
    const G4double ax = fHighGx - fLowGx, ay = fHighGy - fLowGy;
    const G4double ePhi = fSPhi + fDPhi;
    const G4double r3 = (fRMax * fRMax * fRMax - fRMin * fRMin * fRMin) / 3.;
    // Over a full turn the moments cancel, so slanting the ends leaves the volume at 2 dz times
    // the area; the explicit 0 avoids rounding residue.
    const G4double momentX = fPhiFullCutTube ? 0. : r3 * (std::sin(ePhi) - std::sin(fSPhi));
    const G4double momentY = fPhiFullCutTube ? 0. : r3 * (std::cos(fSPhi) - std::cos(ePhi));
    const G4double area = 0.5 * fDPhi * (fRMax * fRMax - fRMin * fRMin);
    fCubicVolume = 2. * fDz * area + ax * momentX + ay * momentY;
  }
  return fCubicVolume;
}

G4double G4CutTubs::GetSurfaceArea()
{
  if (fSurfaceArea <= 0.) {
    const G4double ax = fHighGx - fLowGx, ay = fHighGy - fLowGy;
    const G4double ePhi = fSPhi + fDPhi;
    const G4double dsin = fPhiFullCutTube ? 0. : std::sin(ePhi) - std::sin(fSPhi);
    const G4double dcos = fPhiFullCutTube ? 0. : std::cos(fSPhi) - std::cos(ePhi);
    // A wall of radius r: its height integrated along the arc.
    auto wall = [&](G4double r) { return r * (2. * fDz * fDPhi + r * (ax * dsin + ay * dcos)); };
    // The inner wall adds nothing when fRMin is 0, as its radius is a factor.
    G4double area = wall(fRMax) + wall(fRMin);
    // Each cut face is the cross-section seen at the plane's slant.
    const G4double section = 0.5 * fDPhi * (fRMax * fRMax - fRMin * fRMin);
    area += section / std::abs(fLowNorm.z()) + section / std::abs(fHighNorm.z());
    if (!fPhiFullCutTube) {
      for (G4double phi : {fSPhi, ePhi}) {
        // A flat phi side: the height 2 dz + r a.(cos phi, sin phi) integrated over r from fRMin
        // to fRMax.
        area += 2. * fDz * (fRMax - fRMin) +
                0.5 * (ax * std::cos(phi) + ay * std::sin(phi)) * (fRMax * fRMax - fRMin * fRMin);
      }
    }
    fSurfaceArea = area;
  }
  return fSurfaceArea;
}

void G4CutTubs::BoundingLimits(G4ThreeVector& pMin, G4ThreeVector& pMax) const
{
  G4double xmin, xmax, ymin, ymax;
  G4CSGFaces::SectorLimits(fRMin, fRMax, fSPhi, fDPhi, fPhiFullCutTube, xmin, xmax, ymin, ymax);
  pMin.set(xmin, ymin, -fDz - MaxOverSection(-fLowGx, -fLowGy));
  pMax.set(xmax, ymax, fDz + MaxOverSection(fHighGx, fHighGy));
}

G4String G4CutTubs::GetEntityType() const
{
  return "G4CutTubs";
}

void G4CutTubs::ComputeDimensions(G4VPVParameterisation* p, const G4int n,
                                 const G4VPhysicalVolume* pRep)
{
  p->ComputeDimensions(*this, n, pRep);
}

G4Polyhedron* G4CutTubs::CreatePolyhedron() const
{
  G4SolidMesh::Profile profile;
  // Counter-clockwise in (r, z), as Revolve expects. The z values here are replaced by the height
  // map below; with fRMin 0, points 0 and 3 fall on the axis and the edge between them sweeps no
  // band.
  profile.points = {{fRMin, -fDz}, {fRMax, -fDz}, {fRMax, fDz}, {fRMin, fDz}};
  profile.loops = {{0, 1, 2, 3}};
  profile.cap = {{0, 1, 2}, {0, 2, 3}};
  // The first two profile points lie on the low cut, the others on the high one.
  auto height = [this](G4int k, G4double x, G4double y, G4double) {
    return k < 2 ? LowZ(x, y) : HighZ(x, y);
  };
  return G4SolidMesh::Revolve(profile, fSPhi, fDPhi, fPhiFullCutTube, height);
}

std::ostream& G4CutTubs::StreamInfo(std::ostream& os) const
{
  StreamHeader(os) << " inner radius " << fRMin << " mm, outer radius " << fRMax
                   << " mm, half-length in z " << fDz << " mm\n"
                   << " start phi " << fSPhi / deg << " deg, delta phi " << fDPhi / deg
                   << " deg\n"
                   << " low cut normal " << fLowNorm << ", high cut normal " << fHighNorm << "\n"
                   << "-----------------------------------------------------------\n";
  return os;
}
