/*
 * Shows a dose map as a coloured slice, isodose lines, both together or a 3-D view, and exports
 * the picture or the dose. The global map is copied, binned once into a volume, cut into a slice
 * and painted into the scene: refresh() renews the copy, and redraw() does the rest from the
 * current mode, axis and slice index. The slots of the controls store their setting first, then
 * redraw or pass it to the 3-D view. Sliders also emit when their limits shrink, so redraw() is
 * guarded against being entered again from within itself.
 */
#include "DoseViewerWidget.h"

#include "ColorLegend.h"
#include "Dose3DView.h"
#include "DoseColorNames.h"
#include "DoseDicomExport.h"
#include "DoseGraphicsView.h"
#include "ImageFileWriter.h"
#include "IsodoseContours.h"
#include "PrimaryButton.h"
#include "SettingsFile.h"
#include "TavoCheckBox.h"
#include "TavoMessageBox.h"
#include "ThemeManager.h"
#include "ThemeStyleSheets.h"
#include "VolumeDetailsCard.h"
#include "VoxelGrid.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFontMetrics>
#include <QFrame>
#include <QGraphicsOpacityEffect>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QScrollBar>
#include <QSlider>
#include <QStackedLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <exception>
#include <iostream>
#include <stdexcept>

namespace {

QFrame* separator(QWidget* parent, bool horizontal)
{
  auto* line = new QFrame(parent);
  line->setFrameShape(horizontal ? QFrame::HLine : QFrame::VLine);
  line->setFrameShadow(QFrame::Plain);
  if (horizontal)
    line->setFixedHeight(1);
  else
    line->setFixedWidth(1);
  auto* effect = new QGraphicsOpacityEffect(line);
  effect->setOpacity(0.5);
  line->setGraphicsEffect(effect);
  return line;
}

// The file at the path is replaced only once the whole image is on disk.
bool writeImageFile(const QImage& image, const QString& path, QString* error)
{
  // renderViewImage() returns a null image when the frame has no room inside its border, so this
  // case is reported before the file writer is called.
  if (image.isNull()) {
    *error = QStringLiteral("The view has no area to save.");
    return false;
  }
  return ImageFileWriter::save(image, path, "PNG", error);
}

void addFixedRow(QVBoxLayout* layout)
{
  layout->addItem(new QSpacerItem(0, 10, QSizePolicy::Minimum, QSizePolicy::Fixed));
}

} // namespace

