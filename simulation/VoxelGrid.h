#pragma once

#include "DoseGridGeometry.h"
#include "RunRecord.h"

#include <QString>

// The scoring grid and the one place where voxel indices, positions and
// doses are converted. Voxel (ix, iy, iz) has the linear index
// ix + nx (iy + ny iz), which is also the copy number of its volume and its
// place in a run's voxel list.
//
// A run scores on the grid its geometry was built with, which it records at
// its start; the configuration may be edited afterwards. Every helper below
// that reads a run's voxels or doses therefore uses that run's grid: the
// kernel's current run (which stays current after it ends, until the next
// one begins) when it has a record with a grid, else the configured grid.

struct SliceVoxel
{
  int ix = 0;
  int iy = 0;
  int iz = 0;
  G4ThreeVector centre;
};

// A voxel count from a configured count: truncated to a whole number and
// never below 1, so that index arithmetic never divides by zero.
int voxelCount(double configuredCount);

// The grid that the run configuration describes now.
DoseGridGeometry configuredDoseGrid();
// The grid of the current run's doses (see above); the configured grid when
// no run has recorded one.
DoseGridGeometry doseGridGeometry();
// Indices are not bounded.
G4ThreeVector voxelCentre(int ix, int iy, int iz);
// The voxel under a cell of a displayed slice (layout: see doseMapSlice);
// indices are clamped into the grid, and an unknown axis gives all zeros.
SliceVoxel slicePosition(int sliceIndex, char axis, int column, int row);

// (ix, iy, iz) as whole numbers; iz is not bounded by the grid.
G4ThreeVector voxelCoordinates(int linearIndex, const G4ThreeVector& gridSize);
// -1 when an index lies outside the grid.
int voxelLinearIndex(int ix, int iy, int iz, const G4ThreeVector& gridSize);
// Null when the indices lie outside the grid or the list.
const VoxelRecord* voxelRecordAt(int ix, int iy, int iz, const QVector<VoxelRecord>& voxels,
                                 const G4ThreeVector& gridSize);

// Dose in gray of a deposit (MeV) in material of the given density (internal
// unit) on the current run's grid: the mass is the whole detector's for a
// 1 x 1 x 1 grid with a known detector volume, else one voxel's. A mass that is not positive (a zero
// density) gives 0, never an infinite dose.
double doseFromEnergy(double density, double energyDeposit);

// "Detector", or "Voxel ix-iy-iz" when the current run has more than one
// voxel and the copy number is one of them.
QString hitLocationLabel(int copyNumber);
