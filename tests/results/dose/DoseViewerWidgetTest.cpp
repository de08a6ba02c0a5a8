/*
 * Tests the dose viewer from its slices, isodose lines, zoom and 3-D mode to its legend and
 * exports. A test fills the process-wide dose map, makes a viewer from it, works its controls by
 * clicks or slider values, and then compares the viewer's internal state and drawn pixels with
 * values computed from the known doses. Tests that need another grid clear the map, configure the
 * grid and refill the map, in that order, before they make the viewer. Message boxes are caught by
 * a recording handler, so their texts can be checked.
 */
#include "ColorLegend.h"
#include "Dose3DView.h"
#include "DoseColorNames.h"
#include "DoseGraphicsView.h"
#include "DoseTestSupport.h"
#include "DoseViewerWidget.h"
#include "PrimaryButton.h"
#include "RunConfiguration.h"
#include "Screenshots.h"
#include "SettingsFile.h"
#include "TavoCheckBox.h"
#include "TavoMessageBox.h"
#include "ThemeManager.h"
#include "VolumeDetailsCard.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QGraphicsPathItem>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalSpy>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <cmath>
#include <memory>

namespace {

// Gives each voxel of the small default grid its own dose, so a swapped axis or a wrong index
// shows up as a wrong value: voxel (3, 2, 4) holds 1 + 3 + 20 + 400 = 424. Doses stay distinct
// while ix and iy are below 10. The leading 1 keeps voxel (0, 0, 0) positive, as doses that are
// not positive are left out of the map.
double rampDose(int ix, int iy, int iz)
{
  return 1.0 + ix + 10.0 * iy + 100.0 * iz;
}

// Collects one string per message box, in the order they open. The installed handler keeps a
// pointer to this record, so the record must stay in place for as long as a box may open.
struct MessageRecord
{
  QStringList texts;
  void install()
  {
    TavoMessageBox::setExecHandler([this](TavoMessageBox& box) {
      // Title and label texts are joined with bars, so a test can search a whole box with one
      // contains().
      QStringList parts{box.windowTitle()};
      for (QLabel* label : box.findChildren<QLabel*>())
        parts << label->text();
      texts << parts.join('|');
    });
  }
};

class DoseViewerWidgetTest : public DoseTest
{
protected:
  void SetUp() override
  {
    // The base class resets the configuration and the map, so it has to run before the grid is set
    // and filled.
    DoseTest::SetUp();
    // Three different extents, so that slices along different axes also differ in shape.
    configureGrid(4, 3, 5);
    fillDoseMap(rampDose);
  }

  std::unique_ptr<DoseViewerWidget> makeViewer()
  {
    auto viewer = std::make_unique<DoseViewerWidget>();
    viewer->resize(1100, 800);
    viewer->show();
    // Clicks and grabs need a window that is laid out and on screen. This is EXPECT and not ASSERT
    // because an ASSERT cannot be used in a function that returns a value.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(viewer.get()));
    return viewer;
  }

  // Finds the viewport position of a pixel's centre, for use in mouse clicks. The scene has its
  // origin at the middle of the slice, so with 4 columns and 3 rows, column 0 of image row 2 lies
  // at (-2 + 0.5, -1.5 + 2.5) = (-1.5, 1). Image rows count from the top, slice rows from the
  // bottom. The size comes from the slice now shown, so choose the axis first.
  static QPoint viewPointOfPixel(DoseViewerWidget& viewer, int column, int imageRow)
  {
    const int nc = static_cast<int>(viewer.slice.front().size());
    const int nr = static_cast<int>(viewer.slice.size());
    return viewer.graphicsView->mapFromScene(QPointF(-nc * 0.5 + column + 0.5, -nr * 0.5 + imageRow + 0.5));
  }
};

} // namespace