// Builds the controls first and connects them afterwards, so filling the combo boxes and setting
// the check boxes runs none of the slots while widgets they use, such as the legend and the scene,
// do not exist yet. The first slice is then drawn by calling the axis and colour slots directly.
DoseViewerWidget::DoseViewerWidget(QWidget* parent)
  : QWidget(parent)
{
  axisCombo = new QComboBox(this);
  axisCombo->addItem(QStringLiteral("Z (Axial) [R \u2194 L, A \u2194 P]"));
  axisCombo->addItem(QStringLiteral("Y (Coronal) [R \u2194 L, S \u2194 I]"));
  axisCombo->addItem(QStringLiteral("X (Sagittal) [P \u2194 A, S \u2194 I]"));
  {
    // The whole axis text stays readable beside the stretching slider.
    const QFontMetrics axisMetrics(axisCombo->font());
    int widestAxis = 0;
    for (int i = 0; i < axisCombo->count(); ++i)
      widestAxis = std::max(widestAxis, axisMetrics.horizontalAdvance(axisCombo->itemText(i)));
    axisCombo->setMinimumWidth(widestAxis + 40);
  }

  colorMapCombo = new QComboBox(this);
  colorMapCombo->setView(new QListView(colorMapCombo));
  int widest = 0;
  const QFontMetrics metrics(colorMapCombo->font());
  for (DoseColor::Type type : doseColorTypes()) {
    const QString name = QString::fromStdString(doseColorName(type));
    colorMapCombo->addItem(name);
    widest = std::max(widest, metrics.horizontalAdvance(name));
  }
  colorMapCombo->setMinimumWidth(widest + 40);

  logScaleBox = new TavoCheckBox(QStringLiteral("Log scale"), this);
  logScaleBox->setChecked(logScale);
  legendBox = new TavoCheckBox(QStringLiteral("Show legend"), this);
  legendBox->setChecked(showLegend);
  crosshairBox = new TavoCheckBox(QStringLiteral("Show crosshair"), this);
  crosshairBox->setChecked(showCrosshair);
  axesBox = new TavoCheckBox(QStringLiteral("Show axes"), this);
  axesBox->setChecked(showAxes);

  sliceSlider = new QSlider(Qt::Horizontal, this);
  rangeEndSlider = new QSlider(Qt::Horizontal, this);
  // Both sliders stay at 0 to 0 until updateSliceLimits() reads the grid.
  for (QSlider* slider : {sliceSlider, rangeEndSlider}) {
    slider->setRange(0, 0);
    slider->setValue(0);
    slider->setFixedHeight(40);
  }
  rangeEndSlider->hide();

  sliceLabel = new QLabel(QStringLiteral("Slice: 0 of 0"), this);
  rangeLabel = new QLabel(QStringLiteral("Slice Range: 0-0"), this);
  rangeLabel->hide();

  button2D = new PrimaryButton(QStringLiteral("2D"), this);
  buttonIso = new PrimaryButton(QStringLiteral("ISO"), this);
  button2DIso = new PrimaryButton(QStringLiteral("2D + ISO"), this);
  button3D = new PrimaryButton(QStringLiteral("3D"), this);
  for (PrimaryButton* button : {button2D, buttonIso, button2DIso, button3D})
    button->setCheckable(true);

  graphicsView = new DoseGraphicsView(this);
  scene = new QGraphicsScene(this);
  scene->setBackgroundBrush(QBrush(Qt::black));
  graphicsView->setScene(scene);
  graphicsView->setMinimumSize(128, 128);
  graphicsView->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

  viewFrame = new QFrame(this);
  viewFrame->setObjectName(QStringLiteral("doseViewerFrame"));
  viewStack = new QStackedLayout(viewFrame);
  viewStack->addWidget(graphicsView);
  viewStack->setContentsMargins(0, 0, 0, 0);
  viewStack->setSpacing(0);

  legend = new ColorLegend(0, true, viewFrame, 0.0, 0.0);
  legend->setTitle(QStringLiteral("Dose (Gy)"));
  legend->setMaximumWidth(130);
  // The stretch takes the free width, which pushes the legend to the right edge of the view.
  // Adding the legend to this layout also makes it a child of the graphics view; moveLegendTo()
  // later moves it between the two views.
  graphicsView->overlayLayout->addStretch();
  graphicsView->overlayLayout->addWidget(legend);

  auto* modeRow = new QHBoxLayout;
  for (PrimaryButton* button : {button2D, buttonIso, button2DIso, button3D})
    modeRow->addWidget(button);
  button2D->setChecked(true);

  exportDicomButton = new PrimaryButton(QStringLiteral("Export To DICOM \u25B6"), this);
  exportImageButton = new PrimaryButton(QStringLiteral("Save As Image \u25B6"), this);
  auto* controlRow = new QHBoxLayout;
  controlRow->setSpacing(0);
  controlRow->addWidget(new QLabel(QStringLiteral("Axis: "), this));
  controlRow->addWidget(axisCombo);
  controlRow->addSpacing(40);
  controlRow->addWidget(sliceSlider);
  controlRow->addWidget(rangeEndSlider);
  controlRow->addSpacing(40);
  controlRow->addWidget(sliceLabel);
  controlRow->addWidget(rangeLabel);
  controlRow->addSpacing(20);
  controlRow->addWidget(separator(this, false));
  controlRow->addSpacing(20);
  controlRow->addWidget(exportDicomButton);
  controlRow->addSpacing(5);
  controlRow->addWidget(exportImageButton);
  connect(exportDicomButton, &QPushButton::clicked, this, &DoseViewerWidget::onExportToDICOM);
  connect(exportImageButton, &QPushButton::clicked, this, &DoseViewerWidget::onExportImage);

  controlsColumn = new QVBoxLayout;
  controlsColumn->setAlignment(Qt::AlignTop);
  controlsColumn->setContentsMargins(20, 0, 10, 0);
  controlsColumn->setSpacing(5);
  controlsColumn->addWidget(logScaleBox);
  controlsColumn->addWidget(separator(this, true));
  controlsColumn->addWidget(legendBox);
  controlsColumn->addWidget(colorMapCombo);
  controlsColumn->addSpacing(10);
  controlsColumn->addWidget(separator(this, true));
  controlsColumn->addSpacing(10);
  controlsColumn->addWidget(crosshairBox);
  controlsColumn->addWidget(axesBox);
  controlsColumn->addSpacing(20);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(modeRow);
  addFixedRow(layout);
  layout->addLayout(controlRow);
  addFixedRow(layout);
  auto* contentRow = new QHBoxLayout;
  contentRow->setSpacing(10);
  contentRow->addWidget(viewFrame);
  contentRow->addLayout(controlsColumn);
  layout->addLayout(contentRow);

  connect(axisCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &DoseViewerWidget::onAxisChanged);
  connect(colorMapCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
          [this](int) { onColorChanged(); });
  connect(sliceSlider, &QSlider::valueChanged, this, &DoseViewerWidget::onSliceRangeChanged);
  connect(rangeEndSlider, &QSlider::valueChanged, this, &DoseViewerWidget::onSliceRangeChanged);
  connect(logScaleBox, &QCheckBox::toggled, this, &DoseViewerWidget::setLogScale);
  connect(legendBox, &QCheckBox::toggled, this, &DoseViewerWidget::setLegendVisible);
  connect(crosshairBox, &QCheckBox::toggled, this, &DoseViewerWidget::onToggleCrosshair);
  connect(axesBox, &QCheckBox::toggled, this, &DoseViewerWidget::onToggleAxes);
  connect(button2D, &QPushButton::clicked, this, [this] { setMode(0); });
  connect(buttonIso, &QPushButton::clicked, this, [this] { setMode(1); });
  connect(button2DIso, &QPushButton::clicked, this, [this] { setMode(2); });
  connect(button3D, &QPushButton::clicked, this, [this] { setMode(3); });

  // The widget draws from its own copy, so a run that changes the global map does not alter the
  // picture until refresh() compares the two.
  doseMap = ::doseMap;
  axisCombo->setCurrentIndex(0);
  // The combo box already stands at index 0 after its first item was added, so setCurrentIndex(0)
  // emits nothing. Without this call the axis, the slider limits and the first slice would not be
  // set up.
  onAxisChanged(axisCombo->currentIndex());
  colorMapCombo->setCurrentText(QString::fromStdString(doseColorName(static_cast<DoseColor::Type>(selectedDoseColor))));
  // Called directly for the same reason: when the chosen colour map is already the current entry,
  // no signal comes and the legend would get no colours.
  onColorChanged();

  connect(ThemeManager::instance(), &ThemeManager::themeChanged, this, [this] { applyFrameStyle(); });
  connect(graphicsView, &DoseGraphicsView::emitVoxelIndexForCardDisplay, this, &DoseViewerWidget::showCardForIndex);
  connect(graphicsView, &DoseGraphicsView::emitDestroyCard, this, &DoseViewerWidget::destroyCard);
  applyFrameStyle();
}

