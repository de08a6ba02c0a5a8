/*
 * Checks how doses are collected by position and later read back as slices and volumes of a voxel
 * grid. The map itself knows no grid: it sums doses under exact positions, and only the slice and
 * range functions sort these into cells, using the grid in the global configuration at that
 * moment. The grid must therefore be set before voxel centres are computed or slices taken. Index
 * conversions take the counts as an argument instead.
 */
#include "DoseMap.h"
#include "SimulationTestSupport.h"
#include "VoxelGrid.h"

#include "G4SystemOfUnits.hh"

#include <stdexcept>

namespace {

using DoseMapTest = SimulationTest;

// Without an origin the grid goes back to (0, 0, 0), so no offset from an earlier call remains.
void setGrid(const G4ThreeVector& counts, const G4ThreeVector& voxelSize, const G4ThreeVector& origin = {})
{
  runConfiguration.gridSize = counts;
  runConfiguration.voxelSize = voxelSize;
  runConfiguration.gridOrigin = origin;
}

TEST_F(DoseMapTest, AddsOnlyPositiveDosesAndSumsThemPerCentre)
{
  DoseMap map;
  map.add({1, 2, 3}, 0.0);
  map.add({1, 2, 3}, -1.0);
  // Rejected doses must not even leave an empty entry behind.
  EXPECT_TRUE(map.isEmpty());
  map.add({1, 2, 3}, 2.0);
  map.add({1, 2, 3}, 3.0);
  ASSERT_EQ(map.size(), 1u);
  EXPECT_DOUBLE_EQ(map.entries().at({1, 2, 3}), 5.0);
  // Keys run z first, then y, then x.
  map.add({5, 0, 0}, 1.0);
  map.add({0, 0, 1}, 1.0);
  EXPECT_EQ(map.entries().begin()->first, G4ThreeVector(5, 0, 0));
  EXPECT_EQ(map.entries().rbegin()->first, G4ThreeVector(1, 2, 3));
}

TEST_F(DoseMapTest, GridGeometryIsCentredOnTheOrigin)
{
  setGrid({1, 1, 1}, {2, 2, 2}, {4, 5, 6});
  DoseGridGeometry grid = doseGridGeometry();
  EXPECT_EQ(grid.first, G4ThreeVector(4, 5, 6));
  EXPECT_EQ(grid.last, G4ThreeVector(4, 5, 6));
  EXPECT_EQ(grid.centre, G4ThreeVector(4, 5, 6));

  setGrid({3, 2, 4}, {1, 2, 3}, {0, 0, 10});
  grid = doseGridGeometry();
  EXPECT_EQ(grid.nx, 3);
  EXPECT_EQ(grid.nz, 4);
  // The first centre lies (n - 1) / 2 voxels before the origin. Along z, 4 voxels of 3 mm around
  // 10 give 10 - 1.5 * 3 = 5.5.
  EXPECT_EQ(grid.first, G4ThreeVector(-1, -1, 5.5));
  EXPECT_EQ(grid.last, G4ThreeVector(1, 1, 14.5));
  EXPECT_EQ(voxelCentre(2, 1, 3), grid.last);
  // Indices are not bounded here: ix = -1 continues the spacing one voxel before the first.
  EXPECT_EQ(voxelCentre(-1, 0, 0), G4ThreeVector(-2, -1, 5.5));
}

TEST_F(DoseMapTest, CountsAreWholeNumbersEverywhere)
{
  // A count of 2.7 is the grid of 2 voxels along x, for the geometry and for
  // every conversion alike.
  setGrid({2.7, 1, 1}, {10, 10, 10});
  const DoseGridGeometry grid = doseGridGeometry();
  EXPECT_EQ(grid.nx, 2);
  EXPECT_EQ(grid.first.x(), -5.0);
  EXPECT_EQ(grid.last.x(), 5.0);
  EXPECT_EQ(voxelLinearIndex(1, 0, 0, runConfiguration.gridSize), 1);
  EXPECT_EQ(voxelLinearIndex(2, 0, 0, runConfiguration.gridSize), -1);
  // Below 1 a count is taken as 1: an index conversion never divides by zero.
  EXPECT_EQ(voxelCoordinates(5, {0, 0, 0}), G4ThreeVector(0, 0, 5));
}

TEST_F(DoseMapTest, LinearIndicesAndBack)
{
  // x runs fastest, then y, then z: (2, 1, 1) is 2 + 3 * (1 + 2 * 1) = 11.
  const G4ThreeVector grid(3, 2, 4);
  EXPECT_EQ(voxelCoordinates(11, grid), G4ThreeVector(2, 1, 1));
  EXPECT_EQ(voxelCoordinates(31, grid), G4ThreeVector(1, 0, 5));  // iz is not bounded
  EXPECT_EQ(voxelLinearIndex(2, 1, 1, grid), 11);
  EXPECT_EQ(voxelLinearIndex(3, 0, 0, grid), -1);
  EXPECT_EQ(voxelLinearIndex(0, 0, -1, grid), -1);
  EXPECT_EQ(voxelLinearIndex(0, 0, 4, grid), -1);

  // Twelve records fill only the first two of the four z layers, so (0, 0, 2), with index 12, is
  // valid in the grid but one past the end of the list.
  QVector<VoxelRecord> voxels(12);
  for (int i = 0; i < voxels.size(); ++i)
    voxels[i].index = i;
  ASSERT_NE(voxelRecordAt(2, 1, 1, voxels, grid), nullptr);
  EXPECT_EQ(voxelRecordAt(2, 1, 1, voxels, grid)->index, 11);
  EXPECT_EQ(voxelRecordAt(0, 0, 2, voxels, grid), nullptr);  // inside the grid, beyond the list
  EXPECT_EQ(voxelRecordAt(-1, 0, 0, voxels, grid), nullptr);
}

TEST_F(DoseMapTest, SlicesBinEntriesWithinHalfAVoxelOfThePlane)
{
  setGrid({3, 2, 2}, {10, 10, 10});
  DoseMap map;
  map.add(voxelCentre(2, 1, 0), 1.0);
  map.add(voxelCentre(2, 1, 0) + G4ThreeVector(1, 1, 4.9), 0.5);  // same cell, still within the slice
  // This lands at z = 0, between the planes at -5 and 5. The distance must be strictly less than
  // half a voxel, so the dose appears in neither z slice.
  map.add(voxelCentre(0, 0, 0) + G4ThreeVector(0, 0, 5), 7.0);  // exactly half a voxel away: in neither slice
  map.add(voxelCentre(1, 0, 1), 2.0);
  map.add(G4ThreeVector(100, 0, -5), 9.0);  // in the plane, outside the grid

  const DoseSlice z0 = doseMapSlice(map, 0, 'Z');
  ASSERT_EQ(z0.size(), 2u);  // ny rows of nx
  ASSERT_EQ(z0[0].size(), 3u);
  EXPECT_DOUBLE_EQ(z0[1][2], 1.5);
  EXPECT_DOUBLE_EQ(z0[0][0], 0.0);
  EXPECT_DOUBLE_EQ(doseMapSlice(map, 1, 'Z')[0][1], 2.0);
  EXPECT_DOUBLE_EQ(doseMapSlice(map, 1, 'Z')[0][0], 0.0);

  const DoseSlice x2 = doseMapSlice(map, 2, 'X');
  ASSERT_EQ(x2.size(), 2u);  // nz rows of ny
  ASSERT_EQ(x2[0].size(), 2u);
  EXPECT_DOUBLE_EQ(x2[0][1], 1.5);
  const DoseSlice y0 = doseMapSlice(map, 0, 'Y');
  ASSERT_EQ(y0.size(), 2u);  // nz rows of nx
  EXPECT_DOUBLE_EQ(y0[1][1], 2.0);

  // A slice outside the grid gives an empty result, while an unknown axis throws.
  EXPECT_TRUE(doseMapSlice(map, 2, 'Z').empty());
  EXPECT_TRUE(doseMapSlice(map, -1, 'Z').empty());
  EXPECT_THROW(doseMapSlice(map, 0, 'W'), std::invalid_argument);
}

TEST_F(DoseMapTest, GridRangeAssignsTheSelectedSlicesOnly)
{
  setGrid({2, 2, 3}, {1, 1, 1});
  DoseMap map;
  EXPECT_THROW(doseMapToGridRange(map, 'Z', 3, 2), std::invalid_argument);
  // Repeats the call to read the message, since the check above compares only the exception's
  // type.
  try {
    doseMapToGridRange(map, 'Z', 3, 2);
  } catch (const std::invalid_argument& error) {
    EXPECT_STREQ(error.what(), "minIndex must be <= maxIndex");
  }
  // The volume has the full grid's size even for an empty map or a partial range; cells outside
  // the range stay 0.
  DoseVolume empty = doseMapToGridRange(map, 'Z', 0, 2);
  ASSERT_EQ(empty.values.size(), 3u);
  EXPECT_EQ(empty.values[2].size(), 2u);
  EXPECT_EQ(empty.values[2][1].size(), 2u);
  EXPECT_EQ(empty.maxDose, 0.0);

  map.add(voxelCentre(1, 0, 0), 4.0);
  map.add(voxelCentre(0, 1, 1), 2.0);
  map.add(voxelCentre(0, 1, 1) + G4ThreeVector(0.2, 0, 0), 3.0);  // same cell, later in key order: replaces
  map.add(voxelCentre(0, 0, 2), 8.0);
  const DoseVolume middle = doseMapToGridRange(map, 'Z', 0, 1);
  EXPECT_DOUBLE_EQ(middle.values[0][0][1], 4.0);
  EXPECT_DOUBLE_EQ(middle.values[1][1][0], 3.0);
  EXPECT_DOUBLE_EQ(middle.values[2][0][0], 0.0);
  // The 8.0 lies in slice 2, outside the range, and must not raise the maximum that goes with
  // these values.
  EXPECT_DOUBLE_EQ(middle.maxDose, 4.0);
  EXPECT_DOUBLE_EQ(doseMapToGridRange(map, 'X', 0, 0).maxDose, 8.0);
  EXPECT_THROW(doseMapToGridRange(map, 'Q', 0, 1), std::invalid_argument);
}

TEST_F(DoseMapTest, SlicePositionClampsIntoTheGrid)
{
  setGrid({4, 10, 2}, {1, 1, 1});
  // The first number is the slice along the axis; the other two fill the remaining axes in x, y, z
  // order, so for X they are iy and iz.
  SliceVoxel voxel = slicePosition(3, 'X', 5, 1);
  EXPECT_EQ(voxel.ix, 3);
  EXPECT_EQ(voxel.iy, 5);
  EXPECT_EQ(voxel.iz, 1);
  EXPECT_EQ(voxel.centre, voxelCentre(3, 5, 1));
  // With 10 voxels in y and 2 in z, 12 becomes 9 and -3 becomes 0.
  voxel = slicePosition(0, 'X', 12, -3);
  EXPECT_EQ(voxel.iy, 9);
  EXPECT_EQ(voxel.iz, 0);
  voxel = slicePosition(1, 'Y', 2, 1);
  EXPECT_EQ(voxel.ix, 2);
  EXPECT_EQ(voxel.iy, 1);
  EXPECT_EQ(voxel.iz, 1);
  voxel = slicePosition(1, '?', 2, 1);
  EXPECT_EQ(voxel.ix + voxel.iy + voxel.iz, 0);
  // An unknown axis gives a zero centre, which differs from the centre of voxel (0, 0, 0) at
  // (-1.5, -4.5, -0.5).
  EXPECT_EQ(voxel.centre, G4ThreeVector());
}

TEST_F(DoseMapTest, DoseFromEnergyUsesTheDetectorOrTheVoxelMass)
{
  const double water = 1.0 * g / cm3;
  setGrid({2, 1, 1}, {1, 1, 1});
  // 1 MeV is 1.602e-13 J, and 1 mm3 of water weighs 1e-6 kg, which gives 1.602e-7 Gy.
  EXPECT_NEAR(doseFromEnergy(water, 1.0), 1.602176634e-7, 1e-18);

  setGrid({1, 1, 1}, {1, 1, 1});
  detectorCubicVolume = 2000.0;  // 2 cm3 of water: 2 g
  EXPECT_NEAR(doseFromEnergy(water, 1.0), 1.602176634e-13 / 2e-3, 1e-20);
  detectorCubicVolume = 0.0;  // unknown: one voxel's mass
  EXPECT_NEAR(doseFromEnergy(water, 1.0), 1.602176634e-7, 1e-18);

  // A deposit in a material of no density has no dose, not an infinite one.
  EXPECT_EQ(doseFromEnergy(0.0, 1.0), 0.0);
}

TEST_F(DoseMapTest, HitLocationLabelNamesVoxelsOfTheCurrentRun)
{
  RunRecord& record = findOrCreateRunRecord(currentRunKey());
  runConfiguration.gridSize = G4ThreeVector(4, 1, 13);
  // With a single record even the valid index 0 means the whole detector.
  record.voxels.resize(1);
  EXPECT_EQ(hitLocationLabel(0), QStringLiteral("Detector"));
  record.voxels.resize(52);
  // 3 + 4 * 12 = 51 is the last of the 52 voxels; 52 and -1 fall back to the detector's name.
  EXPECT_EQ(hitLocationLabel(3 + 4 * 12), QStringLiteral("Voxel 3-0-12"));
  EXPECT_EQ(hitLocationLabel(52), QStringLiteral("Detector"));
  EXPECT_EQ(hitLocationLabel(-1), QStringLiteral("Detector"));
}

} // namespace
