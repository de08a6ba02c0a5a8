/*
 * Declares the spherical shell section, a G4CSGSolid whose stored radii and angles change only
 * through the private Set, which the constructor and every setter call. The getters return the
 * parameters as stored after checking and adjustment, which need not equal the arguments given.
 * The two polar predicates decide which polar faces exist and which terms enter the surface area,
 * so those two places stay in step.
 */
#ifndef G4Sphere_hh
#define G4Sphere_hh

#include "G4CSGSolid.hh"

// A spherical shell section: radii pRmin (0 for a full ball) and pRmax,
// azimuth from pSPhi through pDPhi, polar angle from pSTheta through pDTheta.
class G4Sphere : public G4CSGSolid
{
public:
  G4Sphere(const G4String& name, G4double pRmin, G4double pRmax, G4double pSPhi,
           G4double pDPhi, G4double pSTheta, G4double pDTheta);

  G4double GetInnerRadius() const { return fRmin; }
  G4double GetOuterRadius() const { return fRmax; }
  G4double GetStartPhiAngle() const { return fSPhi; }
  G4double GetDeltaPhiAngle() const { return fDPhi; }
  G4double GetStartThetaAngle() const { return fSTheta; }
  // This can be smaller than the span asked for, because a section is cut at the south pole: start
  // 2 rad with span 2 rad reads back as pi - 2, about 1.14 rad.
  G4double GetDeltaThetaAngle() const { return fDTheta; }
  G4double GetSinStartPhi() const;
  G4double GetCosStartPhi() const;
  G4double GetSinEndPhi() const;
  G4double GetCosEndPhi() const;
  G4double GetSinStartTheta() const;
  G4double GetCosStartTheta() const;
  G4double GetSinEndTheta() const;
  G4double GetCosEndTheta() const;
  // Older names of the same.
  G4double GetRmin() const { return fRmin; }
  G4double GetRmax() const { return fRmax; }
  G4double GetSPhi() const { return fSPhi; }
  G4double GetDPhi() const { return fDPhi; }
  G4double GetSTheta() const { return fSTheta; }
  G4double GetDTheta() const { return fDTheta; }

  void SetInnerRadius(G4double newRmin);
  void SetOuterRadius(G4double newRmax);
  // The trig flag has no effect: sines and cosines are computed when asked for, so there is
  // nothing to refresh.
  void SetStartPhiAngle(G4double newSPhi, G4bool trig = true);
  void SetDeltaPhiAngle(G4double newDPhi);
  void SetStartThetaAngle(G4double newSTheta);
  void SetDeltaThetaAngle(G4double newDTheta);

  G4double GetCubicVolume() override;
  G4double GetSurfaceArea() override;
  void BoundingLimits(G4ThreeVector& pMin, G4ThreeVector& pMax) const override;
  G4String GetEntityType() const override;
  void ComputeDimensions(G4VPVParameterisation* p, const G4int n,
                         const G4VPhysicalVolume* pRep) override;
  G4Polyhedron* CreatePolyhedron() const override;
  std::ostream& StreamInfo(std::ostream& os) const override;

private:
  void Set(G4double rmin, G4double rmax, G4double sphi, G4double dphi, G4double stheta,
           G4double dtheta);
  G4bool HasStartTheta() const { return fSTheta > 0.; }
  // A span cut at the pole ends at pi, so this is false for it and no closing cone is made.
  G4bool HasEndTheta() const { return fSTheta + fDTheta < CLHEP::pi; }

  G4double fRmin = 0., fRmax = 0., fSPhi = 0., fDPhi = 0., fSTheta = 0., fDTheta = 0.;
  // Set together with the phi range from the result of NormalisePhi; when true, the area leaves
  // out the two flat phi cuts.
  G4bool fFullPhiSphere = true;
};

#endif
