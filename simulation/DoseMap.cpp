/*
 * Collects dose per voxel centre and bins it into arrays on demand. DoseMap::add fills the map;
 * doseMapSlice and doseMapToGridRange walk its entries and turn each centre into cell indices with
 * binIndex, the first for one plane, the second for a volume. Each takes the grid once per call,
 * so array sizes and indices agree.
 */
#include "DoseMap.h"

#include "VoxelGrid.h"

#include <cmath>
#include <stdexcept>

namespace {

const char* const invalidAxis = "Invalid axis: must be X, Y, or Z";

// The voxel index along one axis of a coordinate, or -1 outside the grid.
int binIndex(double coordinate, double first, double width, int count)
{
  // The grid starts half a voxel before the first centre. With first -4.5, width 1 and count 10,
  // -5 gives 0 and 4.9 gives 9, while 5 gives 10 and falls outside: a lower face belongs to its
  // voxel, the grid's upper face to none.
  const double index = std::floor((coordinate - (first - width / 2.0)) / width);
  // Written so that NaN falls outside too.
  if (!(index >= 0.0 && index < count))
    return -1;
  return static_cast<int>(index);
}

int axisNumber(char axis)
{
  switch (axis) {
  case 'X':
    return 0;
  case 'Y':
    return 1;
  case 'Z':
    return 2;
  default:
    throw std::invalid_argument(invalidAxis);
  }
}

struct GridIndex
{
  int i[3];
  bool inside;
};

GridIndex locate(const G4ThreeVector& centre, const DoseGridGeometry& grid)
{
  const int counts[3] = {grid.nx, grid.ny, grid.nz};
  GridIndex index{{0, 0, 0}, true};
  for (int a = 0; a < 3; ++a) {
    index.i[a] = binIndex(centre[a], grid.first[a], grid.voxelSize[a], counts[a]);
    index.inside = index.inside && index.i[a] >= 0;
  }
  return index;
}

} // namespace

DoseGridGeometry DoseMap::grid() const
{
  return m_grid ? *m_grid : doseGridGeometry();
}

void DoseMap::add(const G4ThreeVector& centre, double dose)
{
  // The negated test also drops NaN, which would otherwise spoil the voxel's sum for good.
  if (!(dose > 0.0))
    return;
  m_doses[centre] += dose;
}

DoseSlice doseMapSlice(const DoseMap& map, int sliceIndex, char axis)
{
  const int a = axisNumber(axis);
  const DoseGridGeometry grid = map.grid();
  const int counts[3] = {grid.nx, grid.ny, grid.nz};
  if (sliceIndex < 0 || sliceIndex >= counts[a])
    return {};
  // The two in-plane axes: columns first, rows second.
  const int column = a == 0 ? 1 : 0;
  const int row = a == 2 ? 1 : 2;
  DoseSlice slice(counts[row], std::vector<double>(counts[column], 0.0));
  const double plane = grid.first[a] + sliceIndex * grid.voxelSize[a];
  for (const auto& [centre, dose] : map.entries()) {
    // Strictly less, so an entry midway between two planes counts in neither.
    if (!(std::abs(centre[a] - plane) < grid.voxelSize[a] / 2.0))
      continue;
    const int c = binIndex(centre[column], grid.first[column], grid.voxelSize[column], counts[column]);
    const int r = binIndex(centre[row], grid.first[row], grid.voxelSize[row], counts[row]);
    if (c >= 0 && r >= 0)
      slice[r][c] += dose;
  }
  return slice;
}

DoseVolume doseMapToGridRange(const DoseMap& map, char axis, int minIndex, int maxIndex)
{
  if (maxIndex < minIndex)
    throw std::invalid_argument("minIndex must be <= maxIndex");
  const int a = axisNumber(axis);
  const DoseGridGeometry grid = map.grid();
  DoseVolume volume;
  volume.values.assign(grid.nz, std::vector<std::vector<double>>(grid.ny, std::vector<double>(grid.nx, 0.0)));
  for (const auto& [centre, dose] : map.entries()) {
    const GridIndex index = locate(centre, grid);
    // The range needs no clipping: bounds beyond the grid match no entry, and the array keeps the
    // whole grid's size.
    if (!index.inside || index.i[a] < minIndex || index.i[a] > maxIndex)
      continue;
    volume.values[index.i[2]][index.i[1]][index.i[0]] = dose;
    volume.maxDose = std::max(volume.maxDose, dose);
  }
  return volume;
}
