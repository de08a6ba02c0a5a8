#ifndef G4CSGSolid_hh
#define G4CSGSolid_hh

#include <cmath>

#include "G4CSGFaces.hh"
#include "G4VSolid.hh"

// Base of the constructive solid geometry primitives. Those bounded by planes,
// cones, spheres and tori describe their faces once, in fFaces, and inherit
// the point and ray queries from here.
class G4CSGSolid : public G4VSolid
{
public:
  explicit G4CSGSolid(const G4String& name) : G4VSolid(name) {}

  EInside Inside(const G4ThreeVector& p) const override { return fFaces.Inside(p); }
  G4ThreeVector SurfaceNormal(const G4ThreeVector& p) const override
  {
    return fFaces.SurfaceNormal(p);
  }
  G4double DistanceToIn(const G4ThreeVector& p, const G4ThreeVector& v) const override
  {
    return fFaces.DistanceToIn(p, v);
  }
  G4double DistanceToIn(const G4ThreeVector& p) const override { return fFaces.DistanceToIn(p); }
  G4double DistanceToOut(const G4ThreeVector& p, const G4ThreeVector& v,
                         const G4bool calcNorm = false, G4bool* validNorm = nullptr,
                         G4ThreeVector* n = nullptr) const override
  {
    return fFaces.DistanceToOut(p, v, calcNorm, validNorm, n);
  }
  G4double DistanceToOut(const G4ThreeVector& p) const override { return fFaces.DistanceToOut(p); }

protected:
  // Forgets the cached volume and area after a change of size.
  void ResetCaches() { fCubicVolume = fSurfaceArea = 0.; }
  // Raises the fatal error of an invalid parameter.
  void InvalidParameter(const char* origin, const G4String& what) const;
  // Whether a length is usable as a size: finite and above the tolerance.
  static G4bool IsSize(G4double length) { return std::isfinite(length) && length > kCarTolerance; }

  G4CSGFaces fFaces;
};

#endif
