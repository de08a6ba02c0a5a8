// The preview's mesh builders: each mirrors the kernel solid that the run
// builds from the same parameters, in the solid's own frame.
#include "ZTRShapePreview.h"

#include "ZTRShape.h"

#include <vtkCellArray.h>
#include <vtkCleanPolyData.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkPolyDataNormals.h>

#include <cmath>

namespace {

constexpr double pi = 3.14159265358979323846;
constexpr double radiansPerDegree = pi / 180.0;
// Below a full turn by this much a sweep is open and gets end faces.
constexpr double openAzimuthLimit = 6.282185307179586;
// Half a turn less 0.001 radians, the same margin as for the azimuth: a polar span up to this gets
// cut faces.
constexpr double openPolarLimit = 3.1405926535897932;
// An inner radius up to this counts as no hole, and no inner wall is built.
constexpr double noRadius = 1e-6;

// The ids must run round the rim of the quad; a crossed order would fold it into a bow tie.
void addQuad(vtkCellArray* cells, vtkIdType a, vtkIdType b, vtkIdType c, vtkIdType d)
{
  const vtkIdType ids[4] = {a, b, c, d};
  cells->InsertNextCell(4, ids);
}

// The quads of a shell of (rows + 1) x (cols + 1) points laid out row by row,
// and of a second, inner shell right after it facing the other way.
void addShellQuads(vtkCellArray* cells, int rows, int cols, bool hollow)
{
  // Ids of the inner shell start here. With 2 rows and 3 columns a shell has 3 x 4 = 12 points, so
  // the inner one begins at id 12, and p(1, 2) is 1 * 4 + 2 = 6.
  const vtkIdType shellSize = static_cast<vtkIdType>(rows + 1) * (cols + 1);
  const auto p = [cols](int row, int col) { return static_cast<vtkIdType>(row) * (cols + 1) + col; };
  for (int row = 0; row < rows; ++row) {
    for (int col = 0; col < cols; ++col) {
      addQuad(cells, p(row, col), p(row, col + 1), p(row + 1, col + 1), p(row + 1, col));
      if (hollow)
        addQuad(cells, shellSize + p(row, col), shellSize + p(row + 1, col), shellSize + p(row + 1, col + 1),
                shellSize + p(row, col + 1));
    }
  }
}

void addTriangle(vtkCellArray* cells, vtkIdType a, vtkIdType b, vtkIdType c)
{
  const vtkIdType ids[3] = {a, b, c};
  cells->InsertNextCell(3, ids);
}

// Double precision: the points are compared with the kernel's solids, whose
// surface tolerance is far below what single precision can hold.
vtkSmartPointer<vtkPoints> newPoints()
{
  auto points = vtkSmartPointer<vtkPoints>::New();
  points->SetDataTypeToDouble();
  return points;
}

vtkSmartPointer<vtkPolyData> makePolyData(vtkPoints* points, vtkCellArray* cells)
{
  auto mesh = vtkSmartPointer<vtkPolyData>::New();
  mesh->SetPoints(points);
  mesh->SetPolys(cells);
  return mesh;
}

// The faces shared by the tube and the cone: four points per sample angle
// (inner-bottom, outer-bottom, inner-top, outer-top).
void addRingFaces(vtkCellArray* cells, int segments, bool innerWall, bool open)
{
  // Segment j joins the four points of sample j to those of sample j + 1, so callers must have
  // inserted segments + 1 samples. For j = 1 these are ids 4 to 7 and 8 to 11.
  for (int j = 0; j < segments; ++j) {
    const vtkIdType b = 4 * j;
    addQuad(cells, b + 1, b + 5, b + 7, b + 3);
    if (innerWall)
      addQuad(cells, b, b + 2, b + 6, b + 4);
    // Bottom and top rings are needed with or without a hole. At inner radius zero the two inner
    // points meet on the axis, and each quad shrinks to a triangle.
    addQuad(cells, b, b + 1, b + 5, b + 4);
    addQuad(cells, b + 2, b + 6, b + 7, b + 3);
  }
  // An open sweep leaves the first and last samples bare, so each gets a rectangle from its own
  // four points.
  if (open) {
    const vtkIdType e = 4 * segments;
    addQuad(cells, 0, 2, 3, 1);
    addQuad(cells, e, e + 1, e + 3, e + 2);
  }
}

// Height of a cut plane above the flat face at (x, y); a plane that stands
// on edge is left flat.
// The azimuth the kernel's solid turns (the span is wrapped into (0, 360]
// degrees), in radians: a mesh drawn over end - start as given would show the
// other side of the ring whenever the end is not past the start.
double solidSpan(double startDegrees, double endDegrees)
{
  return ZTRShape::azimuthalSpan(startDegrees * radiansPerDegree, endDegrees * radiansPerDegree);
}

// The plane passes through the centre of the face, so the height is zero on the axis and changes
// sign across it. Tilt 45 and direction 0 give 10 at x = 10 and -10 at x = -10; direction 90 makes
// y count instead.
double cutHeight(double tilt, double direction, double x, double y)
{
  const double t = tilt * radiansPerDegree;
  const double d = direction * radiansPerDegree;
  const double c = std::cos(t);
  if (std::abs(c) < 1e-8)
    return 0.0;
  return (std::sin(t) * std::cos(d) * x + std::sin(t) * std::sin(d) * y) / c;
}

} // namespace

