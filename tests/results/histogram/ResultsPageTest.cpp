/*
 * Checks how the results page picks, swaps and refreshes its two views, the dose viewer and the
 * histogram. The view to start with comes from the global defaultResultViewer, which the page
 * reads when it is built; after that the selector's checked button decides. A view that is not on
 * show has no parent, so the tests tell the shown one by its parent and visibility. Refreshing
 * reaches the selected view alone, and showing a view folds the side panel.
 */
#include "DoseColorNames.h"
#include "DoseViewerWidget.h"
#include "HistogramTestSupport.h"
#include "HistogramViewerWidget.h"
#include "InteractiveChartView.h"
#include "PrimaryButton.h"
#include "ResultType.h"
#include "ResultsViewSelectorWidget.h"
#include "ResultsWidget.h"
#include "SettingsFile.h"
#include "SidePanelWidget.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// Puts defaultResultViewer back after each test, because makePage() overwrites this program-wide
// setting and later tests would otherwise start with it.
class ResultsPageTest : public HistogramTest
{
protected:
  void SetUp() override
  {
    HistogramTest::SetUp();
    savedDefault = defaultResultViewer;
  }
  void TearDown() override
  {
    defaultResultViewer = savedDefault;
    HistogramTest::TearDown();
  }

  // The default has to be set before the page is built, since the constructor already shows the
  // view it names.
  std::unique_ptr<ResultsWidget> makePage(int defaultView)
  {
    defaultResultViewer = defaultView;
    auto page = std::make_unique<ResultsWidget>();
    page->resize(1200, 800);
    page->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(page.get()));
    return page;
  }

  static QAbstractButton* button(ResultsWidget& page, int id) { return page.selector()->buttonGroup()->button(id); }
  // isVisible() is also false while a parent is hidden, so this needs a page that has been shown.
  static bool showing(ResultsWidget& page, QWidget* view) { return view->parent() == &page && view->isVisible(); }

  int savedDefault = 0;
};

TEST_F(ResultsPageTest, NamesOfViewsAndDoseColourMaps)
{
  // Numbers outside the known types, such as 7 and -1, get a fallback text, so a cast from any
  // stored number still yields a name.
  const std::vector<std::pair<int, QString>> views = {
    {0, "Dose Viewer"}, {1, "Histogram"}, {2, "Line Profile"}, {3, "Summary"}, {4, "Beam Overlay"},
    {7, "Unknown Result"}, {-1, "Unknown Result"}};
  for (const auto& [value, text] : views)
    EXPECT_EQ(resultTypeName(static_cast<Result::Type>(value)), text) << value;

  const std::vector<std::pair<int, std::string>> maps = {
    {0, "Viridis"}, {1, "Inferno"}, {2, "Plasma"}, {3, "Magma"}, {4, "Cividis"}, {5, "Grayscale"},
    {6, "Jet (legacy)"}, {7, "unknown"}};
  for (const auto& [value, text] : maps)
    EXPECT_EQ(doseColorName(static_cast<DoseColor::Type>(value)), text) << value;
  EXPECT_EQ(doseColorTypes(), (std::vector<DoseColor::Type>{DoseColor::Viridis, DoseColor::Inferno, DoseColor::Plasma,
                                                            DoseColor::Magma, DoseColor::Cividis, DoseColor::Grayscale,
                                                            DoseColor::Jet}));
}

TEST_F(ResultsPageTest, PageLayoutAndBackButton)
{
  // With -1 no view is shown: the header ends after its prefix and the panel stays open, though
  // the Dose Viewer button is checked.
  auto page = makePage(-1);
  EXPECT_EQ(page->headerLabel()->text(), QStringLiteral("RESULTS ▸ "));
  QFont font = page->headerLabel()->font();
  EXPECT_TRUE(font.bold() && font.italic());
  EXPECT_EQ(font.pointSize(), 20);
  ASSERT_EQ(page->selector()->buttonGroup()->buttons().size(), 2);
  EXPECT_EQ(button(*page, 0)->text(), QStringLiteral("Dose Viewer"));
  EXPECT_EQ(button(*page, 1)->text(), QStringLiteral("Histogram"));
  EXPECT_TRUE(button(*page, 0)->isChecked());
  EXPECT_FALSE(page->sidePanel()->isCollapsed());

  // The page does not leave by itself; it just emits goBackRequested and whoever holds it has to
  // react.
  QSignalSpy back(page.get(), &ResultsWidget::goBackRequested);
  auto* x = page->findChild<PrimaryButton*>();
  ASSERT_NE(x, nullptr);
  EXPECT_EQ(x->text(), QStringLiteral("X"));
  QTest::mouseClick(x, Qt::LeftButton);
  EXPECT_EQ(back.count(), 1);
}