TEST_F(DoseViewerWidgetTest, StartsOnTheAxialSliceWithTheSettingsColourMap)
{
  const int previous = selectedDoseColor;
  selectedDoseColor = DoseColor::Magma;
  auto viewer = makeViewer();
  // The colour setting is process-wide and the fixture does not reset it. It is put back as soon
  // as the viewer exists, before a check can fail.
  selectedDoseColor = previous;
  EXPECT_EQ(viewer->axisCombo->currentIndex(), 0);
  EXPECT_EQ(viewer->axisLetter, 'Z');
  EXPECT_EQ(viewer->axisIndex, 2);
  EXPECT_EQ(viewer->sliceIndex, 0);
  EXPECT_EQ(viewer->sliceLabel->text(), QStringLiteral("Slice: 0"));
  EXPECT_EQ(viewer->sliceSlider->maximum(), 4);
  EXPECT_EQ(viewer->rangeEndSlider->value(), 4);
  EXPECT_TRUE(viewer->logScaleBox->isChecked());
  EXPECT_TRUE(viewer->legendBox->isChecked());
  EXPECT_TRUE(viewer->crosshairBox->isChecked());
  EXPECT_TRUE(viewer->axesBox->isChecked());
  EXPECT_EQ(viewer->mode, 0);
  EXPECT_TRUE(viewer->button2D->isChecked());
  EXPECT_EQ(viewer->colorMapCombo->currentText(), QStringLiteral("Magma"));
  EXPECT_EQ(viewer->colorMap, DoseColor::Magma);
  EXPECT_EQ(viewer->legend->colors, ThemeManager::instance()->doseColorTable(DoseColor::Magma));
}

TEST_F(DoseViewerWidgetTest, ShowsEverySliceOfEveryAxis)
{
  auto viewer = makeViewer();
  QSignalSpy picks(viewer->graphicsView, &DoseGraphicsView::emitVoxelIndexForCardDisplay);
  // One row of the axis combo box with the slice shape expected for it and its last slice index,
  // which is one less than the number of voxels along that axis.
  struct Axis
  {
    int row;
    int rows;
    int columns;
    int last;
  };
  // Z: ny rows of nx; Y: nz rows of nx; X: nz rows of ny.
  const Axis axes[] = {{0, 3, 4, 4}, {1, 5, 4, 2}, {2, 5, 3, 3}};
  for (const Axis& axis : axes) {
    viewer->axisCombo->setCurrentIndex(axis.row);
    EXPECT_EQ(viewer->sliceSlider->maximum(), axis.last);
    for (int k : {0, axis.last}) {
      viewer->sliceSlider->setValue(k);
      SCOPED_TRACE(testing::Message() << "axis row " << axis.row << " slice " << k);
      // These are ASSERTs because the loops below index the slice by the expected shape.
      ASSERT_EQ(static_cast<int>(viewer->slice.size()), axis.rows);
      ASSERT_EQ(static_cast<int>(viewer->slice.front().size()), axis.columns);
      EXPECT_EQ(viewer->sliceLabel->text(), QStringLiteral("Slice: %1").arg(k));
      const QImage image = viewer->pixmapItem->pixmap().toImage();
      ASSERT_EQ(image.size(), QSize(axis.columns, axis.rows));
      EXPECT_EQ(viewer->scene->sceneRect(), QRectF(-axis.columns * 0.5, -axis.rows * 0.5, axis.columns, axis.rows));
      double largest = 0.0;
      for (int r = 0; r < axis.rows; ++r) {
        for (int c = 0; c < axis.columns; ++c) {
          // Turns slice column and row into a voxel, with k taking the place of the axis looked
          // along: on the Y axis, slice 2, row 4, column 3 is voxel (3, 2, 4).
          const int ix = axis.row == 2 ? k : c;
          const int iy = axis.row == 0 ? r : (axis.row == 1 ? k : c);
          const int iz = axis.row == 0 ? k : r;
          EXPECT_DOUBLE_EQ(viewer->slice[r][c], rampDose(ix, iy, iz));
          largest = std::max(largest, rampDose(ix, iy, iz));
        }
      }
      // The maximum is that of the shown slice, not of the whole map: axial slice 0 has 1 + 3 + 20
      // = 24, while the map reaches 424.
      EXPECT_DOUBLE_EQ(viewer->sliceMax, largest);
      // Row 0 of the slice is the bottom row of the image; log scale is on.
      const double v = viewer->slice[0][1];
      // The log scale maps a dose to log10(9 v / max + 1), which takes 0 to 0 and the maximum to
      // 1. On axial slice 0, v is 2 and the maximum 24, so the colour is taken at log10(1.75),
      // about 0.243.
      EXPECT_EQ(image.pixel(1, axis.rows - 1), viewer->doseColorAt(std::log10(9.0 * v / largest + 1.0)).rgba());
      // The ramp rises along both slice directions, so the top-right pixel holds the maximum in
      // each slice.
      EXPECT_EQ(image.pixel(axis.columns - 1, 0), viewer->doseColorAt(1.0).rgba());

      // The bottom-left and top-right pixels name the first and last
      // columns and rows.
      picks.clear();
      // The last image row is the bottom one and so stands for slice row 0; the second click goes
      // to the top row, the highest slice row.
      QTest::mouseClick(viewer->graphicsView->viewport(), Qt::LeftButton, {}, viewPointOfPixel(*viewer, 0, axis.rows - 1));
      QTest::mouseClick(viewer->graphicsView->viewport(), Qt::LeftButton, {},
                        viewPointOfPixel(*viewer, axis.columns - 1, 0));
      ASSERT_EQ(picks.size(), 2);
      // The signal carries ix, iy, iz in that order whatever the axis, so the slice index moves to
      // the place of the axis looked along.
      const auto voxel = [&](int column, int row) {
        if (axis.row == 0)
          return QList<QVariant>{column, row, k};
        if (axis.row == 1)
          return QList<QVariant>{column, k, row};
        return QList<QVariant>{k, column, row};
      };
      EXPECT_EQ(picks.at(0), voxel(0, 0));
      EXPECT_EQ(picks.at(1), voxel(axis.columns - 1, axis.rows - 1));
      ASSERT_NE(viewer->card, nullptr);
      EXPECT_GE(viewer->controlsColumn->indexOf(viewer->card), 0);
    }
  }
  // A click beside the image closes the card.
  viewer->axisCombo->setCurrentIndex(0);
  QSignalSpy closes(viewer->graphicsView, &DoseGraphicsView::emitDestroyCard);
  QTest::mouseClick(viewer->graphicsView->viewport(), Qt::LeftButton, {}, QPoint(2, 2));
  EXPECT_EQ(closes.size(), 1);
  EXPECT_EQ(viewer->card, nullptr);
}

