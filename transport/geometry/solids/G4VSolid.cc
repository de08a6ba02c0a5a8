/*
 * Gives every solid its registration, its name and default answers for whatever a subclass does
 * not compute itself. Volume and area fall back on Monte Carlo estimates built from the subclass's
 * Inside, distance and BoundingLimits methods, and are cached in the base. A random surface point
 * and the drawing extent come from the same virtual methods. Printing goes through StreamInfo, so
 * the stream operator shows the concrete solid.
 */
#include "G4VSolid.hh"

#include <algorithm>
#include <cmath>
#include <random>

#include "G4Exception.hh"
#include "G4PhysicalConstants.hh"
#include "G4SolidStore.hh"
#include "Randomize.hh"
#include "globals.hh"

G4VSolid::G4VSolid(const G4String& name) : fName(name)
{
  // The derived part does not exist yet at this point, so nothing may call the solid's virtual
  // shape methods during registration.
  G4SolidStore::Register(this);
}

G4VSolid::~G4VSolid()
{
  G4SolidStore::DeRegister(this);
}

void G4VSolid::SetName(const G4String& name)
{
  // Only the name held here changes; G4SolidStore is not notified.
  fName = name;
}

G4double G4VSolid::GetCubicVolume()
{
  // A positive value counts as already computed, so a million points are sampled once and not at
  // each call. A subclass that changes its shape must set the cache back to 0.
  if (fCubicVolume <= 0.) fCubicVolume = EstimateCubicVolume(1000000, 0.001);
  return fCubicVolume;
}

G4double G4VSolid::GetSurfaceArea()
{
  if (fSurfaceArea <= 0.) fSurfaceArea = EstimateSurfaceArea(1000000, 0.001);
  return fSurfaceArea;
}

G4double G4VSolid::EstimateCubicVolume(G4int nStat, G4double epsilon) const
{
  G4ThreeVector lo, hi;
  BoundingLimits(lo, hi);
  // A little room around the box, so that faces lying on it are sampled
  // from both sides.
  const G4ThreeVector pad = epsilon * (hi - lo);
  lo -= pad;
  hi += pad;
  std::mt19937_64 engine(20240611);
  std::uniform_real_distribution<G4double> flat(0., 1.);
  G4double inside = 0.;
  // At least one point is drawn, which keeps the division by n below valid.
  const G4int n = std::max(nStat, 1);
  for (G4int i = 0; i < n; ++i) {
    const G4ThreeVector p(lo.x() + (hi.x() - lo.x()) * flat(engine),
                          lo.y() + (hi.y() - lo.y()) * flat(engine),
                          lo.z() + (hi.z() - lo.z()) * flat(engine));
    const EInside where = Inside(p);
    if (where == kInside) inside += 1.;
    else if (where == kSurface) inside += 0.5;
  }
  const G4ThreeVector d = hi - lo;
  // The volume is the box times the share of points inside: 250000 out of 1000000 in a box of 8
  // mm^3 gives 2 mm^3.
  return d.x() * d.y() * d.z() * inside / n;
}

G4double G4VSolid::EstimateSurfaceArea(G4int nStat, G4double ell) const
{
  G4ThreeVector lo, hi;
  BoundingLimits(lo, hi);
  const G4ThreeVector size = hi - lo;
  const G4double minSize = std::min({size.x(), size.y(), size.z()});
  // A shell of half-width ell (relative to the smallest side when not given)
  // around the surface: its volume over its width is the area.
  const G4double shell = ell > 0. ? ell * std::max(minSize, kCarTolerance) : 0.001 * minSize;
  // The box grows by the half-width so that the outer half of the shell fits inside it.
  const G4ThreeVector pad(shell, shell, shell);
  lo -= pad;
  hi += pad;
  std::mt19937_64 engine(20240612);
  std::uniform_real_distribution<G4double> flat(0., 1.);
  G4int near = 0;
  const G4int n = std::max(nStat, 1);
  for (G4int i = 0; i < n; ++i) {
    const G4ThreeVector p(lo.x() + (hi.x() - lo.x()) * flat(engine),
                          lo.y() + (hi.y() - lo.y()) * flat(engine),
                          lo.z() + (hi.z() - lo.z()) * flat(engine));
    const EInside where = Inside(p);
    // Stays 0 for a point on the surface, which therefore counts as near.
    G4double distance = 0.;
    if (where == kOutside) distance = DistanceToIn(p);
    else if (where == kInside) distance = DistanceToOut(p);
    if (distance < shell) ++near;
  }
  const G4ThreeVector d = hi - lo;
  // The shell reaches to both sides of the surface, so its width is twice the half-width.
  // Multiplying by the box volume first keeps near / n from being an integer division.
  return d.x() * d.y() * d.z() * near / n / (2. * shell);
}

G4VisExtent G4VSolid::GetExtent() const
{
  G4ThreeVector lo, hi;
  BoundingLimits(lo, hi);
  return G4VisExtent(lo.x(), hi.x(), lo.y(), hi.y(), lo.z(), hi.z());
}

G4ThreeVector G4VSolid::GetPointOnSurface() const
{
  // From a random inside point, a random direction leads to the surface: not
  // uniform over the area, but every point it gives is on the surface.
  G4ThreeVector lo, hi;
  BoundingLimits(lo, hi);
  const G4ThreeVector size = hi - lo;
  for (G4int attempt = 0; attempt < 100000; ++attempt) {
    // Unlike the estimates, this draws from the simulation's own generator and so advances its
    // sequence.
    const G4ThreeVector p(lo.x() + size.x() * G4UniformRand(), lo.y() + size.y() * G4UniformRand(),
                          lo.z() + size.z() * G4UniformRand());
    if (Inside(p) != kInside) continue;
    // A uniform cosine, not a uniform angle, spreads the directions evenly over the sphere. The
    // max below keeps rounding from putting a negative number under the root.
    const G4double cosTheta = 2. * G4UniformRand() - 1.;
    const G4double sinTheta = std::sqrt(std::max(0., 1. - cosTheta * cosTheta));
    const G4double phi = twopi * G4UniformRand();
    const G4ThreeVector v(sinTheta * std::cos(phi), sinTheta * std::sin(phi), cosTheta);
    return p + DistanceToOut(p, v) * v;
  }
  // Reached when no try lands inside, as can happen when a solid fills very little of its box. The
  // corner returned need not lie on the surface.
  G4ExceptionDescription message;
  message << "No inside point found for solid " << fName << "; returning a corner of its extent.";
  G4Exception("G4VSolid::GetPointOnSurface()", "GeomMgt1001", JustWarning, message);
  return lo;
}

void G4VSolid::ComputeDimensions(G4VPVParameterisation*, const G4int, const G4VPhysicalVolume*)
{
  // A parameterisation that does not resize its copies keeps the solid as made.
}

std::ostream& G4VSolid::StreamHeader(std::ostream& os) const
{
  return os << "-----------------------------------------------------------\n"
            << "    *** Dump for solid - " << fName << " ***\n"
            << "    ===================================================\n"
            << " Solid type: " << GetEntityType() << "\n";
}

std::ostream& G4VSolid::StreamInfo(std::ostream& os) const
{
  return StreamHeader(os) << "-----------------------------------------------------------\n";
}

std::ostream& operator<<(std::ostream& os, const G4VSolid& solid)
{
  // StreamInfo is virtual, so a reference to the base still prints the sizes of the actual solid.
  return solid.StreamInfo(os);
}
