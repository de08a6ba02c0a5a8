#pragma once

#include "G4RotationMatrix.hh"
#include "G4ThreeVector.hh"
#include "G4VPVParameterisation.hh"

// Places the voxels of the dose grid on their lattice inside the grid's
// container and fills each with the detector's material when its centre lies
// inside the detector solid (turned by the detector's rotation), otherwise
// with the world's. Every voxel is an unrotated box of one size, so the
// kernel navigates the grid by arithmetic.
class VoxelParameterisation : public G4VPVParameterisation
{
public:
  // Counts are whole numbers of at least 1. The solid and the rotation may be
  // null: without a solid every voxel is inside.
  VoxelParameterisation(int nx, int ny, int nz, const G4ThreeVector& voxelSize, G4VSolid* detectorSolid,
                        G4Material* detectorMaterial, G4Material* outsideMaterial,
                        const G4RotationMatrix* rotation);

  void ComputeTransformation(const G4int copyNo, G4VPhysicalVolume* currentPV) const override;
  G4Material* ComputeMaterial(const G4int copyNo, G4VPhysicalVolume* currentPV,
                              const G4VTouchable* parentTouch = nullptr) override;

  // Centre of a voxel relative to the container's centre.
  G4ThreeVector localCentre(int copyNo) const;
  // Whether that centre lies inside the detector solid (its surface is outside).
  bool isInside(int copyNo) const;

private:
  int m_nx;
  int m_ny;
  G4ThreeVector m_voxelSize;
  G4ThreeVector m_offset;  // the container's lower corner relative to its centre
  G4VSolid* m_detectorSolid;
  G4Material* m_detectorMaterial;
  G4Material* m_outsideMaterial;
  G4RotationMatrix m_inverseRotation;  // turns a grid point into the detector's frame
};
