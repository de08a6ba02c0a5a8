/*
 * Turns a grid of doses into the VTK data that a 3-D view draws. setGrid stores the grid and
 * measures its largest dose, and the other methods work from those two plus the log switch.
 * Normalised values are written out at the time of the call, so after a new grid or a change of
 * scale the dose image has to be filled and the voxel points built again. Positions follow one
 * convention: the geometry's first point is the centre of voxel (0, 0, 0), so the grid's outer
 * faces lie half a voxel further out.
 */
#include "DoseVoxelMesh.h"

#include <vtkDoubleArray.h>
#include <vtkImageData.h>
#include <vtkIntArray.h>
#include <vtkPointData.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Starting from 0 gives an empty grid a maximum of 0, which normalised() reads as no dose at all.
double largestDose(const DoseVoxelMesh::Grid& grid)
{
  double largest = 0.0;
  for (const auto& plane : grid) {
    for (const auto& row : plane) {
      for (double v : row)
        largest = std::max(largest, v);
    }
  }
  return largest;
}

} // namespace

void DoseVoxelMesh::setGrid(Grid grid)
{
  m_grid = std::move(grid);
  // Measured from the member, because the parameter has been moved from.
  m_maxDose = largestDose(m_grid);
}

// Looks at the first plane and the first row only, so the grid must be rectangular: the loops
// below index every row with these counts.
void DoseVoxelMesh::counts(int& nx, int& ny, int& nz) const
{
  nz = static_cast<int>(m_grid.size());
  ny = nz > 0 ? static_cast<int>(m_grid.front().size()) : 0;
  nx = ny > 0 ? static_cast<int>(m_grid.front().front().size()) : 0;
}

double DoseVoxelMesh::normalised(double dose) const
{
  // The negated comparisons also send NaN to 0, and a zero maximum never becomes a divisor.
  if (!(m_maxDose > 0.0) || !(dose > 0.0))
    return 0.0;
  // The factor 9 and the added 1 map a ratio of 0 to 0 and of 1 to log10(10) = 1. A tenth of the
  // maximum gives log10(1.9), about 0.28, where the linear scale gives 0.1.
  if (m_logScale)
    return std::min(std::log10(9.0 * dose / m_maxDose + 1.0), 1.0);
  return std::clamp(dose / m_maxDose, 0.0, 1.0);
}

void DoseVoxelMesh::drawnCentre(const DoseGridGeometry& geometry, int ix, int iy, int iz, double centre[3])
{
  const G4ThreeVector& f = geometry.first;
  const G4ThreeVector& d = geometry.voxelSize;
  // The half voxels cancel, so index 0 lands on the first point: with first -45 and size 10, ix =
  // 2 gives 25 - 50 = -25.
  centre[0] = (ix + 0.5) * d.x() + (f.x() - d.x() / 2.0);
  centre[1] = (iy + 0.5) * d.y() + (f.y() - d.y() / 2.0);
  centre[2] = (iz + 0.5) * d.z() + (f.z() - d.z() / 2.0);
}

void DoseVoxelMesh::shapeDoseImage(vtkImageData* image, const DoseGridGeometry& geometry) const
{
  int nx = 0;
  int ny = 0;
  int nz = 0;
  counts(nx, ny, nz);
  image->SetDimensions(nx, ny, nz);
  image->SetOrigin(geometry.first.x(), geometry.first.y(), geometry.first.z());
  image->SetSpacing(geometry.voxelSize.x(), geometry.voxelSize.y(), geometry.voxelSize.z());
  // Allocated after the dimensions, which decide its size; the values are undefined until
  // fillDoseImage writes them.
  image->AllocateScalars(VTK_DOUBLE, 1);
}