TEST_F(DoseViewerWidgetTest, IsodoseLinesFollowTheModeAndAxis)
{
  // The ramp from SetUp has to go first, or its doses would be mixed with the new ones.
  doseMap.clear();
  configureGrid(21, 21, 3);
  fillDoseMap([](int ix, int iy, int iz) {
    // A round peak of height 1 at (10, 10) with a sigma of 3 voxels, as 18 = 2 * 3 * 3. Slices 0
    // and 2 stay without dose.
    return iz == 1 ? std::exp(-((ix - 10) * (ix - 10) + (iy - 10) * (iy - 10)) / 18.0) : 0.0;
  });
  auto viewer = makeViewer();
  viewer->sliceSlider->setValue(1);
  EXPECT_TRUE(viewer->isodoseItems.isEmpty());

  QTest::mouseClick(viewer->buttonIso, Qt::LeftButton);
  EXPECT_EQ(viewer->mode, 1);
  EXPECT_TRUE(viewer->buttonIso->isChecked());
  EXPECT_FALSE(viewer->button2D->isChecked());
  EXPECT_EQ(viewer->isodoseItems.size(), 6);  // three closed lines and their labels
  // Only the lines show: the image itself stays transparent.
  EXPECT_EQ(qAlpha(viewer->pixmapItem->pixmap().toImage().pixel(10, 10)), 0);

  // Clicking the active mode leaves it as it is.
  QTest::mouseClick(viewer->buttonIso, Qt::LeftButton);
  EXPECT_EQ(viewer->mode, 1);
  EXPECT_TRUE(viewer->buttonIso->isChecked());

  QTest::mouseClick(viewer->button2DIso, Qt::LeftButton);
  EXPECT_EQ(viewer->isodoseItems.size(), 6);
  // The same pixel that was transparent with lines alone is opaque once the image is drawn under
  // them.
  EXPECT_EQ(qAlpha(viewer->pixmapItem->pixmap().toImage().pixel(10, 10)), 255);

  // A slice without dose removes the lines and draws none.
  viewer->sliceSlider->setValue(0);
  EXPECT_TRUE(viewer->isodoseItems.isEmpty());
  EXPECT_DOUBLE_EQ(viewer->sliceMax, 0.0);
  // Coming back from the empty slice has to draw the lines anew.
  viewer->sliceSlider->setValue(1);
  EXPECT_EQ(viewer->isodoseItems.size(), 6);

  QTest::mouseClick(viewer->button2D, Qt::LeftButton);
  EXPECT_TRUE(viewer->isodoseItems.isEmpty());
  // Counts the scene's own items, since lines dropped from the list alone would still be drawn.
  EXPECT_EQ(viewer->scene->items().size(), 1);  // the slice image alone
}

