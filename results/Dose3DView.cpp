/*
 * Draws a dose map as coloured voxel cubes in a VTK scene and turns clicks, drags and keys into
 * picks and camera moves. The constructor builds the scene once; setDoseMap then runs setAxis,
 * which runs setSliceRange, which fills m_mesh, shapes the image and outline, and rebuilds the
 * cubes. Colour and scale changes reuse the grid already in m_mesh. Rendering goes through
 * render(), which a RenderBatch can hold back until the outermost update ends. Mouse and key
 * events reach the handlers through an event filter on the VTK widget.
 */
#include "Dose3DView.h"

#include "DoseCameraStyle.h"
#include "SettingsFile.h"
#include "ThemeManager.h"
#include "VoxelGrid.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QToolTip>
#include <QVBoxLayout>
#include <QVTKInteractor.h>
#include <QVTKOpenGLNativeWidget.h>
#include <QWindow>

#include <vtkActor.h>
#include <vtkAnnotatedCubeActor.h>
#include <vtkAutoInit.h>
#include <vtkAxesActor.h>
#include <vtkCamera.h>
#include <vtkCaptionActor2D.h>
#include <vtkCell.h>
#include <vtkCellPicker.h>
#include <vtkColorTransferFunction.h>
#include <vtkCubeSource.h>
#include <vtkGenericOpenGLRenderWindow.h>
#include <vtkGlyph3D.h>
#include <vtkIdTypeArray.h>
#include <vtkImageData.h>
#include <vtkNamedColors.h>
#include <vtkOrientationMarkerWidget.h>
#include <vtkOutlineFilter.h>
#include <vtkPiecewiseFunction.h>
#include <vtkPointData.h>
#include <vtkPolyData.h>
#include <vtkPolyDataMapper.h>
#include <vtkPropAssembly.h>
#include <vtkProperty.h>
#include <vtkRenderWindowInteractor.h>
#include <vtkRenderer.h>
#include <vtkSmartVolumeMapper.h>
#include <vtkSphereSource.h>
#include <vtkTextProperty.h>
#include <vtkVolume.h>
#include <vtkVolumeProperty.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <iostream>

// The view's own library registers the OpenGL implementations it creates
// through VTK's factories (renderer, volume mapper helpers, text, camera
// style), whichever program links it.
VTK_MODULE_INIT(vtkRenderingOpenGL2);
VTK_MODULE_INIT(vtkRenderingVolumeOpenGL2);
VTK_MODULE_INIT(vtkRenderingFreeType);
VTK_MODULE_INIT(vtkInteractionStyle);

namespace {

void setColor(vtkProperty* property, const QColor& color)
{
  property->SetColor(color.redF(), color.greenF(), color.blueF());
}

} // namespace

Dose3DView::Dose3DView(QWidget* parent)
  : QWidget(parent)
  , m_colorMap(selectedDoseColor)
{
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  m_vtkWidget = new QVTKOpenGLNativeWidget(this);
  layout->addWidget(m_vtkWidget);
  // The layout sits on the VTK widget itself, so whatever is added to it floats over the picture.
  overlayLayout = new QHBoxLayout(m_vtkWidget);
  overlayLayout->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  overlayLayout->setContentsMargins(10, 30, 0, 10);
  // The view handles the VTK widget's clicks and keys itself.
  m_vtkWidget->installEventFilter(this);
  buildScene();
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  resize(800, 600);
  setAttribute(Qt::WA_MouseTracking);
  setFocusPolicy(Qt::StrongFocus);
}

Dose3DView::~Dose3DView()
{
  // The marker widget is switched off while its interactor and render window still exist, because
  // disabling it detaches it from both.
  if (m_markerWidget)
    m_markerWidget->SetEnabled(0);
  // Deleted here, while the smart pointers still hold the scene. Left to QWidget's destructor, the
  // child would go only after those members had been released.
  delete m_vtkWidget;
  m_vtkWidget = nullptr;
}

vtkRenderer* Dose3DView::renderer() const
{
  return m_renderer;
}

vtkGenericOpenGLRenderWindow* Dose3DView::renderWindow() const
{
  return m_renderWindow;
}

bool Dose3DView::hasRenderWindow() const
{
  return m_renderWindow != nullptr;
}

void Dose3DView::render()
{
  // Without a window the request is dropped. Inside a batch it is only noted, however often it is
  // made, and the batch's end carries it out.
  if (!m_renderWindow)
    return;
  if (m_renderBatch > 0) {
    m_renderPending = true;
    return;
  }
  m_renderWindow->Render();
}

