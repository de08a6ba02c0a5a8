/*
 * Checks the chart widget on its own, without the viewer or its toolbar: layout and painting,
 * zooming, panning, the popup on a bar and the focus dialog. Most tests build a chart of fixed
 * size from made-up bins, act on it through methods or input events, then read the visible window,
 * the signals or the grabbed pixels. The pixel positions all follow from the 800 x 520 size and
 * its plot rectangle, so a change of margins moves them together. Zoom level and pan offset are
 * kept apart and combined into the visible window, which is why a pan outlives a zoom.
 */
#include "DepositionHistogram.h"
#include "HistogramTestSupport.h"
#include "InteractiveChartView.h"
#include "PopupBox.h"
#include "Screenshots.h"
#include "ThemeManager.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QWheelEvent>

#include <memory>

namespace {

using Window = InteractiveChartView::Window;

class ChartTest : public HistogramTest
{
protected:
  // A chart shown at 800 x 520 holding the bins.
  std::unique_ptr<InteractiveChartView> showChart(QVector<HistogramBin> bins)
  {
    // The bins are moved into the chart, while totalHits is a plain member set afterwards; the
    // popup's percentages are taken from it and not from the sum of the bins.
    auto chart = std::make_unique<InteractiveChartView>(std::move(bins), QStringLiteral("Test Chart"));
    chart->totalHits = 1000;
    chart->resize(800, 520);
    chart->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(chart.get()));
    return chart;
  }

  // The expected fill as it looks on screen: 40 % of the secondary colour over 60 % of the primary
  // one, mixed per channel.
  static QColor barColor()
  {
    const QColor bg = ThemeManager::instance()->primary();
    const QColor fg = ThemeManager::instance()->secondary();
    return QColor::fromRgbF(0.4 * fg.redF() + 0.6 * bg.redF(), 0.4 * fg.greenF() + 0.6 * bg.greenF(),
                            0.4 * fg.blueF() + 0.6 * bg.blueF());
  }

  // Waits out the chart's throttle on moves, wheel and pinch.
  static void waitThrottle() { QTest::qWait(110); }
};

TEST_F(ChartTest, HundredBinsAt800By520)
{
  auto chart = showChart(makeBins(100, [](int) { return 10; }));
  // The margins are 72 left, 24 right, 44 above and 88 below: 800 - 96 = 704 and 520 - 132 = 388.
  EXPECT_EQ(chart->plotRect(), QRectF(72, 44, 704, 388));
  EXPECT_EQ(chart->sizeHint(), QSize(800, 520));
  EXPECT_EQ(chart->minimumSizeHint(), QSize(200, 160));

  const QImage image = chart->grab().toImage();
  const QColor background = ThemeManager::instance()->primary();
  const QColor foreground = ThemeManager::instance()->secondary();
  // Every bar fills 82 % of its 7.04 px slot: its middle is filled, and
  // across the plot about that share of a row is bar (fill or outline).
  const int row = 300;
  for (int j = 0; j < 100; ++j) {
    // Left edge of the plot, plus j slots of 704 / 100 = 7.04 px, plus half a slot.
    const int middle = static_cast<int>(72 + j * 7.04 + 3.52);
    EXPECT_TRUE(nearColor(image.pixelColor(middle, row), barColor())) << "bar " << j;
  }
  int covered = 0;
  // Anything unlike the background counts, so blended edge pixels do too. That lifts the share
  // above 82 %, and the upper limit of 97 % still proves that there are gaps between the bars.
  for (int x = 73; x < 776; ++x)
    covered += nearColor(image.pixelColor(x, row), background) ? 0 : 1;
  EXPECT_GT(covered, 0.80 * 703);
  EXPECT_LT(covered, 0.97 * 703);
  // Range labels hang from ticks under bins 0, 25, 50 and 99 only.
  QVector<int> ticks;
  // Row 435 lies just below the plot, which ends at 44 + 388 = 432, so ticks are crossed here but
  // no bars.
  for (int x = 73; x < 776; ++x) {
    if (nearColor(image.pixelColor(x, 435), foreground, 40))
      ticks << x;
  }
  // Ticks sit at slot centres, cut to whole pixels: bin 25 gives 72 + 25.5 * 7.04 = 251.52, so
  // 251, and bin 99 gives 772.48, so 772.
  EXPECT_EQ(ticks, (QVector<int>{75, 251, 427, 772}));
  saveScreenshot(chart.get(), QStringLiteral("histogram_chart_100_bins.png"));
}

