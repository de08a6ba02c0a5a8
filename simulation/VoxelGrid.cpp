/*
 * Turns the configured grid into whole voxel counts and centre positions, and converts between
 * indices, positions, deposits and doses. The position, dose and label helpers take their grid
 * from doseGridGeometry(), which prefers the one recorded by the current run, so results stay
 * right after the configuration is edited. The index helpers instead use the grid size passed by
 * the caller, which must be the one the indices or voxel list belong to.
 */
#include "VoxelGrid.h"

#include "ConfigurationNames.h"
#include "RunConfiguration.h"

#include "G4SystemOfUnits.hh"

#include <algorithm>
#include <climits>
#include <cmath>

int voxelCount(double configuredCount)
{
  // Written so that NaN falls to 1 too.
  if (!(configuredCount >= 1.0))
    return 1;
  // Converting a double beyond the int range is undefined, so large counts and infinity stop here.
  if (configuredCount >= static_cast<double>(INT_MAX))
    return INT_MAX;
  return static_cast<int>(configuredCount);
}

DoseGridGeometry configuredDoseGrid()
{
  const G4ThreeVector& o = runConfiguration.gridOrigin;
  const G4ThreeVector& v = runConfiguration.voxelSize;
  DoseGridGeometry grid;
  grid.nx = voxelCount(runConfiguration.gridSize.x());
  grid.ny = voxelCount(runConfiguration.gridSize.y());
  grid.nz = voxelCount(runConfiguration.gridSize.z());
  // First and last are the centres of the corner voxels, not the grid's edges. Four voxels of 2 mm
  // about origin 0 give -3 and 3, with centres at -3, -1, 1 and 3.
  grid.first = G4ThreeVector(o.x() - (grid.nx - 1) * v.x() * 0.5, o.y() - (grid.ny - 1) * v.y() * 0.5,
                             o.z() - (grid.nz - 1) * v.z() * 0.5);
  grid.last = grid.first + G4ThreeVector((grid.nx - 1) * v.x(), (grid.ny - 1) * v.y(), (grid.nz - 1) * v.z());
  grid.centre = (grid.first + grid.last) / 2.0;
  grid.voxelSize = v;
  // Compares the configured values before truncation: a count of 1.5 gives one voxel but leaves
  // this false.
  grid.wholeDetector = runConfiguration.gridSize == G4ThreeVector(1.0, 1.0, 1.0);
  return grid;
}

DoseGridGeometry doseGridGeometry()
{
  const RunRecord* record = currentRunRecord();
  if (record != nullptr && record->doseGrid)
    return *record->doseGrid;
  return configuredDoseGrid();
}

G4ThreeVector voxelCentre(int ix, int iy, int iz)
{
  const DoseGridGeometry grid = doseGridGeometry();
  return grid.first + G4ThreeVector(ix * grid.voxelSize.x(), iy * grid.voxelSize.y(), iz * grid.voxelSize.z());
}

SliceVoxel slicePosition(int sliceIndex, char axis, int column, int row)
{
  SliceVoxel voxel;
  switch (axis) {
  case 'Z':
    voxel.ix = column;
    voxel.iy = row;
    voxel.iz = sliceIndex;
    break;
  case 'Y':
    voxel.ix = column;
    voxel.iy = sliceIndex;
    voxel.iz = row;
    break;
  case 'X':
    voxel.ix = sliceIndex;
    voxel.iy = column;
    voxel.iz = row;
    break;
  default:
    return voxel;
  }
  const DoseGridGeometry grid = doseGridGeometry();
  // Clamped before the centre is taken, so position and indices describe the same voxel.
  voxel.ix = std::clamp(voxel.ix, 0, grid.nx - 1);
  voxel.iy = std::clamp(voxel.iy, 0, grid.ny - 1);
  voxel.iz = std::clamp(voxel.iz, 0, grid.nz - 1);
  voxel.centre = voxelCentre(voxel.ix, voxel.iy, voxel.iz);
  return voxel;
}

G4ThreeVector voxelCoordinates(int linearIndex, const G4ThreeVector& gridSize)
{
  const int nx = voxelCount(gridSize.x());
  const int ny = voxelCount(gridSize.y());
  // The product of two int counts can exceed an int.
  const long long plane = static_cast<long long>(nx) * ny;
  return G4ThreeVector(linearIndex % nx, (linearIndex / nx) % ny, static_cast<double>(linearIndex / plane));
}

int voxelLinearIndex(int ix, int iy, int iz, const G4ThreeVector& gridSize)
{
  const int nx = voxelCount(gridSize.x());
  const int ny = voxelCount(gridSize.y());
  const int nz = voxelCount(gridSize.z());
  if (ix < 0 || iy < 0 || iz < 0 || ix >= nx || iy >= ny || iz >= nz)
    return -1;
  // With nx = 4 and ny = 3, voxel (1, 1, 1) gives 1 + 4 * (1 + 3 * 1) = 17; voxelCoordinates turns
  // 17 back into 17 % 4 = 1, (17 / 4) % 3 = 1 and 17 / 12 = 1.
  const long long index = ix + static_cast<long long>(nx) * (iy + static_cast<long long>(ny) * iz);
  return index > INT_MAX ? -1 : static_cast<int>(index);
}

const VoxelRecord* voxelRecordAt(int ix, int iy, int iz, const QVector<VoxelRecord>& voxels,
                                 const G4ThreeVector& gridSize)
{
  const int index = voxelLinearIndex(ix, iy, iz, gridSize);
  // The list may be shorter than the grid, so a valid index is still checked against it.
  if (index < 0 || index >= voxels.size())
    return nullptr;
  return &voxels.at(index);
}

double doseFromEnergy(double density, double energyDeposit)
{
  const double joules = energyToJoules(UnitScale::MeV, energyDeposit);
  const double gramsPerCm3 = density / (g / cm3);
  const DoseGridGeometry grid = doseGridGeometry();
  double kilograms = 0.0;
  if (grid.wholeDetector && detectorCubicVolume > 0.0) {
    kilograms = (detectorCubicVolume / 1000.0) * gramsPerCm3 / 1000.0;
  } else {
    const G4ThreeVector& v = grid.voxelSize;
    // Cubic millimetres to cubic centimetres, then grams to kilograms: a 10 mm cube at 1 g/cm3 is
    // 0.001 kg, so 1 MeV in it gives about 1.6e-10 Gy.
    kilograms = v.x() * v.y() * v.z() * 0.001 * gramsPerCm3 / 1000.0;
  }
  if (!(kilograms > 0.0))
    return 0.0;
  return joules / kilograms;
}

QString hitLocationLabel(int copyNumber)
{
  const RunRecord* record = currentRunRecord();
  if (record != nullptr && copyNumber >= 0 && copyNumber < record->voxels.size() && record->voxels.size() > 1) {
    const DoseGridGeometry grid = doseGridGeometry();
    const G4ThreeVector index = voxelCoordinates(copyNumber, G4ThreeVector(grid.nx, grid.ny, grid.nz));
    return QStringLiteral("Voxel %1-%2-%3").arg(index.x()).arg(index.y()).arg(index.z());
  }
  return QStringLiteral("Detector");
}
