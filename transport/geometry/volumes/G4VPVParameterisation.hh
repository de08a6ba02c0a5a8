#ifndef G4VPVParameterisation_hh
#define G4VPVParameterisation_hh

#include "G4Types.hh"

class G4Box;
class G4Cons;
class G4CutTubs;
class G4Ellipsoid;
class G4Hype;
class G4Material;
class G4Orb;
class G4Para;
class G4Polycone;
class G4Polyhedra;
class G4Sphere;
class G4Torus;
class G4Trap;
class G4Trd;
class G4Tubs;
class G4VPhysicalVolume;
class G4VSolid;
class G4VTouchable;
class G4VVolumeMaterialScanner;

// Says where each copy of a parameterised volume lies, what it is made of and,
// optionally, its shape and size. Navigation calls it with the copy number and
// the shared physical volume, which it moves to that copy (SetTranslation,
// SetRotation with a frame rotation).
class G4VPVParameterisation
{
public:
  G4VPVParameterisation() = default;
  virtual ~G4VPVParameterisation() = default;

  virtual void ComputeTransformation(const G4int copyNo, G4VPhysicalVolume* currentPV) const = 0;
  // By default every copy has the shape of the volume's logical volume.
  virtual G4VSolid* ComputeSolid(const G4int copyNo, G4VPhysicalVolume* currentPV);
  // By default every copy has the material of the volume's logical volume.
  virtual G4Material* ComputeMaterial(const G4int copyNo, G4VPhysicalVolume* currentPV,
                                      const G4VTouchable* parentTouch = nullptr);
  virtual G4bool IsNested() const { return false; }

  // The material at a touchable: a parameterised volume's parameterisation
  // decides it per copy, any other volume has its logical volume's. Null
  // outside the world.
  static G4Material* MaterialOf(const G4VTouchable* touchable);
  // The same, for a caller that has just asked the touchable for its volume.
  static G4Material* MaterialOf(const G4VTouchable* touchable, G4VPhysicalVolume* volume);
  virtual G4VVolumeMaterialScanner* GetMaterialScanner() { return nullptr; }

  // Resize the shared solid for one copy; by default the size never changes.
  virtual void ComputeDimensions(G4Box&, const G4int, const G4VPhysicalVolume*) const {}
  virtual void ComputeDimensions(G4Tubs&, const G4int, const G4VPhysicalVolume*) const {}
  virtual void ComputeDimensions(G4Trd&, const G4int, const G4VPhysicalVolume*) const {}
  virtual void ComputeDimensions(G4Trap&, const G4int, const G4VPhysicalVolume*) const {}
  virtual void ComputeDimensions(G4Cons&, const G4int, const G4VPhysicalVolume*) const {}
  virtual void ComputeDimensions(G4Sphere&, const G4int, const G4VPhysicalVolume*) const {}
  virtual void ComputeDimensions(G4Orb&, const G4int, const G4VPhysicalVolume*) const {}
  virtual void ComputeDimensions(G4Ellipsoid&, const G4int, const G4VPhysicalVolume*) const {}
  virtual void ComputeDimensions(G4Torus&, const G4int, const G4VPhysicalVolume*) const {}
  virtual void ComputeDimensions(G4Para&, const G4int, const G4VPhysicalVolume*) const {}
  virtual void ComputeDimensions(G4Polycone&, const G4int, const G4VPhysicalVolume*) const {}
  virtual void ComputeDimensions(G4Polyhedra&, const G4int, const G4VPhysicalVolume*) const {}
  virtual void ComputeDimensions(G4Hype&, const G4int, const G4VPhysicalVolume*) const {}
  virtual void ComputeDimensions(G4CutTubs&, const G4int, const G4VPhysicalVolume*) const {}
};

#endif
