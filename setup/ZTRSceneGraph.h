#pragma once

#include "G4ThreeVector.hh"

#include <QHash>
#include <QObject>
#include <QString>

#include <vtkActor.h>
#include <vtkPolyData.h>
#include <vtkRenderer.h>
#include <vtkSmartPointer.h>

class vtkTransform;

// The surface meshes that the shape editors build, shared by reference with
// the scene preview and the simulation view. Placement and fields are read
// from the run configuration whenever an actor is built, never stored here.
class ZTRSceneGraph : public QObject
{
  Q_OBJECT

public:
  static ZTRSceneGraph& instance();
  ~ZTRSceneGraph() override;

  // Adds one translucent actor per configured scene object with a mesh.
  void addObjectActors(const vtkSmartPointer<vtkRenderer>& renderer);
  // The detector mesh placed as configured, translucent, not yet added anywhere.
  vtkSmartPointer<vtkActor> makeDetectorActor();
  // One unpickable glyph actor showing a local field's direction inside the
  // mesh placed at that position and rotation; the mesh may be null.
  vtkSmartPointer<vtkActor> makeFieldArrows(const G4ThreeVector& position, const G4ThreeVector& rotation,
                                            const G4ThreeVector& fieldDirection, vtkPolyData* mesh);

  // Published by the detector panel and the scene-object editors.
  vtkSmartPointer<vtkPolyData> detectorMesh;
  // Keyed by object uuid; entries of deleted objects stay and are skipped.
  QHash<QString, vtkSmartPointer<vtkPolyData>> objectMeshes;

private:
  ZTRSceneGraph();
  vtkSmartPointer<vtkPolyData> makeArrowGlyph(double shaftLength, double tipLength, double tipRadius);
  void applyTranslucentStyle(vtkActor* actor);
};

// Places a mesh in the scene: rotated by -z about Z, then -y about Y, then
// -x about X (degrees), then moved to the position (mm).
void objectTransform(vtkTransform* transform, const G4ThreeVector& position, const G4ThreeVector& rotation);
