#pragma once

#include <QColor>
#include <QHash>
#include <QString>
#include <QWidget>

#include "G4ThreeVector.hh"

#include <vtkSmartPointer.h>
#include <vtkType.h>

#include <array>
#include <vector>

class QFrame;
class QLabel;
class QVTKOpenGLNativeWidget;
class vtkActor;
class vtkAppendPolyData;
class vtkAxesActor;
class vtkCubeSource;
class vtkGenericOpenGLRenderWindow;
class vtkObject;
class vtkOrientationMarkerWidget;
class vtkOutlineSource;
class vtkPolyData;
class vtkPolyDataMapper;
class vtkProp;
class vtkRenderer;
class vtkTransform;

// The 3-D preview of the run configuration beside the setup panels: world
// box, emitter, detector, scene objects and their field arrows. It only
// reads the configuration and the scene graph's meshes; a click on the
// emitter, the detector or an object turns the view onto it and asks for
// that object's panel.
class ZTRScenePreviewer : public QWidget
{
  Q_OBJECT

public:
  explicit ZTRScenePreviewer(QWidget* parent = nullptr);
  ~ZTRScenePreviewer() override;

  void updateEmitterActor();
  void updateWorldActor();
  void updateDetectorActor();
  void refreshObjectActors();
  // The dose grid's outline, shown while the run scores on a grid.
  void updateGridOutline();
  void aimCamera();

  // What the view holds, for the run-setup page and for tests.
  QVTKOpenGLNativeWidget* vtkWidget() const { return m_vtkWidget; }
  vtkRenderer* sceneRenderer() const;
  vtkRenderer* overlayRenderer() const;
  vtkRenderer* backgroundRenderer() const;
  vtkActor* worldActor() const;
  vtkActor* emitterActor() const;
  vtkActor* detectorActor() const;
  vtkActor* detectorArrows() const;
  vtkActor* gridOutline() const;
  // The actor that draws the object (shared with other objects), null when
  // the object is not drawn.
  vtkActor* objectActor(const QString& uuid) const;
  vtkActor* objectArrows(const QString& uuid) const;
  // Where the object lies in the scene; false when it is not drawn.
  bool objectBounds(const QString& uuid, double bounds[6]) const;
  int objectActorCount() const { return m_objects.size(); }
  QColor backgroundColor() const { return m_backgroundColor; }
  std::array<double, 3> viewAxis() const { return m_viewAxis; }
  // Picks at display coordinates (origin lower left), as a left click does.
  void pickAt(int x, int y);

signals:
  void focusEmitterControl();
  void focusDetectorControl();
  void focusObjectControl(QString uuid);

public slots:
  void onCameraRotationRequested(std::array<double, 3> rotation);

private:
  // One drawn scene object: what its geometry was placed from, so that an
  // unchanged object is left alone, and its field arrows.
  struct ObjectEntry
  {
    vtkSmartPointer<vtkPolyData> mesh;
    vtkMTimeType meshTime = 0;
    G4ThreeVector position;
    G4ThreeVector rotation;
    int group = -1;
    double bounds[6] = {0, 0, 0, 0, 0, 0};
    vtkSmartPointer<vtkActor> arrows;
    G4ThreeVector arrowPosition;
    G4ThreeVector arrowRotation;
    G4ThreeVector arrowDirection;
  };
  // Objects are drawn a few dozen to an actor, their meshes placed and
  // appended into one polydata: where OpenGL runs in software each actor
  // costs a draw call of its own, and an edit re-sends only its group.
  struct ObjectGroup
  {
    vtkSmartPointer<vtkActor> actor;
    // The actor's input, refilled in place: a new input would also make the
    // mapper regenerate its shaders.
    vtkSmartPointer<vtkPolyData> geometry;
    std::vector<QString> members;        // in the order of their cells
    std::vector<vtkIdType> firstCells;  // first cell of each member
    bool stale = true;
  };

  void applyTheme();
  void setupOrientationAxes();
  void styleOutlinedActor(vtkActor* actor);
  void styleFlatActor(vtkActor* actor);
  void syncBackgroundCamera();
  // Fits the camera again, keeping its direction, when the scene's extent
  // is not the one it was last fitted to; edits that move nothing keep the
  // user's own view.
  void refitIfExtentChanged();
  void styleGridOutline();
  void render();
  void focusCameraOn(vtkProp* prop);
  void focusCameraOnBounds(const double* bounds);
  int groupWithRoom();
  void rebuildGroup(ObjectGroup& group);
  void dropObject(const QString& uuid);
  void rebuildObjectArrows();
  void onLeftButtonPress(vtkObject* caller, unsigned long event, void* data);
  static void cameraModified(vtkObject* caller, unsigned long event, void* clientData, void* callData);

  QColor m_surfaceColor;
  QColor m_edgeColor;
  QColor m_backgroundColor;
  QFrame* m_frame = nullptr;
  QLabel* m_titleLabel = nullptr;
  QVTKOpenGLNativeWidget* m_vtkWidget = nullptr;
  vtkSmartPointer<vtkRenderer> m_sceneRenderer;
  vtkSmartPointer<vtkGenericOpenGLRenderWindow> m_renderWindow;
  vtkSmartPointer<vtkRenderer> m_overlayRenderer;
  vtkSmartPointer<vtkRenderer> m_backgroundRenderer;
  vtkSmartPointer<vtkAxesActor> m_axesActor;
  vtkSmartPointer<vtkOrientationMarkerWidget> m_orientationWidget;
  vtkSmartPointer<vtkCubeSource> m_worldSource;
  vtkSmartPointer<vtkActor> m_worldActor;
  vtkSmartPointer<vtkPolyDataMapper> m_worldMapper;
  vtkSmartPointer<vtkAppendPolyData> m_emitterSource;
  vtkSmartPointer<vtkActor> m_emitterActor;
  vtkSmartPointer<vtkPolyDataMapper> m_emitterMapper;
  vtkSmartPointer<vtkTransform> m_emitterTransform;
  vtkSmartPointer<vtkPolyData> m_detectorMesh;
  vtkSmartPointer<vtkActor> m_detectorActor;
  vtkSmartPointer<vtkPolyDataMapper> m_detectorMapper;
  vtkSmartPointer<vtkTransform> m_detectorTransform;
  vtkSmartPointer<vtkActor> m_detectorArrows;
  vtkSmartPointer<vtkOutlineSource> m_gridSource;
  vtkSmartPointer<vtkActor> m_gridOutline;
  std::array<double, 6> m_fittedBounds{{0, -1, 0, -1, 0, -1}};
  // Keyed by object uuid; picking maps a group's cell back to its object,
  // since the actors of this VTK carry no object name.
  QHash<QString, ObjectEntry> m_objects;
  std::vector<ObjectGroup> m_groups;
  // Whether the objects are drawn by their coarser twins (a crowded scene).
  bool m_drawTwins = false;
  // The field arrows of all objects, drawn by one glyph actor: each field's
  // own actor (kept per object) is only the source of its arrows, since every
  // actor drawn costs as much again as its few arrows.
  vtkSmartPointer<vtkActor> m_objectArrows;
  vtkSmartPointer<vtkPolyData> m_objectArrowPoints;
  std::array<double, 3> m_viewAxis{{0, 0, 1}};
  bool m_syncingCamera = false;
  unsigned long m_cameraObserver = 0;
  unsigned long m_pressObserver = 0;
};