TEST_F(DoseViewerWidgetTest, IsodoseLinesKeepEveryVoxelsOwnDose)
{
  // A step from 10 % to 60 % and one 100 % voxel among 60 % ones, at
  // (ix, iy) = (8, 5) of a 12 x 10 slice.
  doseMap.clear();
  configureGrid(12, 10, 1);
  // The maximum is 2.0, so 1.2 stands for 60 % and 0.2 for 10 %.
  fillDoseMap([](int ix, int iy, int) { return ix == 8 && iy == 5 ? 2.0 : ix >= 6 ? 1.2 : 0.2; });
  auto viewer = makeViewer();
  viewer->logScaleBox->setChecked(false);
  QTest::mouseClick(viewer->button2DIso, Qt::LeftButton);
  ASSERT_DOUBLE_EQ(viewer->sliceMax, 2.0);

  // The scene centre of a voxel's pixel: column ix, image row 9 - iy.
  const auto centreOf = [](int ix, int iy) { return QPointF(ix + 0.5 - 6.0, 9 - iy + 0.5 - 5.0); };
  QList<QGraphicsPathItem*> lines;
  int labels = 0;
  for (QGraphicsItem* item : qAsConst(viewer->isodoseItems)) {
    auto* path = static_cast<QGraphicsPathItem*>(item);
    // Lines and labels are both path items; a z value of 2 marks the labels.
    if (path->zValue() == 2.0)
      ++labels;
    else
      lines << path;
  }
  // 20 % and 50 % down the step, 80 % around the peak, each labelled.
  ASSERT_EQ(lines.size(), 3);
  EXPECT_EQ(labels, 3);
  int aroundPeak = 0;
  for (QGraphicsPathItem* line : qAsConst(lines)) {
    // Paths are stored relative to their item, so the item's position is added to compare them
    // with scene points.
    const QPainterPath path = line->path().translated(line->pos());
    // The lines down the step are straight and enclose no area, so only the ring around the peak
    // passes this test.
    if (!path.contains(centreOf(8, 5)))
      continue;
    ++aroundPeak;
    // Only the peak is above 80 %: its neighbours stay outside.
    for (const QPoint& n : {QPoint(7, 5), QPoint(9, 5), QPoint(8, 4), QPoint(8, 6)})
      EXPECT_FALSE(path.contains(centreOf(n.x(), n.y()))) << n.x() << "," << n.y();
  }
  EXPECT_EQ(aroundPeak, 1);
  // Both lines down the step leave every 60 % voxel (ix 6) on their high
  // side: the 50 % line crosses at 80 % of the way from ix 5 to ix 6, the
  // 20 % line at 20 %.
  for (QGraphicsPathItem* line : qAsConst(lines)) {
    const QRectF box = line->path().translated(line->pos()).boundingRect();
    // A width of nearly zero picks out the straight vertical lines and skips the ring.
    if (box.width() > 0.01)
      continue;
    const double x = box.left();
    // The centre of ix 5 is at 5.5 - 6 = -0.5. Between 10 % and 60 %, 50 % is reached at 0.8 of
    // the way, x = 0.3, and 20 % at 0.2, x = -0.3.
    EXPECT_TRUE(std::abs(x - (centreOf(5, 0).x() + 0.8)) < 1e-9 || std::abs(x - (centreOf(5, 0).x() + 0.2)) < 1e-9)
      << x;
  }
  // Lets pending paint events run before the picture is taken.
  QTest::qWait(50);
  EXPECT_TRUE(saveScreenshot(viewer.get(), QStringLiteral("isodose-levels.png")));
}

