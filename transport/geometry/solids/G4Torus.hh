/*
 * Declares the torus section, which holds three radii and an azimuth range and changes them only
 * as a whole through SetAllParameters. There are no setters for single values, so a new shape is
 * checked once as a complete set and needs no valid intermediate shapes.
 */
#ifndef G4Torus_hh
#define G4Torus_hh

#include "G4CSGSolid.hh"

// A torus section about z: a tube of radii pRmin (0 for a full tube) and
// pRmax swept at radius pRtor, azimuth from pSPhi through pDPhi.
class G4Torus : public G4CSGSolid
{
public:
  G4Torus(const G4String& name, G4double pRmin, G4double pRmax, G4double pRtor,
          G4double pSPhi, G4double pDPhi);

  G4double GetRmin() const { return fRmin; }
  G4double GetRmax() const { return fRmax; }
  G4double GetRtor() const { return fRtor; }
  G4double GetSPhi() const { return fSPhi; }
  G4double GetDPhi() const { return fDPhi; }
  // The sines and cosines are computed from the stored angles on each call, so they always match
  // the current range.
  G4double GetSinStartPhi() const;
  G4double GetCosStartPhi() const;
  G4double GetSinEndPhi() const;
  G4double GetCosEndPhi() const;

  void SetAllParameters(G4double pRmin, G4double pRmax, G4double pRtor, G4double pSPhi,
                        G4double pDPhi);

  G4double GetCubicVolume() override;
  G4double GetSurfaceArea() override;
  void BoundingLimits(G4ThreeVector& pMin, G4ThreeVector& pMax) const override;
  G4String GetEntityType() const override;
  void ComputeDimensions(G4VPVParameterisation* p, const G4int n,
                         const G4VPhysicalVolume* pRep) override;
  G4Polyhedron* CreatePolyhedron() const override;
  std::ostream& StreamInfo(std::ostream& os) const override;

private:
  G4double fRmin = 0., fRmax = 0., fRtor = 0., fSPhi = 0., fDPhi = 0.;
  // Kept in step with the phi range by SetAllParameters, and read by the area, the bounding box
  // and the mesh.
  G4bool fFullPhi = true;
};

#endif
