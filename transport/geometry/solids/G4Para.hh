#ifndef G4Para_hh
#define G4Para_hh

#include <array>

#include "G4CSGSolid.hh"

// A parallelepiped: half-lengths pDx, pDy, pDz along its own edges, the y
// edges leaning by pAlpha in the xy plane, and the z axis of symmetry tilted
// by the polar angle pTheta at azimuth pPhi.
class G4Para : public G4CSGSolid
{
public:
  G4Para(const G4String& name, G4double pDx, G4double pDy, G4double pDz, G4double pAlpha,
         G4double pTheta, G4double pPhi);

  G4double GetXHalfLength() const { return fDx; }
  G4double GetYHalfLength() const { return fDy; }
  G4double GetZHalfLength() const { return fDz; }
  G4double GetTanAlpha() const { return fTalpha; }
  // Unit vector along the line through the centres of the two z faces.
  G4ThreeVector GetSymAxis() const;
  G4double GetAlpha() const;
  G4double GetTheta() const;
  G4double GetPhi() const;

  void SetXHalfLength(G4double val);
  void SetYHalfLength(G4double val);
  void SetZHalfLength(G4double val);
  void SetAlpha(G4double alpha);
  void SetTanAlpha(G4double val);
  void SetThetaAndPhi(G4double pTheta, G4double pPhi);
  void SetAllParameters(G4double pDx, G4double pDy, G4double pDz, G4double pAlpha,
                        G4double pTheta, G4double pPhi);

  G4double GetCubicVolume() override;
  G4double GetSurfaceArea() override;
  void BoundingLimits(G4ThreeVector& pMin, G4ThreeVector& pMax) const override;
  G4String GetEntityType() const override;
  void ComputeDimensions(G4VPVParameterisation* p, const G4int n,
                         const G4VPhysicalVolume* pRep) override;
  G4Polyhedron* CreatePolyhedron() const override;
  std::ostream& StreamInfo(std::ostream& os) const override;

private:
  // Adopts the shape given by tangents (after checking it).
  void Set(G4double dx, G4double dy, G4double dz, G4double talpha, G4double tthetaCphi,
           G4double tthetaSphi);
  std::array<G4ThreeVector, 8> Corners() const;

  G4double fDx = 0., fDy = 0., fDz = 0.;
  G4double fTalpha = 0., fTthetaCphi = 0., fTthetaSphi = 0.;
};

#endif
