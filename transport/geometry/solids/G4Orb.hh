/*
 * Declares a ball whose radius is the only state it adds to the base solid. The volume and area
 * getters are not const because they fill caches on first use.
 */
#ifndef G4Orb_hh
#define G4Orb_hh

#include "G4CSGSolid.hh"

// A full ball of radius pRmax about the origin.
class G4Orb : public G4CSGSolid
{
public:
  G4Orb(const G4String& name, G4double pRmax);

  G4double GetRadius() const { return fRmax; }
  void SetRadius(G4double newRmax);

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
  // Every change of radius must pass here, or the caches and the face would keep the old size.
  void Set(G4double rmax);

  G4double fRmax = 0.;
};

#endif