TEST_F(DoseViewerWidgetTest, AVoxelAppearsOnTheSideTheLabelsNameForItsPosition)
{
  // One voxel at the +x, +y, +z corner of the grid, seen on every axis.
  doseMap.clear();
  configureGrid(5, 5, 5);
  // A cube with a single dose in its far corner, so slice 4 shows that voxel at the end of both
  // directions whichever axis is chosen.
  fillDoseMap([](int ix, int iy, int iz) { return ix == 4 && iy == 4 && iz == 4 ? 1.0 : 0.0; });
  auto viewer = makeViewer();
  // The patient side at the positive end of each axis, and the reverse.
  const QMap<QString, QString> positiveEnd = {{"L", "x"}, {"P", "y"}, {"S", "z"}};
  const QMap<QString, QString> negativeEnd = {{"R", "x"}, {"A", "y"}, {"I", "z"}};
  for (int row = 0; row < 3; ++row) {
    viewer->axisCombo->setCurrentIndex(row);
    viewer->sliceSlider->setValue(4);
    SCOPED_TRACE(testing::Message() << "axis row " << row);
    // Uses the picture as painted in the viewport, so a flip made by the view's transform counts
    // as well as one in the image.
    const QImage frame = viewer->graphicsView->viewport()->grab().toImage();
    const QColor top = viewer->doseColorAt(1.0);
    int count = 0;
    const QPointF voxel =
      centroidOfPixels(frame, [&](int, int, const QColor& c) { return c.rgb() == top.rgb(); }, &count);
    // The voxel is drawn much larger than one pixel; a handful of matches would not give a
    // position to rely on.
    ASSERT_GT(count, 100);
    // Measures from the scene origin, which is the middle of the slice, so the signs tell the half
    // the voxel lies in.
    const QPointF offset = voxel - QPointF(viewer->graphicsView->mapFromScene(QPointF(0, 0)));

    // "A -> B": B is at the right; "^ B" names the bottom end, the last label the top.
    const QStringList labels = DoseGraphicsView::orientationLabels(viewer->axisIndex);
    const QString right = labels.at(0).right(1);
    const QString bottom = labels.at(1).right(1);
    const QString topEnd = labels.at(2);
    ASSERT_TRUE(positiveEnd.contains(right) || negativeEnd.contains(right)) << right.toStdString();
    // Gives the grid axis a patient side belongs to, whichever end it names: both "L" and "R" give
    // "x".
    const auto axisOf = [&](const QString& side) { return positiveEnd.value(side, negativeEnd.value(side)); };
    ASSERT_EQ(axisOf(bottom), axisOf(topEnd));
    // The voxel sits at the positive end of both axes in the slice's plane.
    EXPECT_EQ(offset.x() > 0, positiveEnd.contains(right)) << labels.join(' ').toStdString() << " " << offset.x();
    // Viewport y grows downwards, so a negative offset means the upper half.
    EXPECT_EQ(offset.y() < 0, positiveEnd.contains(topEnd)) << labels.join(' ').toStdString() << " " << offset.y();
    // Exactly one of the two labels may name the negative end, or both would claim the same side.
    EXPECT_NE(negativeEnd.contains(bottom), negativeEnd.contains(topEnd));
  }
}

