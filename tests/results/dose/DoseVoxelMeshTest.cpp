#include "DoseVoxelMesh.h"

#include <gtest/gtest.h>

#include <vtkDataArray.h>
#include <vtkImageData.h>
#include <vtkNew.h>
#include <vtkPointData.h>
#include <vtkPolyData.h>

#include <cmath>
#include <set>
#include <tuple>

namespace {

// A grid well away from the origin with a different voxel size per axis, so
// that a position taken from the wrong corner or axis shows.
DoseGridGeometry offCentreGeometry(int nx, int ny, int nz)
{
  DoseGridGeometry geometry;
  geometry.voxelSize = G4ThreeVector(2, 3, 4);
  geometry.first = G4ThreeVector(-7, 12, 30);
  geometry.nx = nx;
  geometry.ny = ny;
  geometry.nz = nz;
  return geometry;
}

DoseVoxelMesh::Grid filledGrid(int nx, int ny, int nz, double dose)
{
  return DoseVoxelMesh::Grid(nz, std::vector<std::vector<double>>(ny, std::vector<double>(nx, dose)));
}

using Index = std::tuple<int, int, int>;

} // namespace

TEST(DoseVoxelMesh, OnlyVoxelsThatCanBeSeenBecomePointsAtTheirCentres)
{
  struct Case
  {
    const char* name;
    int nx, ny, nz;
    std::set<Index> leftOut;
  };
  const Case cases[] = {
    // The middle voxel of a full block is hidden on all six sides.
    {"block", 3, 3, 3, {{1, 1, 1}}},
    // In a one-slice grid every voxel shows its faces on the grid's edge.
    {"slab", 3, 3, 1, {}},
    {"rod", 1, 1, 4, {}},
  };
  for (const Case& c : cases) {
    const DoseGridGeometry geometry = offCentreGeometry(c.nx, c.ny, c.nz);
    DoseVoxelMesh mesh;
    mesh.setGrid(filledGrid(c.nx, c.ny, c.nz, 2.0));
    const int limit[3] = {c.nx, c.ny, c.nz};
    const vtkSmartPointer<vtkPolyData> voxels = mesh.visibleVoxels(geometry, limit);
    vtkPointData* data = voxels->GetPointData();
    vtkDataArray* ix = data->GetArray("ix");
    vtkDataArray* iy = data->GetArray("iy");
    vtkDataArray* iz = data->GetArray("iz");
    ASSERT_TRUE(ix && iy && iz) << c.name;
    ASSERT_NE(data->GetScalars(), nullptr);
    EXPECT_STREQ(data->GetScalars()->GetName(), "Doses");

    std::set<Index> shown;
    for (vtkIdType p = 0; p < voxels->GetNumberOfPoints(); ++p) {
      const int i = static_cast<int>(ix->GetTuple1(p));
      const int j = static_cast<int>(iy->GetTuple1(p));
      const int k = static_cast<int>(iz->GetTuple1(p));
      shown.insert({i, j, k});
      double point[3];
      voxels->GetPoint(p, point);
      EXPECT_DOUBLE_EQ(point[0], -7 + 2.0 * i) << c.name;
      EXPECT_DOUBLE_EQ(point[1], 12 + 3.0 * j) << c.name;
      EXPECT_DOUBLE_EQ(point[2], 30 + 4.0 * k) << c.name;
      EXPECT_DOUBLE_EQ(data->GetScalars()->GetTuple1(p), 1.0) << c.name;
    }
    EXPECT_EQ(static_cast<int>(shown.size()), voxels->GetNumberOfPoints()) << c.name;
    for (int k = 0; k < c.nz; ++k) {
      for (int j = 0; j < c.ny; ++j) {
        for (int i = 0; i < c.nx; ++i) {
          const Index index{i, j, k};
          EXPECT_EQ(shown.count(index), c.leftOut.count(index) ? 0U : 1U)
            << c.name << " voxel " << i << "," << j << "," << k;
        }
      }
    }
  }

  // A voxel without dose is no point and hides nothing behind it.
  DoseVoxelMesh mesh;
  DoseVoxelMesh::Grid grid = filledGrid(3, 3, 3, 1.0);
  grid[1][1][2] = 0.0;
  mesh.setGrid(grid);
  const int limit[3] = {3, 3, 3};
  EXPECT_EQ(mesh.visibleVoxels(offCentreGeometry(3, 3, 3), limit)->GetNumberOfPoints(), 26);
}

TEST(DoseVoxelMesh, DoseImageAndOutlineSpanTheGridWithNormalisedDoses)
{
  const DoseGridGeometry geometry = offCentreGeometry(3, 2, 2);
  DoseVoxelMesh::Grid grid = filledGrid(3, 2, 2, 0.0);
  grid[1][0][2] = 4.0;  // the max dose
  grid[0][1][0] = 2.0;
  DoseVoxelMesh mesh;
  mesh.setGrid(grid);
  EXPECT_DOUBLE_EQ(mesh.maxDose(), 4.0);

  vtkNew<vtkImageData> image;
  mesh.shapeDoseImage(image, geometry);
  int dims[3];
  image->GetDimensions(dims);
  EXPECT_EQ(dims[0], 3);
  EXPECT_EQ(dims[1], 2);
  EXPECT_EQ(dims[2], 2);
  const auto valueAt = [&](int i, int j, int k) { return image->GetScalarComponentAsDouble(i, j, k, 0); };
  for (bool log : {false, true}) {
    mesh.setLogScale(log);
    mesh.fillDoseImage(image);
    EXPECT_DOUBLE_EQ(valueAt(2, 0, 1), 1.0) << log;
    EXPECT_DOUBLE_EQ(valueAt(0, 1, 0), log ? std::log10(5.5) : 0.5) << log;
    EXPECT_DOUBLE_EQ(valueAt(1, 1, 1), 0.0) << log;
  }

  // The outline encloses the voxels, half a voxel beyond the outer centres.
  vtkNew<vtkImageData> box;
  mesh.shapeOutlineBox(box, geometry);
  double bounds[6];
  box->GetBounds(bounds);
  const double expected[6] = {-8, -8 + 3 * 2, 10.5, 10.5 + 2 * 3, 28, 28 + 2 * 4};
  for (int b = 0; b < 6; ++b)
    EXPECT_DOUBLE_EQ(bounds[b], expected[b]) << b;
}
