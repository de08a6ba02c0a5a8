#include "ButtonWidget.h"
#include "DoseMap.h"
#include "Geant4QtSession.h"
#include "HitManager.h"
#include "InteractiveChartView.h"
#include "MainWidget.h"
#include "PrimaryButton.h"
#include "ResultsViewSelectorWidget.h"
#include "ResultsWidget.h"
#include "RunConfiguration.h"
#include "RunRecord.h"
#include "RunSetupWidget.h"
#include "Screenshots.h"
#include "SimulationVTKWidget.h"
#include "SimulationWidget.h"
#include "TavoMessageBox.h"
#include "TerminalInput.h"
#include "TerminalWidget.h"
#include "ThemeManager.h"
#include "VoxelGrid.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QElapsedTimer>
#include <QLabel>
#include <QMainWindow>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <vtkActor.h>
#include <vtkDataSet.h>
#include <vtkMapper.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// The program's main window as its start builds it: the kernel session first,
// then the window, whose simulation page makes the one kernel of the process,
// then the session handed to the terminal. One window for the whole program.
class TerminalOnThePage : public ::testing::Test
{
protected:
  static void SetUpTestSuite()
  {
    static char name[] = "SorvApp";
    static char* argv[] = {name, nullptr};
    static Geant4QtSession* session = new Geant4QtSession(1, argv);
    window = new QMainWindow;
    main = new MainWidget(window);
    window->setCentralWidget(main);
    terminal()->setSession(session);
    window->resize(1400, 900);
    window->show();
    if (!QTest::qWaitForWindowExposed(window))
      qWarning("the main window was never shown");
    TavoMessageBox::setExecHandler([](TavoMessageBox&) {});
  }
  static void TearDownTestSuite()
  {
    TavoMessageBox::setExecHandler({});
    delete window;
    window = nullptr;
  }

  static TerminalInput* terminal() { return main->simulationPage()->terminalWidget->terminalInput; }
  static SimulationVTKWidget* view() { return main->simulationPage()->simulationView; }

  static bool waitFor(const std::function<bool()>& condition, int timeoutMs)
  {
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
      if (clock.elapsed() > timeoutMs)
        return false;
      QTest::qWait(10);
    }
    return true;
  }

  // To a page through the home page, with the buttons a person presses.
  static void goTo(QWidget* page, QAbstractButton* homeButton)
  {
    QStackedWidget* stack = main->pageStack();
    if (stack->currentWidget() == page)
      return;
    if (stack->currentWidget() != main->homePage()) {
      auto* back = stack->currentWidget()->findChild<PrimaryButton*>();
      for (PrimaryButton* button : stack->currentWidget()->findChildren<PrimaryButton*>())
        if (button->text() == QLatin1String("X"))
          back = button;
      QTest::mouseClick(back, Qt::LeftButton);
      ASSERT_TRUE(waitFor([&] { return stack->currentWidget() == main->homePage(); }, 60000));
      QTest::qWait(MainWidget::slideDurationMs + 200);
    }
    QTest::mouseClick(homeButton, Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return stack->currentWidget() == page; }, 60000));
    QTest::qWait(MainWidget::slideDurationMs + 200);
  }

  static void runFromTheHomePage(int events)
  {
    runConfiguration.eventCount = events;
    bool ended = false;
    const QMetaObject::Connection done =
      QObject::connect(main->simulationPage(), &SimulationWidget::runFinished, [&ended] { ended = true; });
    QTest::mouseClick(main->homePage()->findChild<RunSetupWidget*>()->runButton, Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return ended && !runInProgress; }, 300000));
    QObject::disconnect(done);
    QTest::qWait(300);
  }

  static void type(const QString& line)
  {
    QTest::mouseClick(terminal(), Qt::LeftButton);
    QTest::keyClicks(terminal(), line);
    QTest::keyClick(terminal(), Qt::Key_Return);
  }

  // Pixels of the view's frame that differ from its background (the colour
  // of its top-left corner), counted on a grid.
  static int drawnPixels()
  {
    const QImage frame = view()->grabFramebuffer();
    if (frame.isNull())
      return 0;
    const QRgb background = frame.pixel(0, 0);
    int drawn = 0;
    for (int y = 0; y < frame.height(); y += 3)
      for (int x = 0; x < frame.width(); x += 3)
        drawn += frame.pixel(x, y) != background;
    return drawn;
  }

  static QMainWindow* window;
  static MainWidget* main;
};

QMainWindow* TerminalOnThePage::window = nullptr;
MainWidget* TerminalOnThePage::main = nullptr;

double doseMapTotal()
{
  double total = 0.0;
  for (const VoxelRecord& voxel : runRecords.first().voxels)
    total += doseFromEnergy(voxel.density, voxel.edep);
  return total;
}

} // namespace