TEST_F(ChartTest, SmallChartKeepsAMinimalPlot)
{
  auto chart = std::make_unique<InteractiveChartView>(makeBins(10, [](int) { return 1; }), QString());
  chart->resize(120, 150);
  EXPECT_EQ(chart->size(), QSize(200, 160));
  // The margins would leave 160 - 132 = 28 px of height, so the plot's lower limit of 40 applies;
  // the width is the plain 200 - 96 = 104.
  EXPECT_EQ(chart->plotRect(), QRectF(72, 44, 104, 40));
}

TEST_F(ChartTest, DefaultZoomLevels)
{
  // The width halves from level to level but stops at 8 bins, and a single bin comes last: 100,
  // 50, 25, 12, 8, 1. Nine bins go straight to 8, as half would be less. Each default level starts
  // at bin 0.
  const std::vector<std::pair<int, QVector<Window>>> cases = {
    {0, {}},
    {1, {{0, 0}}},
    {2, {{0, 1}, {0, 0}}},
    {9, {{0, 8}, {0, 7}, {0, 0}}},
    {100, {{0, 99}, {0, 49}, {0, 24}, {0, 11}, {0, 7}, {0, 0}}},
  };
  for (const auto& [n, levels] : cases) {
    InteractiveChartView chart(makeBins(n, [](int) { return 1; }), QString());
    EXPECT_EQ(chart.zoomLevels(), levels) << n << " bins";
    EXPECT_EQ(chart.firstVisibleBin(), 0);
    // A chart without bins reports the window 0 to 0, not 0 to -1.
    EXPECT_EQ(chart.lastVisibleBin(), std::max(n - 1, 0));
  }
}

TEST_F(ChartTest, ZoomStepsWalkTheLevels)
{
  auto chart = showChart(makeBins(100, [](int i) { return i; }));
  QSignalSpy didZoom(chart.get(), &InteractiveChartView::didZoom);
  QSignalSpy zoomed(chart.get(), &InteractiveChartView::zoomed);

  // Zooming out at the widest level still re-applies it and reports it.
  chart->zoomOut();
  EXPECT_EQ(didZoom.count(), 1);
  ASSERT_EQ(zoomed.count(), 1);
  EXPECT_EQ(zoomed[0][0].toRectF(), chart->plotRect());

  chart->zoomIn();
  EXPECT_EQ(Window(chart->firstVisibleBin(), chart->lastVisibleBin()), Window(0, 49));
  // Plus, Equal and Up each zoom in one level, so with the call above the chart is at index 4, the
  // 8 bins 0 to 7.
  QTest::keyClick(chart.get(), Qt::Key_Plus);
  QTest::keyClick(chart.get(), Qt::Key_Equal);
  QTest::keyClick(chart.get(), Qt::Key_Up);
  EXPECT_EQ(Window(chart->firstVisibleBin(), chart->lastVisibleBin()), Window(0, 7));
  QTest::keyClick(chart.get(), Qt::Key_Up);
  EXPECT_TRUE(chart->isAtNarrowestZoom());
  EXPECT_EQ(chart->firstVisibleBin(), chart->lastVisibleBin());
  // One bin in view: nothing left to zoom into.
  const int before = didZoom.count();
  // Unlike zooming out at the widest level, this emits nothing.
  chart->zoomIn();
  EXPECT_EQ(didZoom.count(), before);

  QTest::keyClick(chart.get(), Qt::Key_Minus);
  QTest::keyClick(chart.get(), Qt::Key_Down);
  // Minus and Down each go back one level, from index 5 to index 3.
  EXPECT_EQ(Window(chart->firstVisibleBin(), chart->lastVisibleBin()), Window(0, 11));
}

