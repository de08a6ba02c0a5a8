#pragma once

#include "DoseMap.h"
#include "VoxelGrid.h"

#include <QImage>
#include <QList>
#include <QWidget>

#include <vector>

class ColorLegend;
class Dose3DView;
class DoseGraphicsView;
class PrimaryButton;
class QComboBox;
class QFrame;
class QGraphicsItem;
class QGraphicsPixmapItem;
class QGraphicsScene;
class QLabel;
class QSlider;
class QStackedLayout;
class QVBoxLayout;
class TavoCheckBox;
class VolumeDetailsCard;

// The dose page of the results page: the voxel dose of the last run as a 2-D
// slice along X, Y or Z (colour map, isodose lines or both) or as 3-D voxels,
// with a colour legend, a voxel card for the clicked voxel, a PNG export of
// the slice and a DICOM RT Dose export of the whole grid. It works on its own
// copy of the process-wide dose map, taken again at every refresh.
class DoseViewerWidget : public QWidget
{
  Q_OBJECT

public:
  explicit DoseViewerWidget(QWidget* parent = nullptr);
  ~DoseViewerWidget() override;

  // Copies the dose map again and redraws the slice (the 3-D view keeps what
  // it shows).
  void refresh();
  // Redraws the slice from the copy: what the controls do, so that moving
  // through the slices of a large grid does not copy the whole map each time.
  void redraw();

  // Colour of a normalised dose (0..1) in the current colour map.
  QColor doseColorAt(double x) const;
  // Redraws the slice image, its isodose lines and the fit of the view.
  void buildSliceScene(const DoseSlice& slice);
  int lastSliceIndex() const;
  // A slice of a binned grid, laid out as doseMapSlice lays it out; no rows
  // for an index outside the grid; std::invalid_argument for another axis.
  static DoseSlice sliceOf(const DoseVolume& volume, int k, char axis);

  // What the widget paints inside the view frame, without the frame's border.
  QImage renderViewImage();
  // Writes the image as PNG, replacing the file only when the whole image is
  // written; a failure is shown to the user. Returns whether it was written.
  bool saveImageFile(const QImage& image, const QString& path);
  // The DICOM export of the process-wide dose map to a chosen path, with its
  // message boxes; returns whether the file was written and verified.
  bool exportDicomFile(const QString& path);

  // Read directly by the slice view.
  DoseSlice slice;
  bool showCrosshair = true;
  bool showAxes = true;
  int axisIndex = 2;
  double sliceMax = 0.0;
  bool showLegend = true;
  bool logScale = true;
  bool transparentBackground = true;
  ColorLegend* legend = nullptr;
  bool refreshing = false;
  QComboBox* axisCombo = nullptr;
  QSlider* sliceSlider = nullptr;
  QSlider* rangeEndSlider = nullptr;
  QLabel* sliceLabel = nullptr;
  QLabel* rangeLabel = nullptr;
  QComboBox* colorMapCombo = nullptr;
  PrimaryButton* button2D = nullptr;
  PrimaryButton* buttonIso = nullptr;
  PrimaryButton* button2DIso = nullptr;
  PrimaryButton* button3D = nullptr;
  Dose3DView* view3D = nullptr;
  TavoCheckBox* crosshairBox = nullptr;
  PrimaryButton* exportDicomButton = nullptr;
  PrimaryButton* exportImageButton = nullptr;
  int mode = 0;
  int sliceIndex = 0;
  char axisLetter = 'Z';
  int colorMap = 0;
  DoseGraphicsView* graphicsView = nullptr;
  QGraphicsScene* scene = nullptr;
  QGraphicsPixmapItem* pixmapItem = nullptr;
  QFrame* viewFrame = nullptr;
  QStackedLayout* viewStack = nullptr;
  QList<QGraphicsItem*> isodoseItems;
  DoseMap doseMap;
  QVBoxLayout* controlsColumn = nullptr;
  VolumeDetailsCard* card = nullptr;

  // The check boxes of the right-hand column, for tests and the theme.
  TavoCheckBox* logScaleBox = nullptr;
  TavoCheckBox* legendBox = nullptr;
  TavoCheckBox* axesBox = nullptr;

private:
  // The dose map copy binned into the grid it was binned for.
  DoseVolume volume;
  DoseGridGeometry volumeGrid;
  bool volumeValid = false;

public:

public slots:
  void onAxisChanged(int index);
  void onSliceRangeChanged(int value);
  void onColorChanged();
  void onToggleCrosshair(bool checked);
  void onToggleAxes(bool checked);
  void onExportImage();
  void onExportToDICOM();
  void setMode(int mode);
  void showCardForIndex(int ix, int iy, int iz);
  void destroyCard();

protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

private:
  DoseSlice sliceOfCopy(int k, char axis);
  void applyFrameStyle();
  void updateSliceLimits();
  void updateLabels();
  void setLogScale(bool checked);
  void setLegendVisible(bool checked);
  void clearIsodoseItems();
  // The slice view's own overlay layout, where the legend stands in 2-D.
  void moveLegendTo(class QBoxLayout* layout);
};