DoseViewerWidget::~DoseViewerWidget()
{
  // The scene goes with its items; the list only names them.
  isodoseItems.clear();
}

// Runs at construction and at every theme change. The lower slider's style depends on the mode, so
// setMode() sets the same two styles again when it switches.
void DoseViewerWidget::applyFrameStyle()
{
  colorMapCombo->setStyleSheet(ThemeStyleSheets::labelAndComboBox());
  axisCombo->setStyleSheet(ThemeStyleSheets::labelAndComboBox());
  QColor frameColor = ThemeManager::instance()->secondary();
  frameColor.setAlpha(255);
  viewFrame->setStyleSheet(QStringLiteral("QFrame#doseViewerFrame {  border: 2px solid %1;  border-radius: 0px;  "
                                          "background: transparent;}")
                             .arg(frameColor.name()));
  sliceSlider->setStyleSheet(mode == 3 ? ThemeStyleSheets::sliderFillRight() : ThemeStyleSheets::slider());
  rangeEndSlider->setStyleSheet(ThemeStyleSheets::sliderFillLeft());
  update();
}

// Sets both sliders to the slice count of the current axis in the grid as configured now. Lowering
// a maximum below a slider's value moves that value and emits valueChanged, so this call can run
// onSliceRangeChanged() before it returns.
void DoseViewerWidget::updateSliceLimits()
{
  const DoseGridGeometry grid = doseGridGeometry();
  const int counts[3] = {grid.nx, grid.ny, grid.nz};
  const int axis = std::clamp(axisIndex, 0, 2);
  const int last = counts[axis] - 1;
  sliceSlider->setMaximum(last);
  rangeEndSlider->setMaximum(last);
}

// Goes by the axis letter, while updateSliceLimits() goes by the axis index. onAxisChanged() sets
// the two together, and they must stay in step or the end slider would be set for another axis.
int DoseViewerWidget::lastSliceIndex() const
{
  const DoseGridGeometry grid = doseGridGeometry();
  switch (axisLetter) {
  case 'X':
    return grid.nx - 1;
  case 'Y':
    return grid.ny - 1;
  default:
    return grid.nz - 1;
  }
}

void DoseViewerWidget::updateLabels()
{
  sliceLabel->setText(QStringLiteral("Slice: %1").arg(sliceSlider->value()));
  rangeLabel->setText(QStringLiteral("Slice Range: %1-%2").arg(sliceSlider->value()).arg(rangeEndSlider->value()));
}

