#pragma once

#include "G4ThreeVector.hh"

// The geometry of a scoring grid: gridSize voxels of voxelSize centred on
// gridOrigin, or the detector itself when the grid is exactly 1 x 1 x 1.
struct DoseGridGeometry
{
  G4ThreeVector first;  // centre of voxel (0, 0, 0), mm
  G4ThreeVector last;  // centre of voxel (nx-1, ny-1, nz-1)
  G4ThreeVector voxelSize;
  G4ThreeVector centre;
  int nx = 1;
  int ny = 1;
  int nz = 1;
  // The detector itself scores (its whole mass takes the dose) rather than a
  // grid of voxels.
  bool wholeDetector = true;
};