TEST_F(ChartTest, PanStepsByAThirdOfTheWindow)
{
  auto chart = showChart(makeBins(100, [](int) { return 3; }));
  QSignalSpy panned(chart.get(), &InteractiveChartView::panned);
  QSignalSpy didPan(chart.get(), &InteractiveChartView::didPan);

  // The window has 31 bins, so a step is 31 / 3 = 10 in whole numbers. The second pan is already
  // at bin 0 and moves by 0, yet it still reports itself.
  chart->setVisibleRange(10, 40);
  chart->panLeft();
  EXPECT_EQ(Window(chart->firstVisibleBin(), chart->lastVisibleBin()), Window(0, 30));
  EXPECT_EQ(chart->panOffset(), -10);
  chart->panLeft();
  EXPECT_EQ(Window(chart->firstVisibleBin(), chart->lastVisibleBin()), Window(0, 30));
  ASSERT_EQ(panned.count(), 2);
  EXPECT_EQ(panned[0][0].toPointF(), QPointF(-10, 0));
  EXPECT_EQ(panned[1][0].toPointF(), QPointF(0, 0));

  // A step would be 40 / 3 = 13, but bin 99 is in view already, so it is cut to 0.
  chart->setVisibleRange(60, 99);
  chart->panRight();
  EXPECT_EQ(Window(chart->firstVisibleBin(), chart->lastVisibleBin()), Window(60, 99));
  EXPECT_EQ(panned.last()[0].toPointF(), QPointF(0, 0));

  // Control jumps to the ends; the pan carries into the next zoom level.
  chart->setVisibleRange(40, 59);
  QTest::keyClick(chart.get(), Qt::Key_Left, Qt::ControlModifier);
  EXPECT_EQ(Window(chart->firstVisibleBin(), chart->lastVisibleBin()), Window(0, 19));
  // The offset adds up over pans, and setVisibleRange() does not reset it: -10 from the first pan
  // and -40 from this jump.
  EXPECT_EQ(chart->panOffset(), -50);
  // Zooming in takes 40 to 59 and adds the offset of -50. That would be -10 to 9, so the window is
  // pushed back to 0 to 19 with its 20 bins intact.
  chart->setZoomLevels({{10, 89}, {40, 59}});
  chart->zoomIn();
  EXPECT_EQ(Window(chart->firstVisibleBin(), chart->lastVisibleBin()), Window(0, 19));
  QTest::keyClick(chart.get(), Qt::Key_Right, Qt::ControlModifier);
  EXPECT_EQ(Window(chart->firstVisibleBin(), chart->lastVisibleBin()), Window(80, 99));
  QTest::keyClick(chart.get(), Qt::Key_Left);
  // A third of 20 bins is 6 in whole numbers, so 80 to 99 becomes 74 to 93.
  EXPECT_EQ(Window(chart->firstVisibleBin(), chart->lastVisibleBin()), Window(74, 93));
  // Three pans, two jumps and the last key; setVisibleRange() and zoomIn() emit no didPan.
  EXPECT_EQ(didPan.count(), 6);
}