// A run typed in the terminal does what a run from the RUN button does to the
// results: they are replaced by the new run's; its view is drawn; and the
// terminal, where the person typed, answers with the run's lines.
TEST_F(TerminalOnThePage, ARunTypedInTheTerminalReplacesTheResultsAndIsShown)
{
  terminal()->flushPendingOutput();
  EXPECT_FALSE(terminal()->toPlainText().contains(QLatin1String("ERROR"))) << terminal()->toPlainText().toStdString();
  ThemeManager* theme = ThemeManager::instance();
  const int themeBefore = theme->currentTheme();
  theme->setTheme(themeBefore == 0 ? 1 : 0);
  theme->setTheme(themeBefore);

  runConfiguration.gridSize = G4ThreeVector(4, 4, 2);
  runConfiguration.voxelSize = G4ThreeVector(5, 5, 2.5);
  runFromTheHomePage(40);
  if (HasFatalFailure())
    return;
  terminal()->flushPendingOutput();
  // The first run starts before the 3-D view has opened its viewer, and the
  // theme may change before that too: the program's own set-up puts no error
  // in front of the user, who has typed nothing yet.
  EXPECT_FALSE(terminal()->toPlainText().contains(QLatin1String("ERROR"))) << terminal()->toPlainText().toStdString();
  EXPECT_FALSE(terminal()->toPlainText().contains(QLatin1String("/vis/")));
  EXPECT_FALSE(terminal()->toPlainText().contains(QLatin1String("No viewers")));
  goTo(main->simulationPage(), main->homePage()->simulationButton());
  if (HasFatalFailure())
    return;

  // The person looks at one event of that run first.
  QSpinBox* eventBox = main->simulationPage()->eventSpinBox;
  QTest::mouseDClick(eventBox, Qt::LeftButton);
  QTest::keyClick(eventBox, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(eventBox, QStringLiteral("3"));
  QTest::keyClick(eventBox, Qt::Key_Return);
  ASSERT_EQ(view()->hitManager->displayMode, SingleEvent);

  type(QStringLiteral("/run/beamOn 25"));
  ASSERT_TRUE(waitFor([] { return !runRecords.isEmpty() && runRecords.last().events.size() == 25; }, 120000));
  // The kernel's last lines reach the terminal through the event loop.
  waitFor([] {
    terminal()->flushPendingOutput();
    return terminal()->toPlainText().contains(QStringLiteral("Run 1 ended at: "))
           && terminal()->toPlainText().endsWith(QLatin1String("\n> "));
  }, 60000);

  // Only the new run: one record, and a dose map of its voxels alone.
  ASSERT_EQ(runRecords.size(), 1);
  const RunRecord& record = runRecords.first();
  EXPECT_EQ(record.runID, "1");
  double mapped = 0.0;
  for (const auto& entry : doseMap.entries())
    mapped += entry.second;
  EXPECT_NEAR(mapped, doseMapTotal(), 1e-9 * std::max(1.0, mapped));

  const QString transcript = terminal()->toPlainText();
  EXPECT_TRUE(transcript.contains(QStringLiteral("Run 1 started at: ") + QString::fromStdString(record.startTime)))
    << transcript.right(600).toStdString();
  EXPECT_TRUE(transcript.contains(QStringLiteral("Run 1 ended at: ") + QString::fromStdString(record.endTime)));
  EXPECT_TRUE(transcript.endsWith(QLatin1String("\n> ")));

  // The view shows the new run, and the page describes it.
  EXPECT_GT(drawnPixels(), 200);
  long long runHits = 0;
  for (const EventData& event : record.events)
    runHits += event.hits.size();
  EXPECT_EQ(view()->hitManager->displayMode, AllEvents);
  ASSERT_NE(view()->hitActor(), nullptr);
  EXPECT_EQ(view()->hitActor()->GetMapper()->GetInput()->GetNumberOfPoints(), runHits);
  const QList<QLabel*> labels = main->simulationPage()->findChildren<QLabel*>();
  EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [](QLabel* label) {
    return label->text() == QLatin1String("Showing All Events (IDs 0-24):");
  }));
  EXPECT_TRUE(saveScreenshot(window, QStringLiteral("terminal_run_on_the_page.png")));

  // The results page bins the new run only.
  goTo(main->resultsPage(), main->homePage()->resultsButton());
  if (HasFatalFailure())
    return;
  QAbstractButton* histogram = nullptr;
  for (QAbstractButton* button : main->resultsPage()->selector()->buttonGroup()->buttons())
    if (button->text() == QLatin1String("Histogram"))
      histogram = button;
  ASSERT_NE(histogram, nullptr);
  QTest::mouseClick(histogram, Qt::LeftButton);
  waitFor([] { return main->resultsPage()->findChild<InteractiveChartView*>() != nullptr; }, 60000);
  auto* chart = main->resultsPage()->findChild<InteractiveChartView*>();
  ASSERT_NE(chart, nullptr);
  long long binned = 0;
  for (const HistogramBin& bin : chart->bins())
    binned += bin.count;
  long long hits = 0;
  long long deposited = 0;
  for (const EventData& event : record.events)
    for (const EventHit& hit : event.hits) {
      ++hits;
      deposited += hit.energyDeposited > 0.0;
    }
  EXPECT_EQ(chart->totalHits, hits);
  EXPECT_EQ(binned, deposited);
  EXPECT_TRUE(saveScreenshot(window, QStringLiteral("terminal_run_results.png")));
}

// A hit's card opens in the side column of the page: the window keeps its size.
TEST_F(TerminalOnThePage, OpeningAHitCardKeepsTheWindowSize)
{
  // Each test may run in a program of its own: the card needs a run's hits.
  if (runRecords.isEmpty()) {
    runFromTheHomePage(40);
    if (HasFatalFailure())
      return;
  }
  goTo(main->simulationPage(), main->homePage()->simulationButton());
  if (HasFatalFailure())
    return;
  const std::vector<EventData>& events = view()->loadedEvents();
  auto withHits = std::find_if(events.begin(), events.end(), [](const EventData& e) { return !e.hits.empty(); });
  ASSERT_NE(withHits, events.end()) << "no run with hits was loaded";
  const QSize before = window->size();
  main->simulationPage()->showDetailFor(withHits->hits.front(), 0);
  QTest::qWait(300);
  EXPECT_EQ(window->size(), before);
  EXPECT_TRUE(saveScreenshot(window, QStringLiteral("hit_card_on_the_page.png")));
}
