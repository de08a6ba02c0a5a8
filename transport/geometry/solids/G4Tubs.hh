#ifndef G4Tubs_hh
#define G4Tubs_hh

#include "G4CSGSolid.hh"

// A cylinder or cylindrical shell section about z: radii pRMin (0 for a full
// cylinder) and pRMax, half-length pDz, azimuth from pSPhi through pDPhi.
class G4Tubs : public G4CSGSolid
{
public:
  G4Tubs(const G4String& name, G4double pRMin, G4double pRMax, G4double pDz, G4double pSPhi,
         G4double pDPhi);

  G4double GetInnerRadius() const { return fRMin; }
  G4double GetOuterRadius() const { return fRMax; }
  G4double GetZHalfLength() const { return fDz; }
  G4double GetStartPhiAngle() const { return fSPhi; }
  G4double GetDeltaPhiAngle() const { return fDPhi; }
  G4double GetSinStartPhi() const;
  G4double GetCosStartPhi() const;
  G4double GetSinEndPhi() const;
  G4double GetCosEndPhi() const;
  // Older names of the same.
  G4double GetRMin() const { return fRMin; }
  G4double GetRMax() const { return fRMax; }
  G4double GetDz() const { return fDz; }
  G4double GetSPhi() const { return fSPhi; }
  G4double GetDPhi() const { return fDPhi; }

  void SetInnerRadius(G4double newRMin);
  void SetOuterRadius(G4double newRMax);
  void SetZHalfLength(G4double newDz);
  void SetStartPhiAngle(G4double newSPhi, G4bool trig = true);
  void SetDeltaPhiAngle(G4double newDPhi);

  G4double GetCubicVolume() override;
  G4double GetSurfaceArea() override;
  void BoundingLimits(G4ThreeVector& pMin, G4ThreeVector& pMax) const override;
  G4String GetEntityType() const override;
  void ComputeDimensions(G4VPVParameterisation* p, const G4int n,
                         const G4VPhysicalVolume* pRep) override;
  G4Polyhedron* CreatePolyhedron() const override;
  std::ostream& StreamInfo(std::ostream& os) const override;

private:
  // Checks a complete set of parameters and only then adopts it.
  void Set(G4double rmin, G4double rmax, G4double dz, G4double sphi, G4double dphi);

  G4double fRMin = 0., fRMax = 0., fDz = 0., fSPhi = 0., fDPhi = 0.;
  G4bool fPhiFullTube = true;
};

#endif
