#ifndef G4VSolid_hh
#define G4VSolid_hh

#include "G4Polyhedron.hh"
#include "G4String.hh"
#include "G4ThreeVector.hh"
#include "G4Types.hh"
#include "G4VisExtent.hh"
#include "geomdefs.hh"

class G4VPVParameterisation;
class G4VPhysicalVolume;

// A shape in its own frame. Every solid registers itself in G4SolidStore on
// construction and leaves it on destruction.
class G4VSolid
{
public:
  explicit G4VSolid(const G4String& name);
  virtual ~G4VSolid();
  G4VSolid(const G4VSolid&) = delete;
  G4VSolid& operator=(const G4VSolid&) = delete;

  const G4String& GetName() const { return fName; }
  void SetName(const G4String& name);

  // kInside, kSurface (within half of kCarTolerance of the surface) or kOutside.
  virtual EInside Inside(const G4ThreeVector& p) const = 0;
  // Outward unit normal at (or nearest to) a surface point.
  virtual G4ThreeVector SurfaceNormal(const G4ThreeVector& p) const = 0;
  // Distance along unit v from an outside point to the surface; kInfinity on a miss.
  virtual G4double DistanceToIn(const G4ThreeVector& p, const G4ThreeVector& v) const = 0;
  // An underestimate of the distance from an outside point (0 if inside).
  virtual G4double DistanceToIn(const G4ThreeVector& p) const = 0;
  // Distance along unit v from an inside point to the surface. With calcNorm,
  // *n gets the exit normal and *validNorm says whether the whole solid lies
  // behind that surface.
  virtual G4double DistanceToOut(const G4ThreeVector& p, const G4ThreeVector& v,
                                 const G4bool calcNorm = false, G4bool* validNorm = nullptr,
                                 G4ThreeVector* n = nullptr) const = 0;
  // An underestimate of the distance from an inside point (0 if outside).
  virtual G4double DistanceToOut(const G4ThreeVector& p) const = 0;

  virtual G4double GetCubicVolume();
  virtual G4double GetSurfaceArea();
  virtual void BoundingLimits(G4ThreeVector& pMin, G4ThreeVector& pMax) const = 0;
  // The same box, for drawing.
  virtual G4VisExtent GetExtent() const;
  virtual G4String GetEntityType() const = 0;
  virtual G4ThreeVector GetPointOnSurface() const;

  // The surface as a triangle mesh, for drawing; the caller owns it.
  virtual G4Polyhedron* CreatePolyhedron() const = 0;

  // Lets a parameterisation resize this solid for one copy.
  virtual void ComputeDimensions(G4VPVParameterisation* p, const G4int n,
                                 const G4VPhysicalVolume* pRep);

  virtual std::ostream& StreamInfo(std::ostream& os) const;

protected:
  // The opening lines of StreamInfo: name and type; solids add their sizes.
  std::ostream& StreamHeader(std::ostream& os) const;

  // Monte Carlo estimates used by solids without a closed formula. They draw
  // from their own fixed-seed generator, so that asking a solid its volume
  // neither disturbs the simulation's random sequence nor varies between calls.
  G4double EstimateCubicVolume(G4int nStat, G4double epsilon) const;
  G4double EstimateSurfaceArea(G4int nStat, G4double ell) const;

  G4double fCubicVolume = 0.;
  G4double fSurfaceArea = 0.;

private:
  G4String fName;
};

std::ostream& operator<<(std::ostream& os, const G4VSolid& solid);

#endif