TEST_F(ChartTest, DragWheelAndPinchAreThrottled)
{
  auto chart = showChart(makeBins(100, [](int) { return 3; }));
  chart->setVisibleRange(30, 60);
  waitThrottle();
  // At y = 470 the press is below the plot, so it starts a drag without touching a bar.
  QTest::mousePress(chart.get(), Qt::LeftButton, Qt::NoModifier, QPoint(400, 470));
  waitThrottle();
  // The move is built by hand and sent directly, so it arrives at once and the test decides how
  // much time lies between two moves. One accepted move pans by a third of the window, 10 of 31
  // bins, however many pixels it covers.
  QMouseEvent drag(QEvent::MouseMove, QPointF(420, 470), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(chart.get(), &drag);
  // Dragging to the right brings lower bins into view.
  EXPECT_EQ(Window(chart->firstVisibleBin(), chart->lastVisibleBin()), Window(20, 50));
  QMouseEvent tooSoon(QEvent::MouseMove, QPointF(440, 470), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(chart.get(), &tooSoon);
  EXPECT_EQ(chart->firstVisibleBin(), 20);
  waitThrottle();
  QMouseEvent back(QEvent::MouseMove, QPointF(380, 470), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(chart.get(), &back);
  EXPECT_EQ(chart->firstVisibleBin(), 30);

  chart->setZoomLevels({{0, 99}, {25, 74}});
  waitThrottle();
  // An angle of 120 is one notch of a common mouse wheel; positive zooms in, negative zooms out.
  QWheelEvent wheel(QPointF(400, 200), chart->mapToGlobal(QPoint(400, 200)), QPoint(), QPoint(0, 120), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(chart.get(), &wheel);
  EXPECT_EQ(chart->zoomLevelIndex(), 1);
  QWheelEvent wheelBack(QPointF(400, 200), chart->mapToGlobal(QPoint(400, 200)), QPoint(), QPoint(0, -120),
                        Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(chart.get(), &wheelBack);
  EXPECT_EQ(chart->zoomLevelIndex(), 1);  // within 100 ms of the last one
  waitThrottle();
  QApplication::sendEvent(chart.get(), &wheelBack);
  EXPECT_EQ(chart->zoomLevelIndex(), 0);
}

TEST_F(ChartTest, BarClickOpensThePopup)
{
  QVector<HistogramBin> bins = makeBins(100, [](int i) { return i == 5 ? 40 : 1; });
  // Chosen for round results: 40 of 200 hits are 20 %, and 22 MeV over 40 hits are 0.55 MeV each.
  bins[5].energySum = 22.0;
  auto chart = showChart(bins);
  chart->totalHits = 200;
  QSignalSpy refresh(chart.get(), &InteractiveChartView::shouldRefresh);
  // The popup is not created until a bar is first clicked, so callers must expect null before
  // that.
  EXPECT_EQ(chart->popup(), nullptr);

  // Bar 5 has the slot from 107.2 to 114.24; this gives x = 110.
  const QPoint onBar5(72 + static_cast<int>(5.5 * 7.04), 300);
  EXPECT_EQ(chart->binAtPoint(onBar5), 5);
  QTest::mouseClick(chart.get(), Qt::RightButton, Qt::NoModifier, onBar5);
  ASSERT_NE(chart->popup(), nullptr);
  EXPECT_TRUE(chart->popup()->isVisible());
  EXPECT_EQ(chart->popup()->pos(), onBar5);
  EXPECT_EQ(chart->popup()->titleLabel()->text(), QStringLiteral("0.5 — <0.6 MeV"));
  EXPECT_EQ(chart->popup()->valueLabel()->text(), QStringLiteral("20.000%"));
  EXPECT_EQ(chart->popup()->detailLabel()->text(),
            QStringLiteral("Hits: 40\nFraction of total: 40 / 200 hits\nEnergy Deposited: 22.00 MeV\n"
                           "Avg Energy per hit: 0.550000 MeV"));
  EXPECT_EQ(refresh.count(), 1);
  saveScreenshot(chart.get(), QStringLiteral("histogram_chart_popup.png"));

  // A press outside the bars only hides it.
  QTest::mouseClick(chart.get(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
  EXPECT_FALSE(chart->popup()->isVisible());
  EXPECT_EQ(refresh.count(), 1);

  // Near the right and bottom edges the box moves inside the chart.
  const QPoint corner(770, 428);
  QTest::mouseClick(chart.get(), Qt::LeftButton, Qt::NoModifier, corner);
  const QSize hint = chart->popup()->sizeHint();
  // At the click point the box would stick out, so it is moved just far enough for its right and
  // bottom edges to meet the chart's.
  EXPECT_EQ(chart->popup()->pos(), QPoint(800 - hint.width(), 520 - hint.height()));
  EXPECT_TRUE(chart->popup()->titleLabel()->text().startsWith(QStringLiteral("9.9 — <10 ")));
}

TEST_F(ChartTest, EnergyTextsUseTheRunUnit)
{
  QVector<HistogramBin> bins = makeBins(10, [](int) { return 2; });
  // Edges this small check that the title keeps them readable and does not round them to 0.
  bins[0].lowEdge = 5e-05;
  bins[0].highEdge = 0.0001;
  auto chart = showChart(bins);
  QTest::mouseClick(chart.get(), Qt::LeftButton, Qt::NoModifier, QPoint(100, 400));
  EXPECT_EQ(chart->popup()->titleLabel()->text(), QStringLiteral("5e-05 — <0.0001 MeV"));

  // Bins stay in MeV and the unit applies when the texts are made, so the next click already shows
  // keV. With slots of 70.4 px, x = 457 falls in bin 5, from 0.5 to 0.6 MeV.
  chart->energyUnit = UnitScale::keV;
  QTest::mouseClick(chart.get(), Qt::LeftButton, Qt::NoModifier, QPoint(72 + 5 * 70 + 35, 400));
  EXPECT_EQ(chart->popup()->titleLabel()->text(), QStringLiteral("500 — <600 keV"));
  EXPECT_TRUE(chart->popup()->detailLabel()->text().endsWith(QStringLiteral("Avg Energy per hit: 550.000000 keV")));
}

TEST_F(ChartTest, PopupFollowsTheTheme)
{
  auto chart = showChart(makeBins(20, [](int) { return 2; }));
  QTest::mouseClick(chart.get(), Qt::LeftButton, Qt::NoModifier, QPoint(200, 400));
  ASSERT_TRUE(chart->popup()->isVisible());
  const int saved = ThemeManager::instance()->currentTheme();
  // Picks a theme that differs from the current one, since setting the same one would prove
  // nothing. The manager is shared by the whole program, so the saved theme is put back at the
  // end; the checks in between are EXPECT, which lets the test get there.
  ThemeManager::instance()->setTheme(saved == 1 ? 4 : 1);
  const ThemeManager* theme = ThemeManager::instance();
  EXPECT_EQ(chart->popup()->bulletLabel()->palette().color(QPalette::WindowText), theme->tertiary());
  QColor separator = theme->secondary();
  // HexArgb puts the alpha first, so the style sheet must hold the colour as #78 followed by its
  // six digits.
  separator.setAlpha(120);
  EXPECT_TRUE(chart->popup()->separator()->styleSheet().contains(separator.name(QColor::HexArgb)));
  EXPECT_TRUE(chart->styleSheet().contains(theme->primary().name()));
  ThemeManager::instance()->setTheme(saved);
}

TEST_F(ChartTest, FocusSliderCentresTheWindow)
{
  auto chart = showChart(makeBins(100, [](int) { return 3; }));
  chart->setVisibleRange(0, 20);
  QSignalSpy didPan(chart.get(), &InteractiveChartView::didPan);
  chart->showFocusDialog();
  // The call returns while the dialog is open, and the dialog is a child of the chart, which is
  // how it is found here.
  auto* dialog = chart->findChild<QDialog*>();
  ASSERT_NE(dialog, nullptr);
  auto* slider = dialog->findChild<QSlider*>();
  auto* label = dialog->findChild<QLabel*>();
  EXPECT_EQ(slider->maximum(), 99);
  // The slider starts at the middle of the window, bin 10 of 0 to 20.
  EXPECT_EQ(slider->value(), 10);
  EXPECT_EQ(label->text(), QStringLiteral("1-<1.1"));
  slider->setValue(80);
  EXPECT_EQ(Window(chart->firstVisibleBin(), chart->lastVisibleBin()), Window(70, 90));
  EXPECT_EQ(chart->panOffset(), 70);
  EXPECT_EQ(label->text(), QStringLiteral("8-<8.1"));
  // Centring on 99 would give 89 to 109, so the window of 21 bins stops at 79 to 99.
  slider->setValue(99);
  EXPECT_EQ(Window(chart->firstVisibleBin(), chart->lastVisibleBin()), Window(79, 99));
  EXPECT_EQ(didPan.count(), 2);
  saveScreenshot(dialog, QStringLiteral("histogram_focus_dialog.png"));
  dialog->close();
}

TEST_F(ChartTest, ChartWithoutBinsDoesNothing)
{
  auto chart = showChart({});
  QSignalSpy didPan(chart.get(), &InteractiveChartView::didPan);
  QSignalSpy didZoom(chart.get(), &InteractiveChartView::didZoom);
  chart->zoomIn();
  chart->zoomOut();
  chart->panLeft();
  chart->panRight();
  chart->jumpToMinimum();
  chart->jumpToMaximum();
  chart->showFocusDialog();
  QTest::mouseClick(chart.get(), Qt::LeftButton, Qt::NoModifier, QPoint(300, 300));
  // Even zoomOut(), which reports itself at the widest level of a filled chart, stays silent here.
  EXPECT_EQ(didPan.count() + didZoom.count(), 0);
  EXPECT_EQ(chart->popup(), nullptr);
  EXPECT_EQ(chart->findChild<QDialog*>(), nullptr);
  EXPECT_EQ(chart->binAtPoint(QPoint(300, 300)), -1);
  saveScreenshot(chart.get(), QStringLiteral("histogram_chart_no_data.png"));
}

TEST_F(ChartTest, RunWithoutDepositsShowsAxesAndAMessage)
{
  // The record exists but its lists are empty, which differs from a chart without bins: all 100
  // bins are made, each with a count of 0.
  runRecords << makeRecord({{}, {}});
  std::unique_ptr<InteractiveChartView> chart(buildDepositionHistogram());
  ASSERT_EQ(chart->bins().size(), 100);
  EXPECT_EQ(chart->totalHits, 0);
  chart->resize(800, 520);
  chart->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(chart.get()));

  // The axes are there (grid lines at 0.1 and 1, the lowest range label's
  // tick), and so is a line of text in the middle of the plot.
  const QImage image = chart->grab().toImage();
  const QColor foreground = ThemeManager::instance()->secondary();
  EXPECT_TRUE(nearColor(image.pixelColor(75, 435), foreground, 40));
  int text = 0;
  // The searched area surrounds the plot's centre at (424, 238).
  for (int y = 220; y < 260; ++y) {
    for (int x = 250; x < 550; ++x)
      text += nearColor(image.pixelColor(x, y), foreground, 60) ? 1 : 0;
  }
  EXPECT_GT(text, 100);
  saveScreenshot(chart.get(), QStringLiteral("histogram_chart_run_without_deposits.png"));

  // A click on a bar of the empty run: no division by the total of 0.
  QTest::mouseClick(chart.get(), Qt::LeftButton, Qt::NoModifier, QPoint(300, 400));
  // The clicked bin 32 has no hits, and the popup opens all the same.
  ASSERT_NE(chart->popup(), nullptr);
  EXPECT_EQ(chart->popup()->valueLabel()->text(), QStringLiteral("0.000%"));
  EXPECT_TRUE(chart->popup()->detailLabel()->text().endsWith(QStringLiteral("Avg Energy per hit: 0.000000 MeV")));
  chart->zoomIn();
  chart->panRight();
  // repaint() paints at once, so the zoomed and panned empty chart is really drawn before the test
  // ends.
  chart->repaint();
}

} // namespace