// An update made of several steps renders once, when its outermost step
// ends: a frame of a large grid costs far more than the steps themselves.
class Dose3DView::RenderBatch
{
public:
  explicit RenderBatch(Dose3DView& view)
    : m_view(view)
  {
    // Batches nest by counting. In setDoseMap the count goes 1, 2, 3 as setAxis and setSliceRange
    // open their own, and only the step back to 0 renders.
    ++m_view.m_renderBatch;
  }
  ~RenderBatch()
  {
    // The count is already 0 when render() is called, so the request goes through instead of being
    // noted again. If no step asked for a frame, none is drawn.
    if (--m_view.m_renderBatch == 0 && m_view.m_renderPending) {
      m_view.m_renderPending = false;
      m_view.render();
    }
  }
  // A copy would lower the count a second time for a single increase.
  RenderBatch(const RenderBatch&) = delete;
  RenderBatch& operator=(const RenderBatch&) = delete;

private:
  Dose3DView& m_view;
};

void Dose3DView::buildScene()
{
  // Built once: a second build would leave the first scene's widgets and
  // observers attached to the render window.
  if (m_vtkWidget == nullptr || m_renderer)
    return;

  m_renderer = vtkSmartPointer<vtkRenderer>::New();
  m_renderWindow = vtkSmartPointer<vtkGenericOpenGLRenderWindow>::New();
  m_vtkWidget->setRenderWindow(m_renderWindow);
  m_renderWindow->AddRenderer(m_renderer);
  m_interactor = vtkSmartPointer<QVTKInteractor>::New();
  m_interactor->SetRenderWindow(m_renderWindow);
  m_renderWindow->SetInteractor(m_interactor);
  m_cameraStyle = vtkSmartPointer<DoseCameraStyle>::New();
  // The style receives the renderer before the interactor is initialized and before the first dose
  // map makes setAxis fit the camera through it.
  m_cameraStyle->setSceneRenderer(m_renderer);
  m_interactor->SetInteractorStyle(m_cameraStyle);
  m_interactor->Initialize();

  m_doseImage = vtkSmartPointer<vtkImageData>::New();
  m_volumeMapper = vtkSmartPointer<vtkSmartVolumeMapper>::New();
  m_volume = vtkSmartPointer<vtkVolume>::New();
  m_volumeProperty = vtkSmartPointer<vtkVolumeProperty>::New();
  m_colorTransfer = vtkSmartPointer<vtkColorTransferFunction>::New();
  m_opacity = vtkSmartPointer<vtkPiecewiseFunction>::New();
  m_volumeProperty->SetColor(0, m_colorTransfer);
  m_volumeProperty->SetScalarOpacity(0, m_opacity);
  m_volumeProperty->ShadeOff(0);
  // Full ambient light with no diffuse or specular part shows the colours of the table as they
  // are, whatever the viewing angle. The cubes, outline and highlight below use the same setting.
  m_volumeProperty->SetAmbient(0, 1.0);
  m_volumeProperty->SetDiffuse(0, 0.0);
  m_volumeProperty->SetSpecular(0, 0.0);
  m_volumeProperty->SetInterpolationTypeToLinear();
  m_volume->SetMapper(m_volumeMapper);
  m_volume->SetProperty(m_volumeProperty);
  m_renderer->AddVolume(m_volume);
  // The volume starts hidden: the cubes of the glyph actor show the dose. Its image still matters,
  // because the cube sizes and the index checks for a click are read from it.
  m_volume->VisibilityOff();

  m_glyphCube = vtkSmartPointer<vtkCubeSource>::New();
  m_glyph = vtkSmartPointer<vtkGlyph3D>::New();
  m_glyph->SetSourceConnection(m_glyphCube->GetOutputPort(0));
  // An empty input lets the filter run before the first grid arrives, and voxelCount then gives 0.
  m_glyph->SetInputData(vtkSmartPointer<vtkPolyData>::New());
  // The source cube already gets the voxel's size in setSliceRange. Scaling by data would make
  // cubes with different doses differ in size.
  m_glyph->SetScaleModeToDataScalingOff();
  m_glyph->SetScaleFactor(1.0);
  // Each output point carries the number of the input point it was made from. mousePressEvent
  // looks this array up by the same name to get from a picked cube back to its voxel, so the two
  // strings must match.
  m_glyph->GeneratePointIdsOn();
  m_glyph->SetPointIdsName("InputPointIds");
  m_glyphMapper = vtkSmartPointer<vtkPolyDataMapper>::New();
  m_glyphMapper->SetInputConnection(m_glyph->GetOutputPort(0));
  m_glyphActor = vtkSmartPointer<vtkActor>::New();
  m_glyphActor->SetMapper(m_glyphMapper);
  vtkProperty* glyphProperty = m_glyphActor->GetProperty();
  glyphProperty->SetInterpolationToFlat();
  glyphProperty->LightingOff();
  glyphProperty->SetAmbient(1.0);
  glyphProperty->SetDiffuse(0.0);
  glyphProperty->SetSpecular(0.0);
  glyphProperty->SetOpacity(1.0);
  glyphProperty->SetRepresentationToSurface();
  glyphProperty->EdgeVisibilityOn();
  glyphProperty->SetEdgeColor(0.0, 0.0, 0.0);
  glyphProperty->SetLineWidth(1.0);
  m_renderer->AddActor(m_glyphActor);

  m_outlineBox = vtkSmartPointer<vtkImageData>::New();
  m_outlineFilter = vtkSmartPointer<vtkOutlineFilter>::New();
  m_outlineFilter->SetInputData(m_outlineBox);
  m_outlineMapper = vtkSmartPointer<vtkPolyDataMapper>::New();
  m_outlineMapper->SetInputConnection(m_outlineFilter->GetOutputPort(0));
  m_outlineActor = vtkSmartPointer<vtkActor>::New();
  m_outlineActor->SetMapper(m_outlineMapper);
  vtkProperty* outlineProperty = m_outlineActor->GetProperty();
  outlineProperty->SetColor(1.0, 1.0, 1.0);
  outlineProperty->SetLineWidth(2.0);
  outlineProperty->LightingOff();
  outlineProperty->SetAmbient(1.0);
  outlineProperty->SetDiffuse(0.0);
  outlineProperty->SetSpecular(0.0);
  outlineProperty->SetOpacity(1.0);
  // Nothing to outline until a grid is shown.
  m_outlineActor->VisibilityOff();
  m_renderer->AddActor(m_outlineActor);

  m_axesActor = vtkSmartPointer<vtkAxesActor>::New();
  m_axesActor->SetXAxisLabelText("X");
  m_axesActor->SetYAxisLabelText("Y");
  m_axesActor->SetZAxisLabelText("Z");
  m_cubeActor = vtkSmartPointer<vtkAnnotatedCubeActor>::New();
  m_cubeActor->SetXPlusFaceText("L");
  m_cubeActor->SetXMinusFaceText("R");
  m_cubeActor->SetYPlusFaceText("P");
  m_cubeActor->SetYMinusFaceText("A");
  m_cubeActor->SetZPlusFaceText("S");
  m_cubeActor->SetZMinusFaceText("I");
  m_cubeActor->SetFaceTextScale(0.55);
  const QColor secondary = ThemeManager::instance()->secondary();
  const QColor tertiary = ThemeManager::instance()->tertiary();
  setColor(m_cubeActor->GetCubeProperty(), secondary);
  setColor(m_cubeActor->GetTextEdgesProperty(), tertiary);
  vtkNew<vtkNamedColors> named;
  m_cubeActor->GetXPlusFaceProperty()->SetColor(named->GetColor3d("Tomato").GetData());
  m_cubeActor->GetXMinusFaceProperty()->SetColor(named->GetColor3d("Tomato").GetData());
  m_cubeActor->GetYPlusFaceProperty()->SetColor(named->GetColor3d("SeaGreen").GetData());
  m_cubeActor->GetYMinusFaceProperty()->SetColor(named->GetColor3d("SeaGreen").GetData());
  m_cubeActor->GetZPlusFaceProperty()->SetColor(named->GetColor3d("DeepSkyBlue").GetData());
  m_cubeActor->GetZMinusFaceProperty()->SetColor(named->GetColor3d("DeepSkyBlue").GetData());
  vtkProperty* cubeProperty = m_cubeActor->GetCubeProperty();
  cubeProperty->SetLineWidth(1.0);
  cubeProperty->EdgeVisibilityOn();
  cubeProperty->SetEdgeColor(tertiary.redF(), tertiary.greenF(), tertiary.blueF());
  cubeProperty->SetAmbient(1.0);
  cubeProperty->SetDiffuse(0.0);
  cubeProperty->SetSpecular(0.0);
  m_assembly = vtkSmartPointer<vtkPropAssembly>::New();
  m_assembly->AddPart(m_axesActor);
  m_assembly->AddPart(m_cubeActor);
  m_markerWidget = vtkSmartPointer<vtkOrientationMarkerWidget>::New();
  // The interactor has to be set before the widget is enabled, since enabling attaches the widget
  // to that interactor.
  m_markerWidget->SetInteractor(m_interactor);
  m_markerWidget->SetOrientationMarker(m_assembly);
  // The marker takes the lower left corner, one fifth of the window's width and height.
  m_markerWidget->SetViewport(0.0, 0.0, 0.2, 0.2);
  m_markerWidget->SetEnabled(1);
  // The marker turns with the camera but cannot itself be dragged or resized.
  m_markerWidget->SetInteractive(0);

  m_picker = vtkSmartPointer<vtkCellPicker>::New();
  // The tolerance is a fraction of the render window's diagonal, not a distance in the scene.
  m_picker->SetTolerance(0.01);
  // Only the voxel cubes can be picked. A hit on the outline, the highlight or the focus sphere
  // would give a cell number of other geometry, which mousePressEvent would then look up in the
  // glyph output.
  m_picker->PickFromListOn();
  m_picker->AddPickList(m_glyphActor);

  m_highlightCube = vtkSmartPointer<vtkCubeSource>::New();
  m_highlightMapper = vtkSmartPointer<vtkPolyDataMapper>::New();
  m_highlightMapper->SetInputConnection(m_highlightCube->GetOutputPort());
  m_highlightActor = vtkSmartPointer<vtkActor>::New();
  m_highlightActor->SetMapper(m_highlightMapper);
  vtkProperty* highlightProperty = m_highlightActor->GetProperty();
  highlightProperty->SetRepresentationToWireframe();
  highlightProperty->SetColor(1.0, 1.0, 1.0);
  highlightProperty->SetLineWidth(8.0);
  highlightProperty->LightingOff();
  highlightProperty->SetAmbient(1.0);
  highlightProperty->SetDiffuse(0.0);
  highlightProperty->SetSpecular(0.0);
  highlightProperty->SetOpacity(1.0);
  // Hidden until a click finds a voxel.
  m_highlightActor->VisibilityOff();
  m_renderer->AddActor(m_highlightActor);

  m_focusSource = vtkSmartPointer<vtkSphereSource>::New();
  m_focusSource->SetRadius(0.5);
  auto focusMapper = vtkSmartPointer<vtkPolyDataMapper>::New();
  focusMapper->SetInputConnection(m_focusSource->GetOutputPort());
  m_focusActor = vtkSmartPointer<vtkActor>::New();
  m_focusActor->SetMapper(focusMapper);
  m_focusActor->GetProperty()->SetColor(1.0, 0.078, 0.576);
  // At opacity 0 the sphere is not seen, although its actor counts as visible and its position
  // follows the focal point and the clicks.
  m_focusActor->GetProperty()->SetOpacity(0.0);
  m_focusActor->PickableOff();
  m_focusActor->VisibilityOn();
  m_renderer->AddActor(m_focusActor);

  placeFocusMarker();
  updateColorTransfer();
}

