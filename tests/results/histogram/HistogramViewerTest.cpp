/*
 * Drives the histogram viewer through clicks on its toolbar and checks that the visible bins and
 * the enabled buttons stay in step. The chart is built from the shared runRecords, so a test fills
 * these before it creates the viewer or calls rebuildChart(). A rebuild replaces the chart but
 * keeps the toolbar, so chart pointers have to be fetched again afterwards while button pointers
 * stay good. Button states are compared as one string of eight digits, in which a wrong button
 * shows by its position.
 */
#include "AuxilliaryButton.h"
#include "ChartToolbar.h"
#include "HistogramTestSupport.h"
#include "HistogramViewerWidget.h"
#include "InteractiveChartView.h"
#include "PopupBox.h"

#include <QTest>

#include <memory>

namespace {

using Window = InteractiveChartView::Window;

class HistogramViewerTest : public HistogramTest
{
protected:
  // A viewer shown at a usual size.
  std::unique_ptr<HistogramViewerWidget> showViewer()
  {
    auto viewer = std::make_unique<HistogramViewerWidget>();
    viewer->resize(900, 700);
    viewer->show();
    // EXPECT rather than ASSERT, because the ASSERT macros return without a value and this method
    // has to return the viewer.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(viewer.get()));
    return viewer;
  }

  // Enabled state of zoom out, zoom in, left, right, minimum, maximum, focus, save.
  static QString buttonStates(const ChartToolbar& toolbar)
  {
    QString states;
    for (const AuxilliaryButton* button :
         {toolbar.zoomOutButton(), toolbar.zoomInButton(), toolbar.leftButton(), toolbar.rightButton(),
          toolbar.minimumButton(), toolbar.maximumButton(), toolbar.focusButton(), toolbar.saveButton()})
      states += button->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
    return states;
  }

