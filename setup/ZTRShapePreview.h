#pragma once

#include "G4ThreeVector.hh"

#include <QColor>

#include <QVTKOpenGLNativeWidget.h>
#include <vtkActor.h>
#include <vtkPolyData.h>
#include <vtkRenderer.h>
#include <vtkSmartPointer.h>

class vtkInformationObjectBaseKey;

// The small view of one solid inside the shape editor. Its mesh is the one
// the panels publish to the scene graph, so every 3-D view draws the solid
// exactly as shown here. Only the left button turns it.
class ZTRShapePreview : public QVTKOpenGLNativeWidget
{
  Q_OBJECT

public:
  explicit ZTRShapePreview(QWidget* parent = nullptr);

  // Replaces the solid. Lengths are full widths and heights (mm), angles in
  // degrees. A type outside Box..Torus keeps the mesh it had.
  void rebuild(int shapeType, double width, double holeWidth, double topWidth, double topHoleWidth,
               double ringWidth, double depth, double topY, double height, double startAngle, double endAngle,
               double polarAngle, double spanAngle, double shearAngle, double zPolarTilt, double zAzimuth,
               double baseTilt, double baseTiltDirection, double topTilt, double topTiltDirection);
  // Degrees about X, Y, Z; kept for every later solid.
  void setRotation(const G4ThreeVector& rotation);
  void setShapeColor(const QColor& color);
  void applyThemeBackground();

  // The mesh of a solid as this preview shows it (nullptr for a type outside
  // Box..Torus). A curved solid's mesh carries a twin with half the segments
  // for views that draw many solids at a time: at the size a solid has there,
  // the full segment count only costs drawing time.
  static vtkSmartPointer<vtkPolyData> buildShapeMesh(int shapeType, double width, double holeWidth, double topWidth,
                                                     double topHoleWidth, double ringWidth, double depth,
                                                     double topY, double height, double startAngle,
                                                     double endAngle, double polarAngle, double spanAngle,
                                                     double shearAngle, double zPolarTilt, double zAzimuth,
                                                     double baseTilt, double baseTiltDirection, double topTilt,
                                                     double topTiltDirection);
  // What a crowded scene draws for a mesh: its coarser twin when it has one
  // made since the mesh last changed, otherwise the mesh itself (null stays
  // null).
  static vtkPolyData* sceneMesh(vtkPolyData* mesh);
  static vtkInformationObjectBaseKey* SCENE_MESH();

  // Mesh builders: lengths in mm, angles in degrees, the solid's own frame
  // (centred, axis along Z), as the kernel's solid of the same parameters;
  // the azimuth from start to end wraps as the solid's does.
  static vtkSmartPointer<vtkPolyData> buildTrapezoidMesh(double baseHalfX, double topHalfX, double baseHalfY,
                                                         double topHalfY, double halfHeight);
  static vtkSmartPointer<vtkPolyData> buildSkewedBoxMesh(double halfX, double halfY, double halfZ, double alpha,
                                                         double theta, double phi);
  static vtkSmartPointer<vtkPolyData> buildTubeMesh(int segments, double innerRadius, double outerRadius,
                                                    double halfHeight, double startAngle, double endAngle,
                                                    double baseTilt, double baseTiltDirection, double topTilt,
                                                    double topTiltDirection);
  static vtkSmartPointer<vtkPolyData> buildConeMesh(int segments, double baseHoleWidth, double baseWidth,
                                                    double topHoleWidth, double topWidth, double height,
                                                    double startAngle, double endAngle);
  static vtkSmartPointer<vtkPolyData> buildSphereMesh(int segments, double holeWidth, double width,
                                                      double startAngle, double endAngle, double polarAngle,
                                                      double spanAngle);
  static vtkSmartPointer<vtkPolyData> buildTorusMesh(int azimuthSegments, int tubeSegments, double holeWidth,
                                                     double width, double ringWidth, double startAngle,
                                                     double endAngle);

  vtkSmartPointer<vtkPolyData> mesh;
  vtkSmartPointer<vtkRenderer> renderer;
  vtkSmartPointer<vtkActor> shapeActor;
  QColor shapeColor = QColor(QStringLiteral("#4a90e2"));
  G4ThreeVector rotation;

private:
  void removeShapeActor();
  void setupCamera();
  void renderNow();
};