void Dose3DView::placeFocusMarker()
{
  if (!m_renderer || !m_focusActor || m_renderer->GetActiveCamera() == nullptr)
    return;
  m_focusActor->SetPosition(m_renderer->GetActiveCamera()->GetFocalPoint());
  render();
}

void Dose3DView::updateColorTransfer()
{
  if (!m_colorTransfer)
    return;
  DoseColor::Type type = static_cast<DoseColor::Type>(m_colorMap);
  // A number outside 0 to 6 draws as Viridis, while m_colorMap itself keeps the number it was
  // given.
  if (m_colorMap < 0 || m_colorMap > 6)
    type = DoseColor::Viridis;
  const QVector<QColor> table = ThemeManager::instance()->doseColorTable(type);
  // Points of the previous table must go first: where a new table has fewer entries, old colours
  // would remain between the new ones.
  m_colorTransfer->RemoveAllPoints();
  const int n = table.size();
  if (n == 0) {
    // Without a table the colours fall back to a grey ramp from black at 0 to white at 1.
    for (int i = 0; i <= 255; ++i)
      m_colorTransfer->AddRGBPoint(i / 255.0, i / 255.0, i / 255.0, i / 255.0);
  } else {
    for (int j = 0; j < n; ++j) {
      // The entries are spread evenly over 0 to 1: five colours lie at 0, 0.25, 0.5, 0.75 and 1. A
      // single colour goes to 0, which avoids dividing by n - 1 = 0.
      const double x = n > 1 ? static_cast<double>(j) / (n - 1) : 0.0;
      m_colorTransfer->AddRGBPoint(x, table.at(j).redF(), table.at(j).greenF(), table.at(j).blueF());
    }
  }
  m_renderer->SetBackground(0.0, 0.0, 0.0);
  m_colorTransfer->Modified();
  render();
}

