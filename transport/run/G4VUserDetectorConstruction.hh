#ifndef G4VUserDetectorConstruction_hh
#define G4VUserDetectorConstruction_hh

class G4VPhysicalVolume;

class G4VUserDetectorConstruction
{
public:
  G4VUserDetectorConstruction() = default;
  virtual ~G4VUserDetectorConstruction() = default;

  // Builds the geometry and returns the world placement.
  virtual G4VPhysicalVolume* Construct() = 0;
  // Attaches sensitive detectors and fields, after Construct.
  virtual void ConstructSDandField() {}
};

#endif
