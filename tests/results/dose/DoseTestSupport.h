#pragma once

#include "DoseMap.h"

#include "G4ThreeVector.hh"

#include <gtest/gtest.h>

#include <QPointF>

#include <functional>

// Every dose test starts from the default configuration, no run results and
// an empty dose map, and leaves them so.
class DoseTest : public ::testing::Test
{
protected:
  void SetUp() override;
  void TearDown() override;
};

// A scoring grid of nx x ny x nz voxels of the given size around the origin.
void configureGrid(int nx, int ny, int nz, const G4ThreeVector& voxelSize = G4ThreeVector(2, 2, 2),
                   const G4ThreeVector& origin = G4ThreeVector());

// Fills the process-wide dose map with dose(ix, iy, iz) at every voxel centre
// of the configured grid (doses that are not positive are left out).
void fillDoseMap(const std::function<double(int, int, int)>& dose);

// A real kernel run of the program's own detector construction and actions:
// a square beam of protons along +z into a water box, scored on the grid
// given. The defaults are the proton Bragg-peak run of the dose viewer.
struct WaterRun
{
  G4ThreeVector detectorSize = G4ThreeVector(50, 50, 100);  // mm
  G4ThreeVector gridSize = G4ThreeVector(50, 50, 100);  // voxels
  G4ThreeVector voxelSize = G4ThreeVector(1, 1, 1);  // mm
  G4ThreeVector beamBoxSize = G4ThreeVector(10, 10, 0);  // mm
  double energy = 100.0;  // MeV
  int events = 2000;
};
void runProtonsIntoWater(const WaterRun& run);

// Fills the widget's background from the theme, as the results page does
// for the views it holds, so that screenshots look as in the program.
void paintAsOnThePage(class QWidget& widget);

// The mean position of the image's pixels that match, and how many matched.
QPointF centroidOfPixels(const class QImage& image, const std::function<bool(int x, int y, const class QColor&)>& match,
                         int* count);

// Runs the event loop until the condition holds or the time is up.
bool waitFor(const std::function<bool()>& condition, int milliseconds = 60000);