void Dose3DView::updateOpacityRamp()
{
  if (!m_volumeMapper || !m_doseImage)
    return;
  m_opacity->RemoveAllPoints();
  // Opacity runs linearly between these points: a scalar of 0.1 gets 0.7 and one of 0.5 gets 0.9,
  // and from 0.8 upwards it is full. This affects the volume only; the cubes have their own fixed
  // opacity.
  m_opacity->AddPoint(0.0, 0.6);
  m_opacity->AddPoint(0.2, 0.8);
  m_opacity->AddPoint(0.8, 1.0);
  m_opacity->AddPoint(1.0, 1.0);
  render();
}

double Dose3DView::maxDose() const
{
  return m_mesh.maxDose();
}

void Dose3DView::fillDoseImage()
{
  // The image must already have its dimensions from shapeDoseImage. setSliceRange sees to that,
  // and setLogScale can refill directly because the grid's shape stays the same.
  m_mesh.fillDoseImage(m_doseImage);
  m_volumeMapper->SetInputData(m_doseImage);
  m_volumeMapper->Update();
  m_volumeMapper->Modified();
}

// Rebuilds everything drawn from the slices first to last along the current axis. There are four
// outcomes: an exception or an empty range leaves the drawn voxels alone, a range without dose
// clears them, and any other range replaces them.
void Dose3DView::setSliceRange(int first, int last)
{
  const RenderBatch batch(*this);
  if (!m_renderer)
    return;
  m_rangeFirst = first;
  m_rangeLast = last;
  DoseVolume volume;
  try {
    // The ends may come in either order: 9 and 2 select the same slices as 2 and 9. The members
    // above keep them as given.
    volume = doseMapToGridRange(m_doseMap, m_axis, std::min(first, last), std::max(first, last));
  } catch (const std::exception& error) {
    // Only a corrupted axis letter gets here; the scene stays as it is.
    std::cerr << "3-D dose view: " << error.what() << std::endl;
    return;
  }
  // Set before the empty check, so it describes the requested range even where m_mesh keeps its
  // previous grid.
  rangeMaxDose = volume.maxDose;
  if (volume.values.empty())
    return;
  m_mesh.setGrid(std::move(volume.values));
  // Written as a negated comparison so that a maximum that is not a number also counts as no dose.
  if (!(m_mesh.maxDose() > 0.0)) {
    // A range without dose shows no voxels rather than those of the last one.
    m_glyph->SetInputData(vtkSmartPointer<vtkPolyData>::New());
    m_glyph->Update();
    // The highlighted voxel is no longer drawn, so its frame goes as well.
    m_highlightActor->VisibilityOff();
    render();
    return;
  }

  const DoseGridGeometry grid = doseGridGeometry();
  m_mesh.shapeDoseImage(m_doseImage, grid);
  double spacing[3];
  // The spacing is read back from the image just shaped, so that cubes, highlight and image share
  // one voxel size.
  m_doseImage->GetSpacing(spacing);
  m_glyphCube->SetXLength(spacing[0]);
  m_glyphCube->SetYLength(spacing[1]);
  m_glyphCube->SetZLength(spacing[2]);
  // The sphere fits inside a voxel: with spacings of 2, 1 and 4 its radius is 0.5, half the
  // shortest side.
  m_focusSource->SetRadius(0.5 * std::min({spacing[0], spacing[1], spacing[2]}));
  fillDoseImage();

  m_mesh.shapeOutlineBox(m_outlineBox, grid);
  m_outlineFilter->Update();
  m_outlineMapper->Update();
  m_outlineActor->VisibilityOn();

  buildVoxelPolyData();
}

