#ifndef G4CutTubs_hh
#define G4CutTubs_hh

#include "G4CSGSolid.hh"

// A tube section (as G4Tubs) whose ends are cut by planes through (0, 0, -pDz)
// and (0, 0, +pDz) with the outward normals pLowNorm and pHighNorm.
class G4CutTubs : public G4CSGSolid
{
public:
  G4CutTubs(const G4String& name, G4double pRMin, G4double pRMax, G4double pDz,
            G4double pSPhi, G4double pDPhi, G4ThreeVector pLowNorm, G4ThreeVector pHighNorm);

  G4double GetInnerRadius() const { return fRMin; }
  G4double GetOuterRadius() const { return fRMax; }
  G4double GetZHalfLength() const { return fDz; }
  G4double GetStartPhiAngle() const { return fSPhi; }
  G4double GetDeltaPhiAngle() const { return fDPhi; }
  G4double GetSinStartPhi() const;
  G4double GetCosStartPhi() const;
  G4double GetSinEndPhi() const;
  G4double GetCosEndPhi() const;
  G4ThreeVector GetLowNorm() const { return fLowNorm; }
  G4ThreeVector GetHighNorm() const { return fHighNorm; }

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
  void Set(G4double rmin, G4double rmax, G4double dz, G4double sphi, G4double dphi,
           G4ThreeVector low, G4ThreeVector high);
  // The largest value of ax x + ay y over the tube's cross-section.
  G4double MaxOverSection(G4double ax, G4double ay) const;
  // z of the low and high cut planes above (x, y): -dz + gLow.(x, y) and
  // dz + gHigh.(x, y).
  G4double LowZ(G4double x, G4double y) const { return -fDz + fLowGx * x + fLowGy * y; }
  G4double HighZ(G4double x, G4double y) const { return fDz + fHighGx * x + fHighGy * y; }

  G4double fRMin = 0., fRMax = 0., fDz = 0., fSPhi = 0., fDPhi = 0.;
  G4bool fPhiFullCutTube = true;
  G4ThreeVector fLowNorm, fHighNorm;
  G4double fLowGx = 0., fLowGy = 0., fHighGx = 0., fHighGy = 0.;
};

#endif