TEST_F(ResultsPageTest, DefaultViewIsShownAtOnce)
{
  auto page = makePage(1);
  EXPECT_TRUE(button(*page, 1)->isChecked());
  EXPECT_TRUE(showing(*page, page->histogramViewer()));
  EXPECT_EQ(page->headerLabel()->text(), QStringLiteral("RESULTS ▸ HISTOGRAM:"));
  EXPECT_TRUE(page->sidePanel()->isCollapsed());
  // No run is recorded yet, so the histogram is shown with a chart that has no bins.
  EXPECT_TRUE(page->histogramViewer()->chart()->bins().isEmpty());
}

TEST_F(ResultsPageTest, UnknownDefaultShowsNothingUntilTheFirstRefresh)
{
  // 2 has a name, Line Profile, but no view on this page, so it is treated like -1 and 99.
  for (int value : {2, -1, 99}) {
    auto page = makePage(value);
    EXPECT_TRUE(button(*page, 0)->isChecked());
    EXPECT_EQ(page->headerLabel()->text(), QStringLiteral("RESULTS ▸ "));
    EXPECT_EQ(page->histogramViewer()->parent(), nullptr);
    EXPECT_EQ(page->doseViewer()->parent(), nullptr);
    // The refresh goes by the checked button, which is 0, and so brings up the dose viewer.
    page->refreshCurrentView();
    EXPECT_TRUE(showing(*page, page->doseViewer()));
    EXPECT_EQ(page->headerLabel()->text(), QStringLiteral("RESULTS ▸ DOSE VIEWER:"));
  }
}

TEST_F(ResultsPageTest, OnlyTheSelectedViewIsRebuilt)
{
  auto page = makePage(1);
  InteractiveChartView* before = page->histogramViewer()->chart();
  runRecords << makeRecord({{0.1, 0.2, 0.3}});
  page->refreshCurrentView();
  InteractiveChartView* chart = page->histogramViewer()->chart();
  EXPECT_NE(chart, before);
  EXPECT_EQ(chart->totalHits, 3);

  // Zoomed, then the selected button clicked again: a fresh chart at full range.
  chart->zoomIn();
  // The button is checked already, so its state does not change; the page has to act on the click
  // itself.
  QTest::mouseClick(button(*page, 1), Qt::LeftButton);
  EXPECT_EQ(page->histogramViewer()->chart()->firstVisibleBin(), 0);
  EXPECT_EQ(page->histogramViewer()->chart()->lastVisibleBin(), 99);

  // Switching views swaps them; the histogram is left alone while hidden.
  QTest::mouseClick(button(*page, 0), Qt::LeftButton);
  EXPECT_TRUE(showing(*page, page->doseViewer()));
  EXPECT_EQ(page->histogramViewer()->parent(), nullptr);
  // The hidden viewer keeps its chart, and the same pointer after a refresh shows that no rebuild
  // took place.
  InteractiveChartView* hidden = page->histogramViewer()->chart();
  page->refreshCurrentView();
  EXPECT_EQ(page->histogramViewer()->chart(), hidden);
}

TEST_F(ResultsPageTest, EveryShownViewFoldsTheSidePanel)
{
  auto page = makePage(-1);
  ASSERT_FALSE(page->sidePanel()->isCollapsed());
  QTest::mouseClick(button(*page, 1), Qt::LeftButton);
  EXPECT_TRUE(page->sidePanel()->isCollapsed());
  // An id without a view takes the shown view off the page, while the header keeps the last name.
  page->showView(7);
  EXPECT_EQ(page->headerLabel()->text(), QStringLiteral("RESULTS ▸ HISTOGRAM:"));
  EXPECT_EQ(page->histogramViewer()->parent(), nullptr);
}

} // namespace