void Dose3DView::buildVoxelPolyData()
{
  if (!m_glyph || !m_doseImage)
    return;
  int dims[3] = {0, 0, 0};
  m_doseImage->GetDimensions(dims);
  // The grid and the image agree unless a range update found no slices.
  const vtkSmartPointer<vtkPolyData> polyData = m_mesh.visibleVoxels(doseGridGeometry(), dims);
  m_glyph->SetInputData(polyData);
  m_glyph->Update();
  // The cubes take their colours from the transfer function that updateColorTransfer fills, and
  // the range set below matches the 0 to 1 over which it places them.
  m_glyphMapper->SetLookupTable(m_colorTransfer);
  m_glyphMapper->SetScalarRange(0.0, 1.0);
  m_glyphMapper->Update();
  m_glyphActor->VisibilityOn();
  render();
}

int Dose3DView::voxelCount() const
{
  if (!m_glyph)
    return 0;
  // The filter's input is counted, with one point per voxel. Its output holds all the corner
  // points of every cube and would give a multiple of the number.
  auto* input = vtkPolyData::SafeDownCast(m_glyph->GetInput());
  return input ? static_cast<int>(input->GetNumberOfPoints()) : 0;
}

double Dose3DView::cameraDistance() const
{
  // Without a camera style the answer is a fixed 3.0.
  return m_cameraStyle ? m_cameraStyle->cameraDistance() : 3.0;
}

