/*
 * Tests the configured voxel grid against the world by arithmetic on each axis, and against the
 * detector by sampling its solid at lattice points. Both tests take the grid's half size from
 * doseGridHalfSize and answer with an empty text or 0 when isDoseGridMode finds no grid. The input
 * is the shared runConfiguration, so an answer holds only until that changes.
 */
#include "DoseGridFit.h"

#include "DetectorRotation.h"
#include "RunConfiguration.h"
#include "VoxelGrid.h"

#include "G4VSolid.hh"

#include <cmath>
#include <memory>

namespace {

QString millimetres(double value)
{
  return QString::number(value, 'g', 6);
}

} // namespace

G4ThreeVector doseGridHalfSize()
{
  const G4ThreeVector& v = runConfiguration.voxelSize;
  return G4ThreeVector(voxelCount(runConfiguration.gridSize.x()) * v.x(),
                       voxelCount(runConfiguration.gridSize.y()) * v.y(),
                       voxelCount(runConfiguration.gridSize.z()) * v.z())
         / 2.0;
}

bool isDoseGridMode()
{
  // An exact comparison: only 1 x 1 x 1 means no grid, so 1 x 1 x 2 already counts as one.
  return runConfiguration.gridSize != G4ThreeVector(1.0, 1.0, 1.0);
}

QString doseGridWorldProblem()
{
  if (!isDoseGridMode())
    return QString();
  const G4ThreeVector half = doseGridHalfSize();
  const G4ThreeVector& origin = runConfiguration.gridOrigin;
  const G4ThreeVector world = runConfiguration.worldSize * 1000.0;
  bool fits = true;
  for (int axis = 0; axis < 3; ++axis) {
    // A grid flush with the world's faces fits; rounding of the two sums
    // must not refuse it.
    const double reach = std::abs(origin[axis]) + half[axis];
    // In a world 1000 mm wide, a grid of half size 50 centred at 450 reaches 500 and fits; centred
    // at 451 it is refused.
    fits = fits && reach <= world[axis] / 2.0 * (1.0 + 1e-12);
  }
  if (fits)
    return QString();
  return QStringLiteral("The dose grid (%1 × %2 × %3 mm around (%4, %5, %6) mm) reaches beyond the world "
                        "(%7 × %8 × %9 mm around the origin), where nothing can be scored. Make the grid smaller "
                        "or move it, or enlarge the world.")
    .arg(millimetres(2 * half.x()), millimetres(2 * half.y()), millimetres(2 * half.z()), millimetres(origin.x()),
         millimetres(origin.y()), millimetres(origin.z()), millimetres(world.x()), millimetres(world.y()),
         millimetres(world.z()));
}

double detectorFractionOutsideGrid()
{
  if (!isDoseGridMode())
    return 0.0;
  std::unique_ptr<G4VSolid> solid(buildDetectorSolid());
  if (solid == nullptr)
    return 0.0;
  G4ThreeVector low, high;
  solid->BoundingLimits(low, high);
  const G4RotationMatrix rotation = rotationOf(runConfiguration.detectorRotation);
  const G4ThreeVector half = doseGridHalfSize();
  // Cell centres only, so that a detector flush with the grid's faces has no
  // sample on them.
  constexpr int steps = 40;
  const G4ThreeVector cell = (high - low) / steps;
  long inside = 0;
  long outside = 0;
  for (int i = 0; i < steps; ++i) {
    for (int j = 0; j < steps; ++j) {
      for (int k = 0; k < steps; ++k) {
        const G4ThreeVector point(low.x() + (i + 0.5) * cell.x(), low.y() + (j + 0.5) * cell.y(),
                                  low.z() + (k + 0.5) * cell.z());
        if (solid->Inside(point) == kOutside)
          continue;
        ++inside;
        // The lattice lies in the solid's own frame, so the point is turned into the grid's axes;
        // the grid origin drops out because both are centred on it.
        const G4ThreeVector inGrid = rotation * point;
        if (std::abs(inGrid.x()) > half.x() || std::abs(inGrid.y()) > half.y() || std::abs(inGrid.z()) > half.z())
          ++outside;
      }
    }
  }
  // The cells are equal, so counts stand for volumes: 8000 of 32000 inside points beyond the grid
  // give 0.25.
  return inside == 0 ? 0.0 : static_cast<double>(outside) / inside;
}
