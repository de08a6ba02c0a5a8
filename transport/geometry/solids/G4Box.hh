/*
 * Declares a box solid whose whole shape is three half-lengths, in its own frame with faces
 * perpendicular to the axes. The distance queries come in pairs: with a direction they measure
 * along the ray, without one they give a distance that holds for any direction.
 */
#ifndef G4Box_hh
#define G4Box_hh

#include "G4CSGSolid.hh"

// A rectangular box centred on the origin, given by its half-lengths.
class G4Box : public G4CSGSolid
{
public:
  G4Box(const G4String& name, G4double pX, G4double pY, G4double pZ);

  G4double GetXHalfLength() const { return fDx; }
  G4double GetYHalfLength() const { return fDy; }
  G4double GetZHalfLength() const { return fDz; }
  // A new length passes the same check as in the constructor before it is stored.
  void SetXHalfLength(G4double dx);
  void SetYHalfLength(G4double dy);
  void SetZHalfLength(G4double dz);

  EInside Inside(const G4ThreeVector& p) const override;
  G4ThreeVector SurfaceNormal(const G4ThreeVector& p) const override;
  G4double DistanceToIn(const G4ThreeVector& p, const G4ThreeVector& v) const override;
  G4double DistanceToIn(const G4ThreeVector& p) const override;
  // validNorm and n are written only when calcNorm is true, and either may be null.
  G4double DistanceToOut(const G4ThreeVector& p, const G4ThreeVector& v,
                         const G4bool calcNorm = false, G4bool* validNorm = nullptr,
                         G4ThreeVector* n = nullptr) const override;
  G4double DistanceToOut(const G4ThreeVector& p) const override;

  // Not const, since the first call stores its result for later ones.
  G4double GetCubicVolume() override;
  G4double GetSurfaceArea() override;
  void BoundingLimits(G4ThreeVector& pMin, G4ThreeVector& pMax) const override;
  G4String GetEntityType() const override;
  void ComputeDimensions(G4VPVParameterisation* p, const G4int n,
                         const G4VPhysicalVolume* pRep) override;
  G4ThreeVector GetPointOnSurface() const override;
  G4Polyhedron* CreatePolyhedron() const override;
  std::ostream& StreamInfo(std::ostream& os) const override;

private:
  void CheckLength(G4double value, const char* axis) const;

  G4double fDx, fDy, fDz;
};

#endif