bool Dose3DView::highlightVisible() const
{
  return m_highlightActor && m_highlightActor->GetVisibility();
}

// Projects a voxel's drawn centre to VTK display coordinates, which are pixels counted from the
// lower left corner, the same system mousePressEvent passes to the picker. Without a renderer it
// returns false and leaves x and y untouched.
bool Dose3DView::displayPositionOfVoxel(int ix, int iy, int iz, double& x, double& y) const
{
  if (!m_renderer)
    return false;
  double centre[3];
  DoseVoxelMesh::drawnCentre(doseGridGeometry(), ix, iy, iz, centre);
  m_renderer->SetWorldPoint(centre[0], centre[1], centre[2], 1.0);
  m_renderer->WorldToDisplay();
  double display[3];
  m_renderer->GetDisplayPoint(display);
  x = display[0];
  y = display[1];
  return true;
}

void Dose3DView::setLogScale(bool on)
{
  const RenderBatch batch(*this);
  // The choice is stored before the check, so switching the scale without a dose still reaches
  // m_mesh.
  m_mesh.setLogScale(on);
  if (!m_doseImage || m_mesh.isEmpty() || !(m_mesh.maxDose() > 0.0))
    return;
  fillDoseImage();
  buildVoxelPolyData();
  if (hasRenderWindow())
    updateOpacityRamp();
}

void Dose3DView::setColorMap(int type)
{
  const RenderBatch batch(*this);
  m_colorMap = type;
  updateColorTransfer();
  buildVoxelPolyData();
  if (hasRenderWindow()) {
    updateOpacityRamp();
    render();
  }
}

void Dose3DView::setAxesVisible(bool visible)
{
  if (m_assembly)
    m_assembly->SetVisibility(visible);
  render();
}

// Selects the slicing axis, shows every slice along it and refits the camera, so an earlier
// partial slice range is not kept.
void Dose3DView::setAxis(char axis)
{
  const RenderBatch batch(*this);
  m_axis = axis;
  const DoseGridGeometry grid = doseGridGeometry();
  // A letter other than X, Y or Z keeps the previous last slice and leaves it to setSliceRange to
  // report the error.
  int last = m_rangeLast;
  if (axis == 'X')
    last = grid.nx - 1;
  else if (axis == 'Y')
    last = grid.ny - 1;
  else if (axis == 'Z')
    last = grid.nz - 1;
  setSliceRange(0, last);
  if (!m_renderer)
    return;

  m_cameraStyle->fitToGrid(axis, grid, m_renderWindow->GetSize());
  // The camera has moved, and clipping planes left from its old position could cut off part of the
  // grid.
  m_renderer->ResetCameraClippingRange();
  render();
}

void Dose3DView::setDoseMap(const DoseMap& map)
{
  const RenderBatch batch(*this);
  // The map must be stored first, because the slices that setAxis requests are read from it. The
  // current axis letter is kept.
  m_doseMap = map;
  setAxis(m_axis);
}

void Dose3DView::showFocusMarkerAt(const double point[3])
{
  m_focusActor->SetPosition(point[0], point[1], point[2]);
  m_focusActor->VisibilityOn();
  render();
}

