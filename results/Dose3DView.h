#pragma once

#include "DoseMap.h"
#include "DoseVoxelMesh.h"

#include <QWidget>

#include <vtkSmartPointer.h>

class QHBoxLayout;
class QVTKOpenGLNativeWidget;
class DoseCameraStyle;
class vtkActor;
class vtkAnnotatedCubeActor;
class vtkAxesActor;
class vtkCellPicker;
class vtkColorTransferFunction;
class vtkCubeSource;
class vtkGenericOpenGLRenderWindow;
class vtkGlyph3D;
class vtkImageData;
class vtkOrientationMarkerWidget;
class vtkOutlineFilter;
class vtkPiecewiseFunction;
class vtkPolyDataMapper;
class vtkPropAssembly;
class vtkRenderer;
class vtkRenderWindowInteractor;
class vtkSmartVolumeMapper;
class vtkSphereSource;
class vtkVolume;
class vtkVolumeProperty;

// The 3-D mode of the dose viewer: one coloured cube per voxel with dose in a
// slice range along X, Y or Z, inside a white outline of the whole scoring
// grid, with an orientation marker, over black. A click picks a voxel (its
// outline is highlighted and the viewer is asked for its card); the right
// button and the keys zoom and move the camera through its camera style.
// Works on its own copy of the dose map; what it draws of it comes from a
// DoseVoxelMesh.
class Dose3DView : public QWidget
{
  Q_OBJECT

public:
  explicit Dose3DView(QWidget* parent = nullptr);
  ~Dose3DView() override;

  void setDoseMap(const DoseMap& map);
  void setAxis(char axis);
  void setSliceRange(int first, int last);
  void setLogScale(bool on);
  void setColorMap(int type);
  void setAxesVisible(bool visible);
  double maxDose() const;

  // The legend of the dose viewer floats here, over the scene.
  QHBoxLayout* overlayLayout = nullptr;
  // Largest dose of the slice range last shown; 0 when it holds none.
  double rangeMaxDose = 0.0;

  // For tests and benchmarks: the VTK widget, renderer and render window,
  // the number of voxels drawn, the camera distance, and the display
  // position (VTK's pixels, origin bottom left) of a voxel's drawn centre.
  QVTKOpenGLNativeWidget* vtkWidget() const { return m_vtkWidget; }
  vtkRenderer* renderer() const;
  vtkGenericOpenGLRenderWindow* renderWindow() const;
  int voxelCount() const;
  double cameraDistance() const;
  bool highlightVisible() const;
  bool displayPositionOfVoxel(int ix, int iy, int iz, double& x, double& y) const;

signals:
  void emitVoxelIndexForCardDisplay(int ix, int iy, int iz);
  void emitDestroyCard();

protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void buildScene();
  void buildVoxelPolyData();
  void updateColorTransfer();
  void updateOpacityRamp();
  void placeFocusMarker();
  bool hasRenderWindow() const;
  void render();
  void fillDoseImage();
  void showFocusMarkerAt(const double point[3]);

  int m_colorMap = 0;
  int m_lastMouseY = -1;
  QVTKOpenGLNativeWidget* m_vtkWidget = nullptr;

  vtkSmartPointer<vtkRenderer> m_renderer;
  vtkSmartPointer<vtkGenericOpenGLRenderWindow> m_renderWindow;
  vtkSmartPointer<vtkRenderWindowInteractor> m_interactor;
  // Holds the camera distance and the camera steps.
  vtkSmartPointer<DoseCameraStyle> m_cameraStyle;
  vtkSmartPointer<vtkAnnotatedCubeActor> m_cubeActor;
  vtkSmartPointer<vtkPropAssembly> m_assembly;
  vtkSmartPointer<vtkAxesActor> m_axesActor;
  vtkSmartPointer<vtkImageData> m_doseImage;
  vtkSmartPointer<vtkSmartVolumeMapper> m_volumeMapper;
  vtkSmartPointer<vtkVolume> m_volume;
  vtkSmartPointer<vtkVolumeProperty> m_volumeProperty;
  vtkSmartPointer<vtkColorTransferFunction> m_colorTransfer;
  vtkSmartPointer<vtkPiecewiseFunction> m_opacity;
  vtkSmartPointer<vtkGlyph3D> m_glyph;
  vtkSmartPointer<vtkCubeSource> m_glyphCube;
  vtkSmartPointer<vtkPolyDataMapper> m_glyphMapper;
  vtkSmartPointer<vtkActor> m_glyphActor;
  vtkSmartPointer<vtkImageData> m_outlineBox;
  vtkSmartPointer<vtkOutlineFilter> m_outlineFilter;
  vtkSmartPointer<vtkPolyDataMapper> m_outlineMapper;
  vtkSmartPointer<vtkActor> m_outlineActor;
  vtkSmartPointer<vtkOrientationMarkerWidget> m_markerWidget;
  vtkSmartPointer<vtkCellPicker> m_picker;
  vtkSmartPointer<vtkActor> m_highlightActor;
  vtkSmartPointer<vtkCubeSource> m_highlightCube;
  vtkSmartPointer<vtkPolyDataMapper> m_highlightMapper;
  vtkSmartPointer<vtkSphereSource> m_focusSource;
  vtkSmartPointer<vtkActor> m_focusActor;

  // The doses of the range shown, their max dose and the log-scale flag.
  DoseVoxelMesh m_mesh;
  char m_axis = 'Z';
  int m_rangeFirst = 0;
  int m_rangeLast = 0;
  DoseMap m_doseMap;
  class RenderBatch;
  int m_renderBatch = 0;
  bool m_renderPending = false;
};
