#pragma once

#include "DoseGridGeometry.h"

#include <vtkSmartPointer.h>

#include <vector>

class vtkImageData;
class vtkPolyData;

// What the 3-D dose view draws, worked out apart from any widget: the doses
// of a slice range on the scoring grid, normalised for the colour table, and
// from them the dose image, the box the outline is drawn around and the set
// of voxels a viewer can see.
class DoseVoxelMesh
{
public:
  // Dose in Gy, indexed [iz][iy][ix]; 0 where there is none.
  using Grid = std::vector<std::vector<std::vector<double>>>;

  // Replaces the doses; their largest becomes the normaliser.
  void setGrid(Grid grid);
  bool isEmpty() const { return m_grid.empty(); }
  double maxDose() const { return m_maxDose; }
  void setLogScale(bool on) { m_logScale = on; }

  // The colour-table value of a dose: 0 without dose, else in (0, 1], with
  // the largest dose at 1 in both scales.
  double normalised(double dose) const;

  // The voxel's centre where the view draws it, in mm.
  static void drawnCentre(const DoseGridGeometry& geometry, int ix, int iy, int iz, double centre[3]);

  // Gives the image the doses' counts and the geometry's origin and
  // spacing, with a double scalar per voxel.
  void shapeDoseImage(vtkImageData* image, const DoseGridGeometry& geometry) const;
  // Writes the normalised doses into an image shaped for this grid.
  void fillDoseImage(vtkImageData* image) const;
  // Two points per axis that span the whole grid, for an outline filter.
  void shapeOutlineBox(vtkImageData* box, const DoseGridGeometry& geometry) const;

  // One point per voxel with dose that is not enclosed by voxels with dose
  // on all six sides, among the first limit[0] x limit[1] x limit[2] voxels:
  // its drawn centre, its normalised dose as the scalars ("Doses") and its
  // indices ("ix", "iy", "iz").
  vtkSmartPointer<vtkPolyData> visibleVoxels(const DoseGridGeometry& geometry, const int limit[3]) const;

private:
  // The grid's counts along X, Y and Z; 0 from the first empty level on.
  void counts(int& nx, int& ny, int& nz) const;

  Grid m_grid;
  double m_maxDose = 0.0;
  bool m_logScale = false;
};