void DoseViewerWidget::refresh()
{
  // A new run's dose reaches the 3-D view too, whenever it was made; an
  // unchanged map is neither copied nor rebuilt, so showing the page again
  // keeps the 3-D camera where the user left it.
  if (!(doseMap.entries() == ::doseMap.entries())) {
    doseMap = ::doseMap;
    // Makes the next sliceOfCopy() bin the new map. Without it the slices would keep showing the
    // old dose as long as the grid stays the same.
    volumeValid = false;
    // A card open across a run shows the new run's voxel at the same index,
    // or goes when that run has no such voxel.
    if (card != nullptr) {
      // The indices are read first because destroyCard() clears the card pointer and hands the
      // card over for deletion.
      const int ix = card->indexX();
      const int iy = card->indexY();
      const int iz = card->indexZ();
      destroyCard();
      auto* renewed = new VolumeDetailsCard(ix, iy, iz, this);
      if (renewed->hasRecord()) {
        card = renewed;
        controlsColumn->addWidget(card);
      } else {
        delete renewed;
      }
    }
    if (view3D) {
      // The view shows the whole axis of the new map; so do the sliders.
      view3D->setDoseMap(doseMap);
      if (mode == 3) {
        updateSliceLimits();
        // With signals blocked the two sliders move as a pair, and the slot does not see a
        // half-set range. The slot would also have updated the legend, so that is done by hand
        // below; the labels follow in redraw().
        const QSignalBlocker blockLower(sliceSlider);
        const QSignalBlocker blockUpper(rangeEndSlider);
        sliceSlider->setValue(0);
        rangeEndSlider->setValue(lastSliceIndex());
        legend->setRange(0.0, view3D->rangeMaxDose);
      }
    }
  }
  redraw();
}

void DoseViewerWidget::redraw()
{
  // updateSliceLimits() below can move a slider, whose slot calls redraw() again. The inner call
  // returns here, and the outer one goes on with the slice index that the slot has just stored.
  // For example, with slice 80 shown and a grid shrunk to 50 slices, the slider drops to 49 and
  // slice 49 is drawn.
  if (refreshing)
    return;
  refreshing = true;
  updateSliceLimits();
  updateLabels();
  // In 3-D mode only the limits and labels are refreshed here; the 3-D view gets its data through
  // its own setters.
  if (mode != 3) {
    try {
      slice = sliceOfCopy(sliceIndex, axisLetter);
    } catch (const std::exception& error) {
      // Only a corrupted axis letter gets here; keep the picture as it is.
      std::cerr << "Dose slice: " << error.what() << std::endl;
      slice.clear();
    }
    // An empty slice, from an index outside the volume, leaves the last pixmap in the scene, but
    // the graphics view then paints no overlay and ignores wheel and clicks.
    if (!slice.empty())
      buildSliceScene(slice);
  }
  refreshing = false;
}

// Cuts one plane out of the volume, whose values are indexed z, y, x. In a grid of 100 x 80 x 60
// voxels, axis Y with k = 5 gives 60 rows of 100 columns, with slice[r][c] taken from
// values[r][5][c]. Row 0 is the lowest y or z, so painting has to turn the rows over. An index
// outside the axis gives an empty slice, and an unknown axis letter throws.
DoseSlice DoseViewerWidget::sliceOf(const DoseVolume& volume, int k, char axis)
{
  const int a = axis == 'X' ? 0 : axis == 'Y' ? 1 : axis == 'Z' ? 2 : -1;
  if (a < 0)
    throw std::invalid_argument("Invalid axis: must be X, Y, or Z");
  const int nz = static_cast<int>(volume.values.size());
  const int ny = nz > 0 ? static_cast<int>(volume.values.front().size()) : 0;
  const int nx = ny > 0 ? static_cast<int>(volume.values.front().front().size()) : 0;
  const int counts[3] = {nx, ny, nz};
  if (k < 0 || k >= counts[a])
    return {};
  // Columns along x (y for the X axis), rows along y (z for X and Y).
  const int columns = a == 0 ? ny : nx;
  const int rows = a == 2 ? ny : nz;
  DoseSlice slice(rows, std::vector<double>(columns, 0.0));
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      if (a == 2)
        slice[r][c] = volume.values[k][r][c];
      else if (a == 1)
        slice[r][c] = volume.values[r][k][c];
      else
        slice[r][c] = volume.values[r][c][k];
    }
  }
  return slice;
}

