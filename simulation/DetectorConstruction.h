#pragma once

#include "G4VUserDetectorConstruction.hh"

class G4LogicalVolume;
class G4Material;
class G4VPhysicalVolume;
class ZTRObjectConfiguration;

// The kernel's geometry, built from the run configuration whenever the kernel
// asks: a vacuum world, the detector (one volume, or a grid of voxels that
// carries the detector's shape in its materials), an optional uniform field
// on the detector and the scene objects. A material or solid that cannot be
// built stops the construction with a fatal G4Exception whose description
// says which; the command interpreter keeps it for whoever applied the run.
class DetectorConstruction : public G4VUserDetectorConstruction
{
public:
  DetectorConstruction() = default;

  G4VPhysicalVolume* Construct() override;

  void buildDetector();
  void buildVoxelGrid();
  void placeSceneObjects(ZTRObjectConfiguration object);
  void attachSensitiveDetector();
  void addScintillatorOptics(G4Material* material);

  G4VPhysicalVolume* worldPhysical = nullptr;
  G4LogicalVolume* scoringVolume = nullptr;
  G4VPhysicalVolume* voxelContainerPhysical = nullptr;
  G4LogicalVolume* voxelContainerLogical = nullptr;
  G4Material* worldMaterial = nullptr;
  G4LogicalVolume* worldLogical = nullptr;
};