// Takes the half X of base and top, the half Y of base and top, then the half height. Points 0 to
// 3 are the base corners and 4 to 7 the top ones in the same order, so a side face joins two
// neighbouring base corners to the two above them.
vtkSmartPointer<vtkPolyData> ZTRShapePreview::buildTrapezoidMesh(double a, double b, double c, double d, double e)
{
  auto points = newPoints();
  points->InsertNextPoint(-a, -c, -e);
  points->InsertNextPoint(a, -c, -e);
  points->InsertNextPoint(a, c, -e);
  points->InsertNextPoint(-a, c, -e);
  points->InsertNextPoint(-b, -d, e);
  points->InsertNextPoint(b, -d, e);
  points->InsertNextPoint(b, d, e);
  points->InsertNextPoint(-b, d, e);
  auto cells = vtkSmartPointer<vtkCellArray>::New();
  addQuad(cells, 0, 1, 2, 3);
  addQuad(cells, 4, 5, 6, 7);
  addQuad(cells, 0, 1, 5, 4);
  addQuad(cells, 1, 2, 6, 5);
  addQuad(cells, 2, 3, 7, 6);
  addQuad(cells, 3, 0, 4, 7);
  return makePolyData(points, cells);
}

vtkSmartPointer<vtkPolyData> ZTRShapePreview::buildSkewedBoxMesh(double dx, double dy, double dz, double alpha,
                                                                 double theta, double phi)
{
  const double tAlpha = std::tan(alpha * radiansPerDegree);
  const double tTheta = std::tan(theta * radiansPerDegree);
  const double cosPhi = std::cos(phi * radiansPerDegree);
  const double sinPhi = std::sin(phi * radiansPerDegree);
  // Corner signs in order round the rectangle, used once for the bottom (ids 0 to 3) and once for
  // the top (4 to 7); the faces rely on this order.
  const int signs[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  auto points = newPoints();
  points->SetNumberOfPoints(8);
  for (int i = 0; i < 8; ++i) {
    const double z = i < 4 ? -dz : dz;
    const double sx = signs[i % 4][0];
    const double sy = signs[i % 4][1];
    // Alpha shears x in proportion to y, while theta slides each level towards phi in proportion
    // to z. As z is signed, bottom and top slide opposite ways and the solid stays centred. With
    // dx = dy = 10, alpha 45 and theta 0, x runs from -20 at the first corner to 20 at the third.
    points->SetPoint(i, sx * dx + sy * dy * tAlpha + z * tTheta * cosPhi, sy * dy + z * tTheta * sinPhi, z);
  }
  auto cells = vtkSmartPointer<vtkCellArray>::New();
  // The bottom runs in reverse order so that it faces down, while the top faces up.
  addQuad(cells, 3, 2, 1, 0);
  addQuad(cells, 4, 5, 6, 7);
  addQuad(cells, 0, 1, 5, 4);
  addQuad(cells, 1, 2, 6, 5);
  addQuad(cells, 2, 3, 7, 6);
  addQuad(cells, 3, 0, 4, 7);
  return makePolyData(points, cells);
}

vtkSmartPointer<vtkPolyData> ZTRShapePreview::buildTubeMesh(int n, double rIn, double rOut, double dz, double start,
                                                            double end, double baseTilt, double baseDir,
                                                            double topTilt, double topDir)
{
  const double span = solidSpan(start, end);
  const double first = start * radiansPerDegree;
  auto points = newPoints();
  // Runs to n inclusive: 48 segments need 49 samples, also for a full turn, where the last sample
  // lies on the first but has ids of its own.
  for (int i = 0; i <= n; ++i) {
    const double phi = first + i * span / n;
    const double c = std::cos(phi), s = std::sin(phi);
    const double xi = rIn * c, yi = rIn * s, xo = rOut * c, yo = rOut * s;
    // The order inner-bottom, outer-bottom, inner-top, outer-top is what addRingFaces() expects. A
    // positive height lifts the bottom but lowers the top, so equal tilts bring the ends together
    // on one side: with dz = 20, tilts of 45, direction 0 and x = 5, z runs from -15 to 15.
    points->InsertNextPoint(xi, yi, cutHeight(baseTilt, baseDir, xi, yi) - dz);
    points->InsertNextPoint(xo, yo, cutHeight(baseTilt, baseDir, xo, yo) - dz);
    points->InsertNextPoint(xi, yi, dz - cutHeight(topTilt, topDir, xi, yi));
    points->InsertNextPoint(xo, yo, dz - cutHeight(topTilt, topDir, xo, yo));
  }
  auto cells = vtkSmartPointer<vtkCellArray>::New();
  addRingFaces(cells, n, rIn > noRadius, std::abs(span) < openAzimuthLimit);
  return makePolyData(points, cells);
}

vtkSmartPointer<vtkPolyData> ZTRShapePreview::buildConeMesh(int n, double baseHole, double baseWidth, double topHole,
                                                            double topWidth, double height, double start, double end)
{
  const double rIn1 = baseHole / 2, rOut1 = baseWidth / 2, rIn2 = topHole / 2, rOut2 = topWidth / 2;
  const double dz = height / 2;
  const double span = solidSpan(start, end);
  const double first = start * radiansPerDegree;
  auto points = newPoints();
  for (int i = 0; i <= n; ++i) {
    const double phi = first + i * span / n;
    const double c = std::cos(phi), s = std::sin(phi);
    points->InsertNextPoint(rIn1 * c, rIn1 * s, -dz);
    points->InsertNextPoint(rOut1 * c, rOut1 * s, -dz);
    points->InsertNextPoint(rIn2 * c, rIn2 * s, dz);
    points->InsertNextPoint(rOut2 * c, rOut2 * s, dz);
  }
  auto cells = vtkSmartPointer<vtkCellArray>::New();
  // A hole at either end is enough for an inner wall; with base hole 10 and top hole 0 it narrows
  // from radius 5 to a point.
  addRingFaces(cells, n, rIn1 > noRadius || rIn2 > noRadius, std::abs(span) < openAzimuthLimit);
  return makePolyData(points, cells);
}

vtkSmartPointer<vtkPolyData> ZTRShapePreview::buildSphereMesh(int n, double hole, double width, double start,
                                                              double end, double polar, double spanAngle)
{
  const double rIn = hole / 2, rOut = width / 2;
  // At least 8 steps each way, with polar steps about half the azimuth steps: n = 32 gives 32 by
  // 16, and n = 16 gives 16 by 8.
  int nPhi = 8, nTheta = 8;
  if (n > 8) {
    nPhi = n;
    nTheta = n > 17 ? n / 2 : 8;
  }
  const double dPhi = solidSpan(start, end);
  const double dTheta = ((polar + spanAngle) - polar) * radiansPerDegree;
  const double phi0 = start * radiansPerDegree;
  const double theta0 = polar * radiansPerDegree;
  const bool hollow = rIn > noRadius;
  const bool openPhi = std::abs(dPhi) <= openAzimuthLimit;
  const bool openTheta = std::abs(dTheta) <= openPolarLimit;

  auto points = newPoints();
  // One row per polar angle, measured from +Z, and one column per azimuth, matching the rows and
  // columns passed to addShellQuads().
  const auto addShell = [&](double r) {
    for (int j = 0; j <= nTheta; ++j) {
      const double theta = theta0 + j * dTheta / nTheta;
      for (int k = 0; k <= nPhi; ++k) {
        const double phi = phi0 + k * dPhi / nPhi;
        points->InsertNextPoint(r * std::sin(theta) * std::cos(phi), r * std::sin(theta) * std::sin(phi),
                                r * std::cos(theta));
      }
    }
  };
  // The outer shell goes first, since addShellQuads() and q() look for the inner one right behind
  // it.
  addShell(rOut);
  if (hollow)
    addShell(rIn);
  const vtkIdType shellSize = static_cast<vtkIdType>(nTheta + 1) * (nPhi + 1);
  const auto p = [&](int j, int k) { return static_cast<vtkIdType>(j) * (nPhi + 1) + k; };
  const auto q = [&](int j, int k) { return shellSize + p(j, k); };

  auto cells = vtkSmartPointer<vtkCellArray>::New();
  addShellQuads(cells, nTheta, nPhi, hollow);
  // In a hollow sphere the cut faces bridge matching edge points of the outer and inner shells.
  if (hollow) {
    if (openPhi) {
      for (int j = 0; j < nTheta; ++j) {
        addQuad(cells, p(j, 0), p(j + 1, 0), q(j + 1, 0), q(j, 0));
        addQuad(cells, p(j, nPhi), p(j + 1, nPhi), q(j + 1, nPhi), q(j, nPhi));
      }
    }
    if (openTheta) {
      for (int k = 1; k <= nPhi; ++k) {
        addQuad(cells, p(0, k - 1), p(0, k), q(0, k), q(0, k - 1));
        addQuad(cells, p(nTheta, k - 1), p(nTheta, k), q(nTheta, k), q(nTheta, k - 1));
      }
    }
  } else if (openPhi || openTheta) {
    // Without an inner shell the cut faces run to the centre instead: flat fans at the azimuth
    // ends, cones at the polar ends. The point is added after the shell, so the shell's ids stay
    // valid.
    const vtkIdType centre = points->InsertNextPoint(0, 0, 0);
    if (openPhi) {
      for (int j = 0; j < nTheta; ++j) {
        addTriangle(cells, p(j, 0), p(j + 1, 0), centre);
        addTriangle(cells, p(j, nPhi), p(j + 1, nPhi), centre);
      }
    }
    if (openTheta) {
      for (int k = 1; k <= nPhi; ++k) {
        addTriangle(cells, p(0, k - 1), p(0, k), centre);
        addTriangle(cells, p(nTheta, k - 1), p(nTheta, k), centre);
      }
    }
  }

  // Merges points that coincide exactly. At polar angle 0, for example, every column of the first
  // row lands on the pole, and 33 points become one.
  auto clean = vtkSmartPointer<vtkCleanPolyData>::New();
  clean->SetInputData(makePolyData(points, cells));
  clean->Update();
  auto normals = vtkSmartPointer<vtkPolyDataNormals>::New();
  normals->SetInputConnection(clean->GetOutputPort());
  // The cut faces at the two azimuth ends are wound alike although they look opposite ways, so the
  // filter has to reorder polygons to agree and point outwards. With splitting off, sharp edges
  // keep their shared points.
  normals->ConsistencyOn();
  normals->AutoOrientNormalsOn();
  normals->SplittingOff();
  normals->Update();
  vtkSmartPointer<vtkPolyData> mesh = normals->GetOutput();
  return mesh;
}

vtkSmartPointer<vtkPolyData> ZTRShapePreview::buildTorusMesh(int nPhi, int nTube, double hole, double width,
                                                             double ring, double start, double end)
{
  // Here r and rIn are the radii of the tube and its bore, and sweep is the distance from the Z
  // axis to the tube's centre line. Width 10 and ring 40 give a reach of 25 on the outside and 15
  // on the inside.
  const double rIn = hole / 2, r = width / 2, sweep = ring / 2;
  const double dPhi = solidSpan(start, end);
  const double phi0 = start * radiansPerDegree;
  const bool hollow = rIn > noRadius;

  auto points = newPoints();
  const auto addShell = [&](double radius) {
    for (int i = 0; i <= nPhi; ++i) {
      const double phi = phi0 + i * dPhi / nPhi;
      for (int k = 0; k <= nTube; ++k) {
        const double psi = k * 2.0 * pi / nTube;
        const double reach = radius * std::cos(psi) + sweep;
        points->InsertNextPoint(reach * std::cos(phi), reach * std::sin(phi), radius * std::sin(psi));
      }
    }
  };
  addShell(r);
  if (hollow)
    addShell(rIn);
  const vtkIdType shellSize = static_cast<vtkIdType>(nPhi + 1) * (nTube + 1);
  const auto p = [&](int i, int k) { return static_cast<vtkIdType>(i) * (nTube + 1) + k; };
  const auto q = [&](int i, int k) { return shellSize + p(i, k); };

  auto cells = vtkSmartPointer<vtkCellArray>::New();
  addShellQuads(cells, nPhi, nTube, hollow);
  // Only an open sweep shows the tube's cross-section, so a full ring gets no end faces.
  if (std::abs(dPhi) < openAzimuthLimit) {
    if (hollow) {
      for (int k = 1; k <= nTube; ++k) {
        // The two ends look opposite ways, so the second is wound in reverse.
        addQuad(cells, p(0, k - 1), p(0, k), q(0, k), q(0, k - 1));
        addQuad(cells, p(nPhi, k - 1), q(nPhi, k - 1), q(nPhi, k), p(nPhi, k));
      }
    } else {
      const double phi1 = phi0 + dPhi;
      // A tube without a bore is closed by a fan of triangles round the centre of its circle at
      // each end.
      const vtkIdType c0 = points->InsertNextPoint(sweep * std::cos(phi0), sweep * std::sin(phi0), 0);
      const vtkIdType c1 = points->InsertNextPoint(sweep * std::cos(phi1), sweep * std::sin(phi1), 0);
      for (int k = 1; k <= nTube; ++k) {
        addTriangle(cells, p(0, k - 1), p(0, k), c0);
        addTriangle(cells, p(nPhi, k - 1), c1, p(nPhi, k));
      }
    }
  }
  return makePolyData(points, cells);
}