DoseSlice DoseViewerWidget::sliceOfCopy(int k, char axis)
{
  // The copy is binned into the grid once; a slice is then read from the
  // bins instead of walking the whole map, which for a grid filled with
  // dose is a million entries per slider step.
  const DoseGridGeometry grid = doseGridGeometry();
  // The configured grid can change while the map stays the same, so the bins are reused only if
  // counts, origin and voxel size all match. The comparison is exact, and a difference costs no
  // more than one extra binning.
  const bool sameGrid = grid.nx == volumeGrid.nx && grid.ny == volumeGrid.ny && grid.nz == volumeGrid.nz
                        && grid.first == volumeGrid.first && grid.voxelSize == volumeGrid.voxelSize;
  if (!volumeValid || !sameGrid) {
    // Bins the whole z range whatever axis is shown, so switching between X, Y and Z needs no new
    // binning.
    volume = doseMapToGridRange(doseMap, 'Z', 0, grid.nz - 1);
    volumeGrid = grid;
    volumeValid = true;
  }
  return sliceOf(volume, k, axis);
}

// Turns a fraction of the maximum into a table colour, with the same rounding down as
// buildSliceScene(). With 256 entries, 0.5 gives 127.5 and so entry 127, while 1 or more gives
// entry 255. The limit is applied before the cast, so a huge fraction cannot overflow the int.
QColor DoseViewerWidget::doseColorAt(double x) const
{
  if (colorMap < 0 || colorMap > 6)
    return QColor(0, 0, 0);
  const QVector<QColor> table = ThemeManager::instance()->doseColorTable(static_cast<DoseColor::Type>(colorMap));
  if (table.isEmpty())
    return QColor(0, 0, 0);
  const int n = table.size();
  // A NaN counts as 0.
  int i = x > 0.0 ? static_cast<int>(std::min((n - 1) * x, static_cast<double>(n - 1))) : 0;
  i = std::clamp(i, 0, n - 1);
  return table.at(i);
}

void DoseViewerWidget::clearIsodoseItems()
{
  // removeItem() hands ownership back to the caller, so each item has to be deleted here. The list
  // is emptied afterwards so that no later call meets a deleted item.
  for (QGraphicsItem* item : qAsConst(isodoseItems)) {
    scene->removeItem(item);
    delete item;
  }
  isodoseItems.clear();
}

// Paints the slice into the scene with one image pixel per voxel, adds contours when the mode asks
// for them, and fits the view. It also sets sliceMax, which the colours, the contour levels and
// the legend share, so the maximum must be found before the rest. Since every call fits the view
// again, a new slice, colour map or scale resets the user's zoom.
void DoseViewerWidget::buildSliceScene(const DoseSlice& newSlice)
{
  const int rows = static_cast<int>(newSlice.size());
  const int columns = rows > 0 ? static_cast<int>(newSlice.front().size()) : 0;
  if (rows == 0 || columns == 0)
    return;
  QImage image(columns, rows, QImage::Format_ARGB32);
  // In ISO mode no colours are written, so the image stays transparent and the contours stand on
  // the scene's black background.
  image.fill(Qt::transparent);

  sliceMax = 0.0;
  for (const std::vector<double>& row : newSlice) {
    for (double v : row) {
      // Doses below 1e-12 count as zero. A NaN fails this test too and cannot become the maximum.
      if (v >= 1e-12)
        sliceMax = std::max(sliceMax, v);
    }
  }
  if (mode != 1) {
    // The colour of each table entry is looked up once per slice.
    const QVector<QColor> table =
      colorMap >= 0 && colorMap <= 6
        ? ThemeManager::instance()->doseColorTable(static_cast<DoseColor::Type>(colorMap))
        : QVector<QColor>();
    const int n = table.size();
    for (int k = rows - 1; k >= 0; --k) {
      auto* line = reinterpret_cast<QRgb*>(image.scanLine(rows - 1 - k));
      const std::vector<double>& row = newSlice[k];
      for (int c = 0; c < columns && c < static_cast<int>(row.size()); ++c) {
        const double v = row[c];
        double x = 0.0;
        // The log scale keeps both ends, 0 and 1, and lifts low doses: a tenth of the maximum
        // becomes log10(1.9), about 0.28, instead of 0.1. Testing sliceMax avoids dividing by zero
        // in a slice without dose. A NaN passes this test but fails x > 0 below and gets the first
        // colour.
        if (!(v < 1e-12) && sliceMax > 0.0)
          x = logScale ? std::log10(9.0 * v / sliceMax + 1.0) : v / sliceMax;
        if (n == 0) {
          line[c] = qRgba(0, 0, 0, 255);
          continue;
        }
        int i = x > 0.0 ? static_cast<int>(std::min((n - 1) * x, static_cast<double>(n - 1))) : 0;
        line[c] = table.at(std::clamp(i, 0, n - 1)).rgba();
      }
    }
  }

  const QPixmap pixmap = QPixmap::fromImage(image);
  // The pixmap item is created once and then reused, so contours added later are stacked above it.
  if (pixmapItem == nullptr) {
    pixmapItem = scene->addPixmap(pixmap);
  } else {
    pixmapItem->setPixmap(pixmap);
  }
  // Centres the slice on the scene origin. The crosshair, the click arithmetic of the graphics
  // view and centerOn(0, 0) all depend on this.
  pixmapItem->setPos(-columns * 0.5, -rows * 0.5);
  scene->setSceneRect(-columns * 0.5, -rows * 0.5, columns, rows);

  if (mode == 1 || mode == 2) {
    clearIsodoseItems();
    if (sliceMax > 0.0) {
      // The contours need the rows in image order, top row first, or they would lie upside down
      // over the colours.
      const DoseGrid reversed(newSlice.rbegin(), newSlice.rend());
      // The levels are 20, 50 and 80 percent of this slice's own maximum, not of the whole map: a
      // slice that peaks at 2 Gy gets lines at 0.4, 1.0 and 1.6 Gy. The new items are collected in
      // isodoseItems so that the next build can remove them.
      drawIsodoseContours(scene, reversed, {0.2 * sliceMax, 0.5 * sliceMax, 0.8 * sliceMax}, colorMap, columns,
                          rows, sliceMax, 4.0, logScale, &isodoseItems, mode == 1);
    }
  } else if (mode == 0) {
    clearIsodoseItems();
  }

  graphicsView->fitInView(scene->sceneRect(), Qt::KeepAspectRatio);
  graphicsView->centerOn(0.0, 0.0);
  // Read after the fit, because this scale becomes the lower zoom limit of the wheel and the mark
  // by which resizeEvent() recognises a view that was not zoomed.
  graphicsView->fitScale = graphicsView->transform().m11();
  graphicsView->viewport()->update();
}