void DoseVoxelMesh::fillDoseImage(vtkImageData* image) const
{
  int nx = 0;
  int ny = 0;
  int nz = 0;
  counts(nx, ny, nz);
  auto* scalars = static_cast<double*>(image->GetScalarPointer());
  if (scalars == nullptr)
    return;
  for (int k = 0; k < nz; ++k) {
    for (int j = 0; j < ny; ++j) {
      const std::vector<double>& row = m_grid[k][j];
      // VTK stores X fastest, then Y, then Z. With nx = 4 and ny = 3, voxel (1, 2, 1) is element
      // (1 * 3 + 2) * 4 + 1 = 21.
      double* out = scalars + (static_cast<std::size_t>(k) * ny + j) * nx;
      for (int i = 0; i < nx; ++i)
        out[i] = normalised(row[i]);
    }
  }
  // Writing through the raw pointer goes unnoticed by VTK, so the pipeline must be told that the
  // data changed.
  image->Modified();
}

void DoseVoxelMesh::shapeOutlineBox(vtkImageData* box, const DoseGridGeometry& geometry) const
{
  int nx = 0;
  int ny = 0;
  int nz = 0;
  counts(nx, ny, nz);
  const G4ThreeVector& f = geometry.first;
  const G4ThreeVector& d = geometry.voxelSize;
  box->SetDimensions(2, 2, 2);
  box->SetOrigin(f.x() - d.x() / 2.0, f.y() - d.y() / 2.0, f.z() - d.z() / 2.0);
  // With two points per axis one spacing is the whole edge: 10 voxels of 5 mm starting at 0 give a
  // box from -2.5 to 47.5.
  box->SetSpacing(nx * d.x(), ny * d.y(), nz * d.z());
  box->Modified();
}

vtkSmartPointer<vtkPolyData> DoseVoxelMesh::visibleVoxels(const DoseGridGeometry& geometry, const int limit[3]) const
{
  auto points = vtkSmartPointer<vtkPoints>::New();
  auto doses = vtkSmartPointer<vtkDoubleArray>::New();
  doses->SetName("Doses");
  doses->SetNumberOfComponents(1);
  vtkSmartPointer<vtkIntArray> indices[3];
  const char* names[3] = {"ix", "iy", "iz"};
  for (int a = 0; a < 3; ++a) {
    indices[a] = vtkSmartPointer<vtkIntArray>::New();
    indices[a]->SetName(names[a]);
    indices[a]->SetNumberOfComponents(1);
  }
  int nx = 0;
  int ny = 0;
  int nz = 0;
  counts(nx, ny, nz);
  nz = std::min(limit[2], nz);
  ny = nz > 0 ? std::min(limit[1], ny) : 0;
  nx = ny > 0 ? std::min(limit[0], nx) : 0;
  // A neighbour beyond the limits counts as empty, so voxels on a cut face are kept: with limit[0]
  // = 3, ix = 2 stays even if ix = 3 has dose. The range tests come first to guard the indexing.
  const auto hasDose = [&](int i, int j, int k) {
    return i >= 0 && j >= 0 && k >= 0 && i < nx && j < ny && k < nz && m_grid[k][j][i] > 0.0;
  };
  for (int k = 0; k < nz; ++k) {
    for (int j = 0; j < ny; ++j) {
      const std::vector<double>& row = m_grid[k][j];
      for (int i = 0; i < nx; ++i) {
        const double v = row[i];
        if (!(v > 0.0))
          continue;
        // The cubes are opaque: one enclosed on all six sides by cubes can
        // never be seen or picked, and leaving it out spares most of the
        // geometry of a large dose region.
        if (hasDose(i - 1, j, k) && hasDose(i + 1, j, k) && hasDose(i, j - 1, k) && hasDose(i, j + 1, k)
            && hasDose(i, j, k - 1) && hasDose(i, j, k + 1))
          continue;
        double centre[3];
        drawnCentre(geometry, i, j, k, centre);
        // The point and its four array values are appended together, so entry n of each array
        // belongs to point n.
        points->InsertNextPoint(centre);
        doses->InsertNextValue(normalised(v));
        indices[0]->InsertNextValue(i);
        indices[1]->InsertNextValue(j);
        indices[2]->InsertNextValue(k);
      }
    }
  }
  auto polyData = vtkSmartPointer<vtkPolyData>::New();
  polyData->SetPoints(points);
  polyData->GetPointData()->SetScalars(doses);
  for (const auto& array : indices)
    polyData->GetPointData()->AddArray(array);
  return polyData;
}