// Handles a press in two ways. If the picker hits a cube, its voxel indices are emitted and the
// voxel is framed; if it hits nothing, the card is dismissed and the focus marker goes where the
// click meets the plane through the camera's focal point.
void Dose3DView::mousePressEvent(QMouseEvent* event)
{
  // Remembered before the early return, so that a right-button drag can zoom even while there is
  // no dose.
  if (event->button() == Qt::RightButton)
    m_lastMouseY = qRound(event->localPos().y());
  if (m_mesh.isEmpty() || !m_doseImage || !m_renderer) {
    // An empty text hides a tooltip that is still showing.
    QToolTip::showText(QPoint(), QString());
    return;
  }
  QWindow* window = m_vtkWidget->window()->windowHandle();
  const double ratio = window ? window->devicePixelRatio() : m_vtkWidget->devicePixelRatioF();
  const int heightPixels = static_cast<int>(m_vtkWidget->height() * ratio);
  const int ex = qRound(event->localPos().x());
  const int ey = qRound(event->localPos().y());
  const int x = static_cast<int>(ex * ratio);
  // Qt counts logical pixels from the top, VTK device pixels from the bottom. With a ratio of 2
  // and a height of 300, a click at y = 10 becomes 600 - 20 - 1 = 579.
  const int y = static_cast<int>(heightPixels - ey * ratio - 1);

  m_picker->Pick(x, y, 0.0, m_renderer);
  if (m_picker->GetCellId() < 0) {
    emit emitDestroyCard();
    m_highlightActor->VisibilityOff();
    double near[4];
    double far[4];
    // Depth 0 gives the point under the cursor on the near clipping plane and depth 1, below, the
    // one on the far plane. Together they span the line of sight.
    m_renderer->SetDisplayPoint(x, y, 0.0);
    m_renderer->DisplayToWorld();
    m_renderer->GetWorldPoint(near);
    m_renderer->SetDisplayPoint(x, y, 1.0);
    m_renderer->DisplayToWorld();
    m_renderer->GetWorldPoint(far);
    // The points are homogeneous, and a fourth component of 0 cannot be divided out.
    if (near[3] == 0.0 || far[3] == 0.0)
      return;
    double p0[3];
    double ray[3];
    for (int a = 0; a < 3; ++a) {
      p0[a] = near[a] / near[3];
      ray[a] = far[a] / far[3] - p0[a];
    }
    const double length = std::sqrt(ray[0] * ray[0] + ray[1] * ray[1] + ray[2] * ray[2]);
    // Two coinciding points give no direction to normalize.
    if (!(length > 0.0))
      return;
    for (double& r : ray)
      r /= length;
    vtkCamera* camera = m_renderer->GetActiveCamera();
    const double* n = camera->GetDirectionOfProjection();
    const double* focal = camera->GetFocalPoint();
    const double rn = ray[0] * n[0] + ray[1] * n[1] + ray[2] * n[2];
    // A ray almost parallel to the focal plane meets it nowhere or extremely far away, so the
    // marker stays where it is.
    if (std::abs(rn) <= 1e-6)
      return;
    // s is the distance along the ray to the focal plane. From p0 = (0, 0, 10) with ray and n both
    // (0, 0, -1) and the focal point at (0, 0, 4), it is (-6)(-1) / 1 = 6, and the marker lands at
    // z = 4.
    const double s = ((focal[0] - p0[0]) * n[0] + (focal[1] - p0[1]) * n[1] + (focal[2] - p0[2]) * n[2]) / rn;
    const double marker[3] = {p0[0] + s * ray[0], p0[1] + s * ray[1], p0[2] + s * ray[2]};
    showFocusMarkerAt(marker);
    return;
  }

  static const double origin[3] = {0.0, 0.0, 0.0};
  vtkPolyData* output = m_glyph->GetOutput();
  vtkCell* cell = output->GetCell(m_picker->GetCellId());
  vtkPointData* data = output->GetPointData();
  // The glyph filter copies the input's point data to every corner of a cube, so the index arrays
  // can be read directly from the picked cell's points.
  auto* inputIds = vtkIdTypeArray::SafeDownCast(data->GetArray("InputPointIds"));
  auto* ixArray = vtkIntArray::SafeDownCast(data->GetArray("ix"));
  auto* iyArray = vtkIntArray::SafeDownCast(data->GetArray("iy"));
  auto* izArray = vtkIntArray::SafeDownCast(data->GetArray("iz"));
  if (cell == nullptr || cell->GetNumberOfPoints() == 0 || !inputIds || !ixArray || !iyArray || !izArray) {
    showFocusMarkerAt(origin);
    return;
  }
  // Any corner would do, since all points of one cube carry the same voxel's data. p counts in the
  // filter's output and q in its input.
  const vtkIdType p = cell->GetPointId(0);
  const vtkIdType q = inputIds->GetValue(p);
  const int ix = ixArray->GetValue(p);
  const int iy = iyArray->GetValue(p);
  const int iz = izArray->GetValue(p);
  int dims[3];
  m_doseImage->GetDimensions(dims);
  auto* input = vtkPolyData::SafeDownCast(m_glyph->GetInput());
  // Indices outside the image or an id outside the input mean that the picked data do not fit the
  // current grid. No signal is sent then, and the marker goes to the origin.
  if (ix < 0 || iy < 0 || iz < 0 || ix >= dims[0] || iy >= dims[1] || iz >= dims[2] || input == nullptr
      || q < 0 || q >= input->GetNumberOfPoints()) {
    m_highlightActor->VisibilityOff();
    showFocusMarkerAt(origin);
    return;
  }
  double centre[3];
  // The input point is the centre on which the cube was placed, so the frame lines up with it
  // exactly.
  input->GetPoint(q, centre);
  emit emitVoxelIndexForCardDisplay(ix, iy, iz);
  double spacing[3];
  m_doseImage->GetSpacing(spacing);
  // The frame is 1 % larger than the voxel so that its lines lie just outside the cube's faces: a
  // side of 2 becomes 2.02, or 0.01 more at each end.
  m_highlightCube->SetXLength(1.01 * spacing[0]);
  m_highlightCube->SetYLength(1.01 * spacing[1]);
  m_highlightCube->SetZLength(1.01 * spacing[2]);
  m_highlightActor->SetPosition(centre);
  m_highlightActor->VisibilityOn();
  showFocusMarkerAt(centre);
}

