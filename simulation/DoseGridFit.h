#pragma once

#include <QString>

// How the configured dose grid sits in the world and around the detector.
// In grid mode the detector exists only where grid voxels are (its solid
// centred at the grid origin, turned by its rotation): the part of the
// detector beyond the grid is not simulated, and a grid reaching out of the
// world would put voxels where no volume may be.

#include "G4ThreeVector.hh"

// Whether the run scores on a grid of voxels rather than the whole detector.
bool isDoseGridMode();
// Half the grid's edge lengths (mm); the grid is centred on gridOrigin and
// never turned.
G4ThreeVector doseGridHalfSize();

// Why the configured grid does not fit inside the world, naming both sizes;
// empty when it fits, and when there is no grid.
QString doseGridWorldProblem();

// The share (0 to 1) of the detector's volume that lies outside the grid, in
// grid mode; 0 otherwise. Sampled on a regular lattice over the solid's
// extent, so good to about a percent.
double detectorFractionOutsideGrid();