TEST_F(DoseViewerWidgetTest, WheelZoomStopsAtTheFitAndAtAFewVoxels)
{
  doseMap.clear();
  configureGrid(40, 30, 2);
  fillDoseMap(rampDose);
  auto viewer = makeViewer();
  const double fit = viewer->graphicsView->fitScale;
  ASSERT_GT(fit, 0.0);
  // Sends one wheel step at the middle of the viewport. sendEvent delivers it at once, so the
  // transform can be read straight afterwards; 120 is one notch of a usual wheel.
  const auto wheel = [&](int delta) {
    const QPoint centre = viewer->graphicsView->viewport()->rect().center();
    QWheelEvent event(centre, viewer->graphicsView->viewport()->mapToGlobal(centre), QPoint(), QPoint(0, delta),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewer->graphicsView->viewport(), &event);
  };
  // More notches than needed: at 1.25 each, 30 of them would zoom about 800 times, far beyond the
  // limit.
  for (int i = 0; i < 30; ++i)
    wheel(120);
  // The limit follows from the 40 columns: 40 * 0.5 = 20 times the fit, which leaves about two
  // voxels across.
  EXPECT_NEAR(viewer->graphicsView->transform().m11(), fit * 40 * 0.5, 1e-9 * fit);
  for (int i = 0; i < 30; ++i)
    wheel(-120);
  EXPECT_NEAR(viewer->graphicsView->transform().m11(), fit, 1e-9 * fit);

  // After the window shrinks the slice is fitted again, and zooming out
  // stops at the new fit.
  viewer->resize(viewer->width(), viewer->height() - 300);
  // The new fit comes with the resize event, so the event loop has to run until the scale drops.
  ASSERT_TRUE(waitFor([&] { return viewer->graphicsView->fitScale < fit; }));
  const double smallerFit = viewer->graphicsView->fitScale;
  wheel(120);
  EXPECT_NEAR(viewer->graphicsView->transform().m11(), smallerFit * 1.25, 1e-9);
  wheel(-120);
  // The first step out undoes the step in; this second one must not go below the fit.
  wheel(-120);
  EXPECT_NEAR(viewer->graphicsView->transform().m11(), smallerFit, 1e-9);
}

TEST_F(DoseViewerWidgetTest, ThreeDimensionalModeKeepsTheRangeInOrder)
{
  auto viewer = makeViewer();
  QTest::mouseClick(viewer->button3D, Qt::LeftButton);
  ASSERT_NE(viewer->view3D, nullptr);
  EXPECT_EQ(viewer->mode, 3);
  EXPECT_TRUE(viewer->button3D->isChecked());
  EXPECT_TRUE(viewer->crosshairBox->isHidden());
  EXPECT_FALSE(viewer->rangeEndSlider->isHidden());
  EXPECT_TRUE(viewer->sliceLabel->isHidden());
  // There is one legend, which moves between the overlays of the 2-D and 3-D views.
  EXPECT_GE(viewer->view3D->overlayLayout->indexOf(viewer->legend), 0);
  EXPECT_EQ(viewer->rangeLabel->text(), QStringLiteral("Slice Range: 0-4"));
  // The range covers all slices at first, so its maximum is that of the map, 424 at voxel (3, 2,
  // 4).
  EXPECT_DOUBLE_EQ(viewer->view3D->rangeMaxDose, rampDose(3, 2, 4));

  viewer->rangeEndSlider->setValue(1);
  viewer->sliceSlider->setValue(3);  // dragged past the upper end: the two swap
  EXPECT_EQ(viewer->sliceSlider->value(), 1);
  EXPECT_EQ(viewer->rangeEndSlider->value(), 3);
  EXPECT_EQ(viewer->rangeLabel->text(), QStringLiteral("Slice Range: 1-3"));
  // With slices 1 to 3 in range the maximum falls to 1 + 3 + 20 + 300 = 324.
  EXPECT_DOUBLE_EQ(viewer->view3D->rangeMaxDose, rampDose(3, 2, 3));
  // A 4 x 3 x 3 block of voxels with dose: the two voxels it encloses are
  // hidden and not drawn.
  EXPECT_EQ(viewer->view3D->voxelCount(), 4 * 3 * 3 - 2);

  QTest::mouseClick(viewer->button2D, Qt::LeftButton);
  EXPECT_GE(viewer->graphicsView->overlayLayout->indexOf(viewer->legend), 0);
  EXPECT_FALSE(viewer->crosshairBox->isHidden());
  EXPECT_TRUE(viewer->rangeEndSlider->isHidden());
  EXPECT_EQ(viewer->rangeEndSlider->value(), 3);
  // Back in 2-D the lower slider is the slice slider again, so the lower end of the range becomes
  // the slice shown.
  EXPECT_EQ(viewer->sliceIndex, 1);
  EXPECT_DOUBLE_EQ(viewer->slice[0][0], rampDose(0, 0, 1));

  // The 3-D view is made once and kept.
  Dose3DView* view = viewer->view3D;
  QTest::mouseClick(viewer->button3D, Qt::LeftButton);
  EXPECT_EQ(viewer->view3D, view);
  // Entering 3-D again starts from the full range; the earlier 1-3 is not kept.
  EXPECT_EQ(viewer->rangeLabel->text(), QStringLiteral("Slice Range: 0-4"));
}