void DoseViewerWidget::onAxisChanged(int index)
{
  // The combo box lists Z, Y, X, while axis indices count X, Y, Z as 0, 1, 2, so entry 0 stands
  // for axis 2. Another index, such as -1 for no selection, keeps the current axis.
  static const int axes[3] = {2, 1, 0};
  static const char letters[3] = {'Z', 'Y', 'X'};
  if (index >= 0 && index <= 2) {
    axisIndex = axes[index];
    axisLetter = letters[index];
  }
  updateSliceLimits();
  // A new axis starts at slice 0 with the range over its full length. The limits must be set
  // before this, or the end slider would be held at the old axis's maximum.
  sliceSlider->setValue(0);
  rangeEndSlider->setValue(lastSliceIndex());
  clearIsodoseItems();
  if (mode == 3 && view3D) {
    view3D->setAxis(axisLetter);
    // The sliders may not have moved, so the range slot may not have run.
    legend->setRange(0.0, view3D->rangeMaxDose);
  }
  redraw();
}

// Serves both sliders and keeps them in order: if the lower one is dragged to 30 while the upper
// stands at 20, they become 20 and 30. In 3-D the pair is the visible range; in the other modes
// the lower value is the slice index.
void DoseViewerWidget::onSliceRangeChanged(int)
{
  const int lo = std::min(sliceSlider->value(), rangeEndSlider->value());
  const int hi = std::max(sliceSlider->value(), rangeEndSlider->value());
  {
    // Putting the pair in order must not re-enter this slot half-way.
    const QSignalBlocker blockLower(sliceSlider);
    const QSignalBlocker blockUpper(rangeEndSlider);
    sliceSlider->setValue(lo);
    rangeEndSlider->setValue(hi);
  }
  updateLabels();
  if (mode == 3) {
    if (view3D) {
      view3D->setSliceRange(lo, hi);
      legend->setRange(0.0, view3D->rangeMaxDose);
    }
    return;
  }
  sliceIndex = lo;
  redraw();
}

void DoseViewerWidget::onColorChanged()
{
  // The colour map is found by its displayed name, so the combo box texts must stay those of
  // doseColorName(). A text without a match leaves the colours as they are.
  const std::string text = colorMapCombo->currentText().toStdString();
  for (DoseColor::Type type : doseColorTypes()) {
    if (doseColorName(type) != text)
      continue;
    colorMap = type;
    if (view3D)
      view3D->setColorMap(type);
    legend->setColors(ThemeManager::instance()->doseColorTable(type));
    break;
  }
  redraw();
}

