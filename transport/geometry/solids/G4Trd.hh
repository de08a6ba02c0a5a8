/*
 * Declares the trapezoid, whose five half-lengths are the only state of its own. The constructor,
 * the single-value setters and SetAllParameters share one checking path, so the faces and caches
 * inherited from the base follow each accepted change.
 */
#ifndef G4Trd_hh
#define G4Trd_hh

#include <array>

#include "G4CSGSolid.hh"

// A trapezoid with rectangular ends: half-lengths pdx1, pdy1 at -pdz and
// pdx2, pdy2 at +pdz.
class G4Trd : public G4CSGSolid
{
public:
  G4Trd(const G4String& name, G4double pdx1, G4double pdx2, G4double pdy1, G4double pdy2,
        G4double pdz);

  G4double GetXHalfLength1() const { return fDx1; }
  G4double GetXHalfLength2() const { return fDx2; }
  G4double GetYHalfLength1() const { return fDy1; }
  G4double GetYHalfLength2() const { return fDy2; }
  G4double GetZHalfLength() const { return fDz; }

  // The number 1 means the end at -z and 2 the end at +z. To change several lengths at once,
  // SetAllParameters rebuilds the faces once instead of once per value.
  void SetXHalfLength1(G4double val);
  void SetXHalfLength2(G4double val);
  void SetYHalfLength1(G4double val);
  void SetYHalfLength2(G4double val);
  void SetZHalfLength(G4double val);
  void SetAllParameters(G4double pdx1, G4double pdx2, G4double pdy1, G4double pdy2,
                        G4double pdz);

  G4double GetCubicVolume() override;
  G4double GetSurfaceArea() override;
  void BoundingLimits(G4ThreeVector& pMin, G4ThreeVector& pMax) const override;
  G4String GetEntityType() const override;
  void ComputeDimensions(G4VPVParameterisation* p, const G4int n,
                         const G4VPhysicalVolume* pRep) override;
  G4Polyhedron* CreatePolyhedron() const override;
  std::ostream& StreamInfo(std::ostream& os) const override;

private:
  std::array<G4ThreeVector, 8> Corners() const;

  // These are half-lengths: a box 20 mm wide in x has 10 in both fDx1 and fDx2.
  G4double fDx1 = 0., fDx2 = 0., fDy1 = 0., fDy2 = 0., fDz = 0.;
};

#endif