TEST_F(DoseViewerWidgetTest, ColourMapAndScaleReachTheLegend)
{
  auto viewer = makeViewer();
  viewer->colorMapCombo->setCurrentText(QString::fromStdString(doseColorName(DoseColor::Jet)));
  EXPECT_EQ(viewer->colorMap, DoseColor::Jet);
  EXPECT_EQ(viewer->legend->colors, ThemeManager::instance()->doseColorTable(DoseColor::Jet));
  QTest::mouseClick(viewer->logScaleBox, Qt::LeftButton);
  EXPECT_FALSE(viewer->logScale);
  // Linear scale: half the maximum takes the colour at 0.5.
  const QImage image = viewer->pixmapItem->pixmap().toImage();
  const double v = viewer->slice[1][2];
  // Row 1 of three is the middle one, so it is the same row in the slice and in the image despite
  // the flip. Its dose of 1 + 2 + 10 = 13 out of 24 takes the colour at about 0.542.
  EXPECT_EQ(image.pixel(2, 1), viewer->doseColorAt(v / viewer->sliceMax).rgba());
  // repaint() paints at once, so the legend's scale and maximum are read after the view has been
  // drawn.
  viewer->graphicsView->viewport()->repaint();
  EXPECT_FALSE(viewer->legend->logScale);
  EXPECT_DOUBLE_EQ(viewer->legend->maxValue, viewer->sliceMax);
  QTest::mouseClick(viewer->legendBox, Qt::LeftButton);
  EXPECT_TRUE(viewer->legend->isHidden());
}

TEST_F(DoseViewerWidgetTest, SavesTheSliceImageAndReportsAFailedWrite)
{
  auto viewer = makeViewer();
  const QImage image = viewer->renderViewImage();
  EXPECT_EQ(image.size(), viewer->viewFrame->size() - QSize(4, 4));

  QTemporaryDir directory;
  MessageRecord messages;
  messages.install();
  const QString good = directory.filePath(QStringLiteral("slice.png"));
  EXPECT_TRUE(viewer->saveImageFile(image, good));
  // A slice image that is written raises no message, unlike the DICOM export, which reports
  // success too.
  EXPECT_TRUE(messages.texts.isEmpty());
  QImage saved(good);
  EXPECT_EQ(saved.size(), image.size());

  // The folder "missing" does not exist, so the write has to fail.
  EXPECT_FALSE(viewer->saveImageFile(image, directory.filePath(QStringLiteral("missing/slice.png"))));
  ASSERT_EQ(messages.texts.size(), 1);
  EXPECT_TRUE(messages.texts.first().contains(QStringLiteral("Export Failed")));
  // The failed write must leave nothing behind in the folder.
  EXPECT_EQ(QDir(directory.path()).entryList(QDir::Files), QStringList{"slice.png"});
}

TEST_F(DoseViewerWidgetTest, DicomExportTellsTheUserTheOutcome)
{
  auto viewer = makeViewer();
  QTemporaryDir directory;
  MessageRecord messages;
  messages.install();
  const QString path = directory.filePath(QStringLiteral("dose_data.dcm"));
  EXPECT_TRUE(viewer->exportDicomFile(path));
  ASSERT_EQ(messages.texts.size(), 1);
  EXPECT_TRUE(messages.texts.first().contains(QStringLiteral("Export Successful")));
  EXPECT_TRUE(messages.texts.first().contains(path));
  EXPECT_TRUE(QFile::exists(path));

  // The viewer was made while the map still had doses. Emptying it now makes the next export fail,
  // so the export depends on the map's present content.
  doseMap.clear();
  EXPECT_FALSE(viewer->exportDicomFile(directory.filePath(QStringLiteral("empty.dcm"))));
  // The record keeps the success message from before, so the failure is the second entry.
  ASSERT_EQ(messages.texts.size(), 2);
  EXPECT_TRUE(messages.texts.last().contains(QStringLiteral("Export Failed")));
  EXPECT_FALSE(QFile::exists(directory.filePath(QStringLiteral("empty.dcm"))));
}