void DoseViewerWidget::setLogScale(bool checked)
{
  logScale = checked;
  // The legend and the 3-D view are told directly, as redraw() rebuilds nothing but the 2-D slice
  // and does not do even that in 3-D mode.
  legend->setLogScale(checked);
  if (view3D)
    view3D->setLogScale(checked);
  redraw();
}

void DoseViewerWidget::setLegendVisible(bool checked)
{
  showLegend = checked;
  legend->setVisible(checked);
  graphicsView->viewport()->update();
}

void DoseViewerWidget::onToggleCrosshair(bool checked)
{
  showCrosshair = checked;
  graphicsView->viewport()->update();
}

void DoseViewerWidget::onToggleAxes(bool checked)
{
  showAxes = checked;
  graphicsView->viewport()->update();
  if (view3D)
    view3D->setAxesVisible(checked);
}

// The single legend is shared by both views. It is taken out of its old layout before it is added
// to the new one, which also gives it a new parent. Changing the parent hides a widget, so the
// visibility is set again from the check box state at the end.
void DoseViewerWidget::moveLegendTo(QBoxLayout* layout)
{
  if (layout->indexOf(legend) >= 0)
    return;
  if (QLayout* current = legend->parentWidget() ? legend->parentWidget()->layout() : nullptr)
    current->removeWidget(legend);
  if (view3D && view3D->overlayLayout)
    view3D->overlayLayout->removeWidget(legend);
  graphicsView->overlayLayout->removeWidget(legend);
  layout->addWidget(legend);
  legend->setVisible(showLegend);
}

// Modes are 0 for colours, 1 for isodose lines, 2 for both and 3 for the 3-D view; other values
// are ignored. The mode is stored before the views are switched, because onAxisChanged() and
// redraw() act on it.
void DoseViewerWidget::setMode(int newMode)
{
  if (newMode < 0 || newMode > 3)
    return;
  if (newMode == mode) {
    // The active mode's button stays checked.
    PrimaryButton* buttons[4] = {button2D, buttonIso, button2DIso, button3D};
    // A click on a checkable button that is already on turns it off, so it is switched back on
    // here.
    if (mode >= 0 && mode <= 3)
      buttons[mode]->setChecked(true);
    update();
    return;
  }
  for (PrimaryButton* button : {button2D, buttonIso, button2DIso, button3D})
    button->setChecked(false);
  if (mode == 1 || mode == 2)
    clearIsodoseItems();
  mode = newMode;
  graphicsView->setVisible(mode != 3);
  if (mode == 3) {
    sliceSlider->setStyleSheet(ThemeStyleSheets::sliderFillRight());
    button3D->setChecked(true);
    crosshairBox->hide();
    // The 3-D view is made on first use and kept. Until then the slots skip it, so it has to catch
    // up here with the map, the colours and the scale; the axes setting and the axis follow below
    // on every switch.
    if (view3D == nullptr) {
      view3D = new Dose3DView(this);
      connect(view3D, &Dose3DView::emitVoxelIndexForCardDisplay, this, &DoseViewerWidget::showCardForIndex);
      connect(view3D, &Dose3DView::emitDestroyCard, this, &DoseViewerWidget::destroyCard);
      view3D->overlayLayout->addStretch();
      viewStack->addWidget(view3D);
      view3D->setDoseMap(doseMap);
      view3D->setColorMap(colorMap);
      view3D->setLogScale(logScale);
    }
    moveLegendTo(view3D->overlayLayout);
    view3D->setAxesVisible(showAxes);
    viewStack->setCurrentWidget(view3D);
    rangeEndSlider->show();
    rangeLabel->show();
    sliceLabel->hide();
    // Passes the chosen axis to the 3-D view and opens the range to the full axis, so a range set
    // on an earlier visit is not kept.
    onAxisChanged(axisCombo->currentIndex());
  } else {
    sliceSlider->setStyleSheet(ThemeStyleSheets::slider());
    crosshairBox->show();
    moveLegendTo(graphicsView->overlayLayout);
    PrimaryButton* buttons[3] = {button2D, buttonIso, button2DIso};
    buttons[mode]->setChecked(true);
    viewStack->setCurrentWidget(graphicsView);
    rangeEndSlider->hide();
    rangeLabel->hide();
    sliceLabel->show();
    // The range may have moved in 3-D; the slice is its lower end.
    sliceIndex = sliceSlider->value();
    redraw();
  }
  update();
}

void DoseViewerWidget::showCardForIndex(int ix, int iy, int iz)
{
  // There is at most one card: a new click replaces the open one.
  destroyCard();
  card = new VolumeDetailsCard(ix, iy, iz, this);
  controlsColumn->addWidget(card);
}