  // Adds one record with 500 deposits from 0.002 to 1.0. The largest sets the top of the axis, so
  // the 100 bins are 0.01 wide. Call it before the viewer is built, because the first chart is
  // made then.
  static void useRun()
  {
    QVector<double> deposits;
    for (int i = 1; i <= 500; ++i)
      deposits << 0.002 * i;
    runRecords << makeRecord({deposits});
  }
};

TEST_F(HistogramViewerTest, ToolbarButtons)
{
  ChartToolbar toolbar;
  // With no chart attached, just zoom in (second digit) and save (last digit) are enabled.
  EXPECT_EQ(buttonStates(toolbar), QStringLiteral("01000001"));
  const QStringList tips{"zoom out", "zoom in", "left", "right", "minimum", "maximum", "focus", "save"};
  const QList<AuxilliaryButton*> buttons{toolbar.zoomOutButton(), toolbar.zoomInButton(), toolbar.leftButton(),
                                         toolbar.rightButton(),   toolbar.minimumButton(), toolbar.maximumButton(),
                                         toolbar.focusButton(),   toolbar.saveButton()};
  const QList<ButtonIcon> icons{ButtonIcon::Minus,   ButtonIcon::Plus,    ButtonIcon::Left,  ButtonIcon::Right,
                                ButtonIcon::Minimum, ButtonIcon::Maximum, ButtonIcon::Focus, ButtonIcon::Save};
  for (int i = 0; i < buttons.size(); ++i) {
    EXPECT_EQ(buttons[i]->toolTip(), tips[i]);
    EXPECT_EQ(buttons[i]->iconId(), icons[i]);
    EXPECT_EQ(buttons[i]->size(), QSize(40, 40));
    // The zoom buttons and the arrows, 0 to 3, repeat while held; the jumps, focus and save do
    // not.
    EXPECT_EQ(buttons[i]->autoRepeat(), i < 4);
  }
  EXPECT_EQ(toolbar.zoomInButton()->autoRepeatDelay(), 300);
  EXPECT_EQ(toolbar.zoomInButton()->autoRepeatInterval(), 100);
}

TEST_F(HistogramViewerTest, ZoomLevelsCloseInOnTheMiddle)
{
  // Each window is a first and last bin, both included. A hundred bins shrink in 16 levels to the
  // 9 bins 45 to 53. Five bins give two equal levels, four give an empty list.
  const std::vector<std::pair<int, QVector<Window>>> cases = {
    {100,
     {{0, 99}, {8, 90}, {15, 83}, {20, 78}, {25, 73}, {29, 69}, {32, 66}, {35, 63}, {37, 61}, {39, 59}, {40, 58},
      {41, 57}, {42, 56}, {43, 55}, {44, 54}, {45, 53}}},
    {6, {{0, 5}, {0, 4}}},
    {5, {{0, 4}, {0, 4}}},
    {4, {}},
    {0, {}},
  };
  for (const auto& [n, levels] : cases)
    EXPECT_EQ(histogramZoomLevels(n), levels) << n << " bins";

  useRun();
  HistogramViewerWidget viewer;
  // The viewer's chart carries these levels and not its own defaults, whose second level for 100
  // bins is 0 to 49.
  EXPECT_EQ(viewer.chart()->zoomLevels(), cases[0].second);
}

TEST_F(HistogramViewerTest, ButtonsFollowZoomAndPan)
{
  useRun();
  auto viewer = showViewer();
  ChartToolbar& toolbar = *viewer->toolbar();
  InteractiveChartView* chart = viewer->chart();
  ASSERT_EQ(chart->bins().size(), 100);
  EXPECT_EQ(buttonStates(toolbar), QStringLiteral("01000001"));

  QTest::mouseClick(toolbar.zoomInButton(), Qt::LeftButton);
  EXPECT_EQ(Window(chart->firstVisibleBin(), chart->lastVisibleBin()), Window(8, 90));
  EXPECT_EQ(buttonStates(toolbar), QStringLiteral("11111111"));

  // One click is done already, so 14 more reach index 15, the last of the 16 levels, where zoom in
  // goes off.
  for (int i = 0; i < 14; ++i)
    QTest::mouseClick(toolbar.zoomInButton(), Qt::LeftButton);
  EXPECT_EQ(Window(chart->firstVisibleBin(), chart->lastVisibleBin()), Window(45, 53));
  EXPECT_EQ(buttonStates(toolbar), QStringLiteral("10111111"));

  // The window keeps its 9 bins and slides down to bin 0, so left and minimum go off.
  QTest::mouseClick(toolbar.minimumButton(), Qt::LeftButton);
  EXPECT_EQ(Window(chart->firstVisibleBin(), chart->lastVisibleBin()), Window(0, 8));
  EXPECT_EQ(buttonStates(toolbar), QStringLiteral("10010111"));

  QTest::mouseClick(toolbar.maximumButton(), Qt::LeftButton);
  EXPECT_EQ(buttonStates(toolbar), QStringLiteral("10101011"));
  // From 91 to 99, one step left is a third of the 9 bins, so 3, which gives 88 to 96.
  QTest::mouseClick(toolbar.leftButton(), Qt::LeftButton);
  EXPECT_EQ(Window(chart->firstVisibleBin(), chart->lastVisibleBin()), Window(88, 96));

  // A rebuild gives a fresh chart at full range, and the buttons follow it.
  viewer->rebuildChart();
  EXPECT_NE(viewer->chart(), nullptr);
  EXPECT_EQ(Window(viewer->chart()->firstVisibleBin(), viewer->chart()->lastVisibleBin()), Window(0, 99));
  EXPECT_EQ(buttonStates(toolbar), QStringLiteral("01000001"));
  QTest::mouseClick(toolbar.zoomInButton(), Qt::LeftButton);
  // Index 1 shows that the click reached the new chart, which started at index 0.
  EXPECT_EQ(viewer->chart()->zoomLevelIndex(), 1);
  EXPECT_EQ(buttonStates(toolbar), QStringLiteral("11111111"));
}

TEST_F(HistogramViewerTest, HoldingZoomInRepeats)
{
  useRun();
  auto viewer = showViewer();
  AuxilliaryButton* zoomIn = viewer->toolbar()->zoomInButton();
  QTest::mousePress(zoomIn, Qt::LeftButton);
  // A click fires on release; a held button steps on its own, repeatedly.
  EXPECT_EQ(viewer->chart()->zoomLevelIndex(), 0);
  // With 300 ms before the first repeat and 100 ms between repeats, three steps take about half a
  // second; the 5 s limit leaves room for a slow machine. qWait() keeps the event loop running,
  // which the repeat timer needs.
  for (int waited = 0; waited < 5000 && viewer->chart()->zoomLevelIndex() < 3; waited += 20)
    QTest::qWait(20);
  EXPECT_GE(viewer->chart()->zoomLevelIndex(), 3);
  QTest::mouseRelease(zoomIn, Qt::LeftButton);
}

TEST_F(HistogramViewerTest, EmptyRunLeavesOnlyZoomInAndSave)
{
  useRun();
  auto viewer = showViewer();
  QTest::mouseClick(viewer->toolbar()->zoomInButton(), Qt::LeftButton);
  runRecords.clear();
  viewer->rebuildChart();
  EXPECT_TRUE(viewer->chart()->bins().isEmpty());
  EXPECT_EQ(buttonStates(*viewer->toolbar()), QStringLiteral("01000001"));
  // Zoom in stays enabled without bins, so its click has to be harmless; the disabled right button
  // ignores its click.
  QTest::mouseClick(viewer->toolbar()->zoomInButton(), Qt::LeftButton);
  QTest::mouseClick(viewer->toolbar()->rightButton(), Qt::LeftButton);
  EXPECT_EQ(viewer->chart()->firstVisibleBin(), 0);
}

TEST_F(HistogramViewerTest, ClickOnTheViewerHidesThePopup)
{
  useRun();
  auto viewer = showViewer();
  InteractiveChartView* chart = viewer->chart();
  const QPointF plot = chart->plotRect().center();
  QTest::mouseClick(chart, Qt::LeftButton, Qt::NoModifier, plot.toPoint());
  ASSERT_NE(chart->popup(), nullptr);
  ASSERT_TRUE(chart->popup()->isVisible());
  // Between the chart and the toolbar lies the viewer's own background.
  const int gapY = (chart->geometry().bottom() + viewer->toolbar()->geometry().top()) / 2;
  // The point must lie on no child, or the click would not stand for one on the viewer itself.
  ASSERT_EQ(viewer->childAt(QPoint(20, gapY)), nullptr);
  QTest::mouseClick(viewer.get(), Qt::LeftButton, Qt::NoModifier, QPoint(20, gapY));
  EXPECT_FALSE(chart->popup()->isVisible());
}

} // namespace
