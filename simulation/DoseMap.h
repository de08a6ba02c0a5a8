#pragma once

#include "DoseGridGeometry.h"

#include "G4ThreeVector.hh"

#include <map>
#include <optional>
#include <vector>

// Dose per scoring voxel of the last run: voxel centre (mm) -> dose (Gy).
// Keys are ordered z first, then y, then x, and compared exactly. Filled at
// the end of a run, cleared before the next; readers that keep it copy it,
// and the copy keeps the grid its doses were scored on.
class DoseMap
{
public:
  // A dose that is not above 0 is ignored, so no entry ever holds 0.
  void add(const G4ThreeVector& centre, double dose);
  void clear()
  {
    m_doses.clear();
    m_grid.reset();
  }
  // The grid of the run the doses come from, set by that run.
  void setGrid(const DoseGridGeometry& grid) { m_grid = grid; }
  // That grid; for a map no run has filled, doseGridGeometry().
  DoseGridGeometry grid() const;

  const std::map<G4ThreeVector, double>& entries() const { return m_doses; }
  std::size_t size() const { return m_doses.size(); }
  bool isEmpty() const { return m_doses.empty(); }

private:
  std::map<G4ThreeVector, double> m_doses;
  std::optional<DoseGridGeometry> m_grid;
};

inline DoseMap doseMap;

// Rows of doses (Gy): for 'Z' ny rows of nx, for 'Y' nz rows of nx, for 'X'
// nz rows of ny.
using DoseSlice = std::vector<std::vector<double>>;

// A dose array [iz][iy][ix] of the whole grid with its largest value.
struct DoseVolume
{
  std::vector<std::vector<std::vector<double>>> values;
  double maxDose = 0.0;
};

// Both bin the map's entries on the map's own grid (DoseMap::grid).
// The entries within half a voxel of the slice plane, summed per cell. An
// index outside the grid gives no rows. Throws std::invalid_argument for an
// axis other than 'X', 'Y' or 'Z'.
DoseSlice doseMapSlice(const DoseMap& map, int sliceIndex, char axis);
// The entries whose index along the axis lies in [minIndex, maxIndex]; a later
// entry in key order replaces an earlier one in the same cell. Throws
// std::invalid_argument for an inverted range or an unknown axis.
DoseVolume doseMapToGridRange(const DoseMap& map, char axis, int minIndex, int maxIndex);