void DoseViewerWidget::destroyCard()
{
  if (card == nullptr)
    return;
  controlsColumn->removeWidget(card);
  // deleteLater() acts once control is back in the event loop, so the card is hidden now to
  // disappear at once. The pointer is cleared because refresh() and the next call here take a null
  // pointer to mean that no card is open.
  card->hide();
  card->deleteLater();
  card = nullptr;
}

QImage DoseViewerWidget::renderViewImage()
{
  // The frame has a 2 pixel border on each side, so a frame of 804 x 604 gives an image of 800 x
  // 600. The whole widget is drawn, shifted by the frame's position plus 2, and what lies outside
  // the frame's inside is cut off by the image. The legend is included as a child of the view.
  const QSize size(std::max(0, viewFrame->width() - 4), std::max(0, viewFrame->height() - 4));
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  if (image.isNull())
    return image;
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.translate(-viewFrame->x() - 2, -viewFrame->y() - 2);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  render(&painter, QPoint(0, 0), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
  painter.end();
  return image;
}

void DoseViewerWidget::onExportImage()
{
  // The picture is taken before the dialog opens, so it shows the view as it was when the button
  // was clicked.
  const QImage image = renderViewImage();
  const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Export Image"), QString(),
                                                    QStringLiteral("PNG Image (*.png)"));
  if (path.isEmpty())
    return;
  saveImageFile(image, path);
}

// Returns false after telling the user and the error stream the reason; an existing file is then
// handled as described at writeImageFile().
bool DoseViewerWidget::saveImageFile(const QImage& image, const QString& path)
{
  QString error;
  if (writeImageFile(image, path, &error))
    return true;
  std::cerr << "Failed to save the dose image: " << error.toStdString() << std::endl;
  TavoMessageBox::critical(this, QStringLiteral("Export Failed"),
                           QStringLiteral("Could not save the image:\n%1\n%2").arg(path, error));
  return false;
}

void DoseViewerWidget::onExportToDICOM()
{
  const QString path =
    QFileDialog::getSaveFileName(this, tr("Export Dose Data to DICOM"), QStringLiteral("dose_data.dcm"),
                                 tr("DICOM Files (*.dcm);;All Files (*)"));
  if (path.isEmpty())
    return;
  exportDicomFile(path);
}

bool DoseViewerWidget::exportDicomFile(const QString& path)
{
  std::string reason;
  // Exports the global map, not the copy on screen, and all of it, whatever slice, range or mode
  // is shown. toStdString() gives UTF-8, which the exporter expects for the path.
  if (!exportDoseToDicom(::doseMap, path.toStdString(), &reason)) {
    QString text = QStringLiteral("Failed to export dose data to DICOM.\nCheck console for details.");
    if (!reason.empty())
      text += QStringLiteral("\n\n") + QString::fromStdString(reason);
    TavoMessageBox::critical(this, QStringLiteral("Export Failed"), text);
    std::cerr << "\u274C Failed to export dose data to DICOM." << std::endl;
    return false;
  }
  TavoMessageBox::information(this, QStringLiteral("Export Successful"),
                              QStringLiteral("DICOM RT Dose file saved successfully:\n%1").arg(path));
  std::cout << "\u2705 Dose data exported to DICOM: " << path.toStdString() << std::endl;
  return true;
}

void DoseViewerWidget::resizeEvent(QResizeEvent* event)
{
  QWidget::resizeEvent(event);
  const QRectF rect = scene->sceneRect();
  // Before the first slice is built the scene is empty, and the divisions below would be by zero.
  if (!(rect.width() > 0.0 && rect.height() > 0.0))
    return;
  const QSize viewport = graphicsView->viewport()->size();
  const double fit = std::min(viewport.width() / rect.width(), viewport.height() / rect.height());
  // A view at its last fit follows the window both ways; only a view the user
  // zoomed into keeps its zoom.
  const double scale = graphicsView->transform().m11();
  // For a slice of 100 x 80 in a viewport of 500 x 500 the fit is min(5, 6.25) = 5. A view at
  // scale 4 from a smaller window is fitted again, and so is one still at its last fit of 6; one
  // zoomed to 7.5 after a fit of 6 is left alone. The small margin absorbs rounding.
  if (scale <= fit + 1e-6 || scale <= graphicsView->fitScale + 1e-6) {
    graphicsView->fitInView(rect, Qt::KeepAspectRatio);
    graphicsView->centerOn(0.0, 0.0);
    graphicsView->fitScale = graphicsView->transform().m11();
  }
}

void DoseViewerWidget::showEvent(QShowEvent* event)
{
  QWidget::showEvent(event);
  // Picks up the dose of a run that ended while the page was hidden.
  refresh();
}
