/*
 * Declares a conical shell section whose constructor and setters all feed one private routine, so
 * that the dimensions and the faces behind the inherited point and ray queries change together.
 * The overrides supply what those queries do not: volume, area, extent, mesh and text. The angles
 * read back are the normalised ones and may differ from those passed in.
 */
#ifndef G4Cons_hh
#define G4Cons_hh

#include "G4CSGSolid.hh"

// A conical shell section about z: inner and outer radii pRmin1, pRmax1 at
// -pDz and pRmin2, pRmax2 at +pDz, azimuth from pSPhi through pDPhi.
class G4Cons : public G4CSGSolid
{
public:
  G4Cons(const G4String& name, G4double pRmin1, G4double pRmax1, G4double pRmin2,
         G4double pRmax2, G4double pDz, G4double pSPhi, G4double pDPhi);

  G4double GetInnerRadiusMinusZ() const { return fRmin1; }
  G4double GetOuterRadiusMinusZ() const { return fRmax1; }
  G4double GetInnerRadiusPlusZ() const { return fRmin2; }
  G4double GetOuterRadiusPlusZ() const { return fRmax2; }
  G4double GetZHalfLength() const { return fDz; }
  G4double GetStartPhiAngle() const { return fSPhi; }
  G4double GetDeltaPhiAngle() const { return fDPhi; }
  G4double GetSinStartPhi() const;
  G4double GetCosStartPhi() const;
  G4double GetSinEndPhi() const;
  G4double GetCosEndPhi() const;
  // Older names of the same.
  G4double GetRmin1() const { return fRmin1; }
  G4double GetRmax1() const { return fRmax1; }
  G4double GetRmin2() const { return fRmin2; }
  G4double GetRmax2() const { return fRmax2; }
  G4double GetDz() const { return fDz; }
  G4double GetSPhi() const { return fSPhi; }
  G4double GetDPhi() const { return fDPhi; }

  void SetInnerRadiusMinusZ(G4double rmin1);
  void SetOuterRadiusMinusZ(G4double rmax1);
  void SetInnerRadiusPlusZ(G4double rmin2);
  void SetOuterRadiusPlusZ(G4double rmax2);
  void SetZHalfLength(G4double newDz);
  // The flag has no effect; sines and cosines are computed from the stored angles on each call.
  void SetStartPhiAngle(G4double newSPhi, G4bool trig = true);
  void SetDeltaPhiAngle(G4double newDPhi);

  // Not const, because the first call after a change stores its result.
  G4double GetCubicVolume() override;
  G4double GetSurfaceArea() override;
  void BoundingLimits(G4ThreeVector& pMin, G4ThreeVector& pMax) const override;
  G4String GetEntityType() const override;
  void ComputeDimensions(G4VPVParameterisation* p, const G4int n,
                         const G4VPhysicalVolume* pRep) override;
  G4Polyhedron* CreatePolyhedron() const override;
  std::ostream& StreamInfo(std::ostream& os) const override;

private:
  // The one place to change a dimension: assigning a field directly would leave the faces and
  // cached values describing the old shape.
  void Set(G4double rmin1, G4double rmax1, G4double rmin2, G4double rmax2, G4double dz,
           G4double sphi, G4double dphi);

  G4double fRmin1 = 0., fRmax1 = 0., fRmin2 = 0., fRmax2 = 0., fDz = 0., fSPhi = 0., fDPhi = 0.;
  // Set from the normalised span; when false, the area gains two flat azimuthal faces.
  G4bool fPhiFullCone = true;
};

#endif