void Dose3DView::mouseMoveEvent(QMouseEvent* event)
{
  const int y = qRound(event->localPos().y());
  // The value -1 means that no earlier position is known, so there is no distance to zoom by.
  if ((event->buttons() & Qt::RightButton) && m_lastMouseY != -1 && m_renderer) {
    m_cameraStyle->dragZoom(y - m_lastMouseY);
    if (hasRenderWindow())
      render();
    m_renderer->ResetCameraClippingRange();
  }
  // Updated at every move, so each event passes on only its own step: a drag from 100 over 110 to
  // 113 zooms by 10 and then by 3.
  m_lastMouseY = y;
}

void Dose3DView::mouseReleaseEvent(QMouseEvent* event)
{
  if (event->button() == Qt::RightButton)
    m_lastMouseY = -1;
}

void Dose3DView::keyPressEvent(QKeyEvent* event)
{
  // Accepted even without a scene, so the key does not travel on to the parent widget.
  event->accept();
  if (!m_renderer)
    return;
  m_cameraStyle->pressKey(event->key());
  if (hasRenderWindow())
    render();
  m_renderer->ResetCameraClippingRange();
}

void Dose3DView::showEvent(QShowEvent* event)
{
  QWidget::showEvent(event);
  if (hasRenderWindow()) {
    updateOpacityRamp();
    render();
  }
  // hideEvent hides the VTK widget explicitly, and Qt does not show such a child again with its
  // parent, so it has to be shown here.
  if (m_vtkWidget && m_vtkWidget->isHidden())
    m_vtkWidget->show();
}

void Dose3DView::hideEvent(QHideEvent* event)
{
  QWidget::hideEvent(event);
  if (m_vtkWidget)
    m_vtkWidget->hide();
}

bool Dose3DView::eventFilter(QObject* watched, QEvent* event)
{
  if (watched == m_vtkWidget) {
    // The VTK widget sees the mouse first (its camera style turns the view),
    // then the view's own handler; the event then stops here, so that it does
    // not come back to the view a second time as an ignored child event.
    switch (event->type()) {
    case QEvent::MouseButtonPress:
      // QObject declares event() public while widget classes may protect it; the call is virtual,
      // so the VTK widget's own version still runs. Calling it directly also bypasses the event
      // filters, which keeps this filter from being entered again.
      static_cast<QObject*>(m_vtkWidget)->event(event);
      mousePressEvent(static_cast<QMouseEvent*>(event));
      event->accept();
      return true;
    case QEvent::MouseMove:
      static_cast<QObject*>(m_vtkWidget)->event(event);
      mouseMoveEvent(static_cast<QMouseEvent*>(event));
      event->accept();
      return true;
    case QEvent::MouseButtonRelease:
      static_cast<QObject*>(m_vtkWidget)->event(event);
      mouseReleaseEvent(static_cast<QMouseEvent*>(event));
      event->accept();
      return true;
    case QEvent::KeyPress:
      // Unlike the mouse events, a key press is not passed to the VTK widget: only keyPressEvent
      // handles it, through the camera style's pressKey.
      keyPressEvent(static_cast<QKeyEvent*>(event));
      return true;
    default:
      break;
    }
  }
  // Other events, such as the wheel, take their normal way to the VTK widget unless the base class
  // filters them.
  return QWidget::eventFilter(watched, event);
}
