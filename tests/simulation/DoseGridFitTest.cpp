#include "DoseGridFit.h"
#include "SimulationTestSupport.h"

#include "G4PhysicalConstants.hh"

#include <cmath>

// How much of the detector a dose grid leaves out, and whether the grid fits
// in the world: what the run-setup page says before a run.
namespace {

using DoseGridFitTest = SimulationTest;

} // namespace

TEST_F(DoseGridFitTest, TheShareOfTheDetectorOutsideTheGrid)
{
  const struct
  {
    const char* name;
    ZTRShape::Type shape;
    G4ThreeVector size, rotation, gridSize, voxelSize;
    double outside;
  } cases[] = {
    {"no grid", ZTRShape::Box, {100, 100, 100}, {}, {1, 1, 1}, {10, 10, 10}, 0.0},
    {"box in a larger grid", ZTRShape::Box, {20, 20, 5}, {}, {5, 5, 5}, {10, 10, 10}, 0.0},
    {"box flush with the grid", ZTRShape::Box, {50, 50, 50}, {}, {5, 5, 5}, {10, 10, 10}, 0.0},
    {"box twice the grid", ZTRShape::Box, {100, 100, 100}, {}, {5, 5, 5}, {10, 10, 10}, 0.875},
    {"sphere around a grid", ZTRShape::Sphere, {100, 100, 100}, {}, {5, 5, 5}, {10, 10, 10},
     1.0 - 125000.0 / (4.0 / 3.0 * pi * 50 * 50 * 50)},
    // A long bar turned onto the grid's long axis fits; unturned it does not.
    {"bar along x", ZTRShape::Box, {100, 10, 10}, {}, {12, 2, 2}, {10, 10, 10}, 0.0},
    {"bar turned onto y", ZTRShape::Box, {100, 10, 10}, {0, 0, 90}, {12, 2, 2}, {10, 10, 10}, 0.8},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    runConfiguration.detectorShape = c.shape;
    runConfiguration.detectorSize = c.size;
    runConfiguration.detectorRotation = c.rotation;
    runConfiguration.gridSize = c.gridSize;
    runConfiguration.voxelSize = c.voxelSize;
    EXPECT_NEAR(detectorFractionOutsideGrid(), c.outside, 0.01);
  }
}

TEST_F(DoseGridFitTest, AGridMustLieInsideTheWorld)
{
  // World 300 x 300 x 400 mm.
  const struct
  {
    const char* name;
    G4ThreeVector gridSize, voxelSize, origin;
    bool fits;
  } cases[] = {
    {"no grid", {1, 1, 1}, {1000, 1000, 1000}, {}, true},
    {"flush with the world's faces", {30, 30, 40}, {10, 10, 10}, {}, true},
    {"500 mm grid", {50, 50, 50}, {10, 10, 10}, {}, false},
    {"moved past a face", {10, 10, 10}, {10, 10, 10}, {0, 0, 160}, false},
    {"moved up to a face", {10, 10, 10}, {10, 10, 10}, {0, 0, 150}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    runConfiguration.gridSize = c.gridSize;
    runConfiguration.voxelSize = c.voxelSize;
    runConfiguration.gridOrigin = c.origin;
    EXPECT_EQ(doseGridWorldProblem().isEmpty(), c.fits) << doseGridWorldProblem().toStdString();
  }
}
