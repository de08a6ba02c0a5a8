#pragma once

#include <QColor>
#include <QHash>
#include <QString>
#include <QWidget>

#include "G4ThreeVector.hh"

#include <vtkSmartPointer.h>

#include <array>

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
  vtkActor* objectActor(const QString& uuid) const;
  vtkActor* objectArrows(const QString& uuid) const;
  int objectActorCount() const { return m_objectActors.size(); }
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
  struct ObjectActorEntry
  {
    vtkSmartPointer<vtkActor> actor;
    vtkSmartPointer<vtkTransform> transform;
    vtkSmartPointer<vtkActor> arrows;
    // What the actor and the arrows were built from: an unchanged object
    // keeps them, and with them the geometry already on the graphics card.
    vtkPolyData* mesh = nullptr;
    G4ThreeVector arrowPosition;
    G4ThreeVector arrowRotation;
    G4ThreeVector arrowDirection;
  };

  void applyTheme();
  void setupOrientationAxes();
  void styleOutlinedActor(vtkActor* actor);
  void styleFlatActor(vtkActor* actor);
  void syncBackgroundCamera();
  void render();
  void focusCameraOn(vtkProp* prop);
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
  // Keyed by object uuid; picking maps an actor back through this table,
  // since the actors of this VTK carry no object name.
  QHash<QString, ObjectActorEntry> m_objectActors;
  std::array<double, 3> m_viewAxis{{0, 0, 1}};
  bool m_syncingCamera = false;
  unsigned long m_cameraObserver = 0;
  unsigned long m_pressObserver = 0;
};
