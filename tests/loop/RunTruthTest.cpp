// The window tells the truth about the run it shows, however the run was
// started: the 3-D view draws it untouched, titles, scene info, histogram and
// voxel card follow the last run, and a long run shows its progress and can
// be stopped. One main window serves every test of this program, in order,
// as a person would use it.
#include "LoopSupport.h"

#include "ButtonWidget.h"
#include "ConfigurationNames.h"
#include "DoseMap.h"
#include "DoseViewerWidget.h"
#include "HistogramViewerWidget.h"
#include "HitsListCard.h"
#include "InteractiveChartView.h"
#include "MainWidget.h"
#include "PrimaryButton.h"
#include "TavoCheckBox.h"
#include "ResultsWidget.h"
#include "RunProgressPanel.h"
#include "RunRecord.h"
#include "Screenshots.h"
#include "SimulationVTKWidget.h"
#include "SimulationWidget.h"
#include "TerminalInput.h"
#include "VolumeDetailsCard.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGraphicsView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QTimer>

#include "G4Run.hh"
#include "G4RunManager.hh"

#include <gtest/gtest.h>

#include <memory>

namespace {

class RunTruth : public ::testing::Test
{
protected:
  static void SetUpTestSuite() { window = buildMainWindow(); }
  static void TearDownTestSuite()
  {
    delete window;
    window = nullptr;
  }

  static MainWidget* main() { return qobject_cast<MainWidget*>(window->centralWidget()); }
  static SimulationWidget* simulationPage() { return main()->simulationPage(); }
  static SimulationVTKWidget* view() { return simulationPage()->simulationView; }
  static QWidget* setup()
  {
    return findWidget<QWidget>(window, [](QWidget* w) { return w->inherits("RunSetupWidget"); }, true);
  }
  static QWidget* currentPage() { return main()->pageStack()->currentWidget(); }

  static void goHome()
  {
    if (currentPage() == main()->homePage())
      return;
    click(buttonLabelled(currentPage(), QStringLiteral("X")));
    ASSERT_TRUE(waitFor([] { return currentPage() == main()->homePage(); }));
    QTest::qWait(100);
  }
  static void goTo(QWidget* page, const QString& homeButton)
  {
    goHome();
    click(buttonLabelled(main()->homePage(), homeButton));
    ASSERT_TRUE(waitFor([page] { return currentPage() == page; }));
    QTest::qWait(MainWidget::slideDurationMs + 200);
  }

  static void setEvents(int count)
  {
    goHome();
    QWidget* control = openPanel(setup(), QStringLiteral("Run Control"));
    ASSERT_NE(control, nullptr);
    typeInto(fieldAfterLabel(control, QStringLiteral("Number of Events:")), QString::number(count));
  }

  // RUN on the home page, and the wait for the run's end notice.
  static void runFromButton()
  {
    goHome();
    const QString before = runRecords.isEmpty() ? QString() : QString::fromStdString(runRecords.last().endTime);
    click(buttonLabelled(setup(), QStringLiteral("RUN")));
    ASSERT_TRUE(waitFor(
      [&before] {
        return !runInProgress && !runRecords.isEmpty() && !runRecords.last().endTime.empty()
               && QString::fromStdString(runRecords.last().endTime) != before;
      },
      300000));
    // The window slides to the page the settings name for a run's end.
    QTest::qWait(MainWidget::slideDurationMs + 300);
  }

  static void typeInTerminal(const QString& command)
  {
    auto* terminal = findWidget<TerminalInput>(simulationPage());
    ASSERT_NE(terminal, nullptr);
    QTest::mouseClick(terminal, Qt::LeftButton);
    QTest::keyClicks(terminal, command);
    QTest::keyClick(terminal, Qt::Key_Return);
  }

  // A view of the results page chosen in its side panel, opened when folded.
  static void chooseResult(const QString& name)
  {
    QWidget* page = main()->resultsPage();
    if (buttonLabelled(page, name) == nullptr) {
      QWidget* side = findWidget<QWidget>(page, [](QWidget* w) { return w->inherits("SidePanelWidget"); });
      if (side != nullptr)
        click(findWidget<QAbstractButton>(side));
      waitFor([&] { return buttonLabelled(page, name) != nullptr; }, 10000);
    }
    click(buttonLabelled(page, name));
  }

  static InteractiveChartView* histogram()
  {
    return findWidget<InteractiveChartView>(main()->resultsPage());
  }

  static QMainWindow* window;
  static QTemporaryDir files;
};

QMainWindow* RunTruth::window = nullptr;
QTemporaryDir RunTruth::files;

// What the display shows of a widget now, read back from the display server:
// what a person sees, not a frame drawn for the asking.
QImage onScreen(QWidget* widget)
{
  const QPoint origin = widget->mapToGlobal(QPoint(0, 0));
  return widget->screen()->grabWindow(0, origin.x(), origin.y(), widget->width(), widget->height()).toImage();
}

// Pixels of the view's middle that differ from its empty black background;
// the corners hold the direction buttons and the axes.
int drawnPixels(const QImage& image)
{
  int drawn = 0;
  for (int y = image.height() / 10; y < image.height() * 9 / 10; ++y) {
    for (int x = image.width() / 10; x < image.width() * 9 / 10; ++x) {
      const QColor c = image.pixelColor(x, y);
      drawn += c.red() + c.green() + c.blue() > 60;
    }
  }
  return drawn;
}

long long hitsOf(const RunRecord& record)
{
  long long hits = 0;
  for (const EventData& event : record.events)
    hits += event.hits.size();
  return hits;
}

long long histogramHits(InteractiveChartView* chart)
{
  long long counted = 0;
  for (const HistogramBin& bin : chart->bins())
    counted += bin.count;
  return counted;
}

TEST_F(RunTruth, TheViewShowsTheRunAsSoonAsThePageIsShownWithoutInput)
{
  setEvents(200);
  if (HasFatalFailure())
    return;
  runFromButton();
  if (HasFatalFailure())
    return;
  ASSERT_GT(hitsOf(runRecords.last()), 0);
  // Open the page and touch nothing: the picture on the display is the run.
  goTo(simulationPage(), QStringLiteral("SIMULATION"));
  if (HasFatalFailure())
    return;
  QTest::qWait(1500);
  const QImage shown = onScreen(view());
  const QImage wholeWindow = onScreen(window);
  wholeWindow.save(screenshotPath(QStringLiteral("view-after-run-untouched.png")));
  const int drawn = drawnPixels(shown);
  const int area = shown.width() * shown.height() * 64 / 100;
  EXPECT_GT(drawn, area / 200) << "the view shows " << drawn << " drawn pixels of " << area;
}

// After a run from the RUN button, a run typed in the terminal and one from a
// macro file, each with its own gun and number of events: the title, the
// scene info and the histogram describe each new run, not the forms.
TEST_F(RunTruth, TerminalAndMacroRunsAfterAButtonRunRetitleTheViewTheSceneInfoAndTheHistogram)
{
  ASSERT_TRUE(files.isValid());
  const QString macro = QDir(files.path()).filePath(QStringLiteral("protons.mac"));
  {
    QFile file(macro);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Text));
    QTextStream(&file) << "/gun/particle proton\n/gun/energy 50 MeV\n/run/beamOn 30\n";
  }
  struct Case
  {
    const char* name;
    QStringList commands;
    int events;
    QString particle;
    QString energy;
  };
  const Case cases[] = {
    {"terminal", {QStringLiteral("/gun/particle gamma"), QStringLiteral("/gun/energy 2 MeV"), QStringLiteral("/run/beamOn 100")},
     100, QStringLiteral("Gamma Ray"), QStringLiteral("2 MeV")},
    {"macro", {QStringLiteral("/control/execute ") + macro}, 30, QStringLiteral("Proton"), QStringLiteral("50 MeV")},
  };
  setEvents(150);
  if (HasFatalFailure())
    return;
  runFromButton();
  if (HasFatalFailure())
    return;
  goTo(main()->resultsPage(), QStringLiteral("RESULTS"));
  if (HasFatalFailure())
    return;
  chooseResult(QStringLiteral("Histogram"));
  ASSERT_TRUE(waitFor([] { return histogram() != nullptr; }));
  ASSERT_TRUE(histogram()->title().startsWith(QStringLiteral("Electron Deposition"))) << histogram()->title().toStdString();

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    goTo(simulationPage(), QStringLiteral("SIMULATION"));
    if (HasFatalFailure())
      return;
    // A card of one event of the run before: its hits are gone with the new run.
    auto* eventBox = findWidget<QSpinBox>(simulationPage());
    ASSERT_NE(eventBox, nullptr);
    QTest::mouseClick(eventBox, Qt::LeftButton);
    QTest::keyClick(eventBox, Qt::Key_Up);
    ASSERT_TRUE(waitFor([] { return findWidget<HitsListCard>(simulationPage()) != nullptr; }, 10000));
    const std::string runBefore = runRecords.last().runID;
    for (const QString& command : c.commands)
      typeInTerminal(command);
    ASSERT_TRUE(waitFor([&] {
      return runRecords.last().runID != runBefore && !runRecords.last().endTime.empty();
    }, 300000));
    QTest::qWait(300);
    EXPECT_EQ(findWidget<HitsListCard>(simulationPage()), nullptr);
    EXPECT_EQ(runRecords.last().eventsDone, c.events);
    EXPECT_TRUE(view()->autoTitle.startsWith(QStringLiteral("All Events: %1 %2 Events - ").arg(c.events).arg(c.particle)))
      << view()->autoTitle.toStdString();
    const QString info = simulationPage()->sceneInfoLabel->text();
    EXPECT_TRUE(info.contains(QStringLiteral(" •  Num Events: %1").arg(c.events))) << info.toStdString();
    saveScreenshot(window, QStringLiteral("run-truth-%1-run.png").arg(QLatin1String(c.name)));

    goTo(main()->resultsPage(), QStringLiteral("RESULTS"));
    if (HasFatalFailure())
      return;
    InteractiveChartView* chart = histogram();
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(histogramHits(chart), hitsOf(runRecords.last()));
    EXPECT_TRUE(chart->title().startsWith(c.particle + QStringLiteral(" Deposition"))) << chart->title().toStdString();
    EXPECT_TRUE(chart->title().endsWith(QStringLiteral(", ") + c.energy + QStringLiteral(")"))) << chart->title().toStdString();
  }
}

// A voxel card left open on the dose viewer shows the voxel of the run the
// viewer shows: a new run (here one typed in the terminal) renews it.
TEST_F(RunTruth, AVoxelCardOpenAcrossANewRunShowsTheNewRunsVoxel)
{
  goHome();
  QWidget* dose = openPanel(setup(), QStringLiteral("Dose"));
  ASSERT_NE(dose, nullptr);
  QWidget* grid = widgetAfterLabel(dose, QStringLiteral("Grid Size (voxels):"));
  QWidget* voxel = widgetAfterLabel(dose, QStringLiteral("Voxel Size (mm):"));
  ASSERT_TRUE(grid && voxel);
  for (int axis = 0; axis < 3; ++axis) {
    typeInto(axisField(grid, axis), QStringLiteral("5"));
    typeInto(axisField(voxel, axis), QStringLiteral("4"));
  }
  setEvents(100);
  runFromButton();
  if (HasFatalFailure())
    return;
  goTo(main()->resultsPage(), QStringLiteral("RESULTS"));
  if (HasFatalFailure())
    return;
  chooseResult(QStringLiteral("Dose Viewer"));
  DoseViewerWidget* viewer = main()->resultsPage()->doseViewer();
  ASSERT_TRUE(waitFor([viewer] { return viewer->isVisible(); }));
  QTest::qWait(300);
  // The middle slice, where the detector is, reached with the keyboard.
  auto* slider = findWidget<QSlider>(viewer);
  ASSERT_NE(slider, nullptr);
  QTest::mouseClick(slider, Qt::LeftButton, Qt::NoModifier, QPoint(2, slider->height() / 2));
  QTest::keyClick(slider, Qt::Key_Home);
  for (int i = 0; i < 10 && slider->value() < 2; ++i) {
    QTest::keyClick(slider, Qt::Key_Right);
    QTest::qWait(50);
  }
  QTest::qWait(300);
  ASSERT_EQ(slider->value(), 2);
  auto* slice = findWidget<QGraphicsView>(viewer);
  ASSERT_NE(slice, nullptr);
  QTest::mouseClick(slice->viewport(), Qt::LeftButton, Qt::NoModifier, slice->viewport()->rect().center());
  ASSERT_TRUE(waitFor([viewer] { return viewer->card != nullptr; }, 10000));
  // The deposit of the run's voxel whose centre the card names.
  const auto depositShown = [](const QString& text) {
    for (const VoxelRecord& v : runRecords.last().voxels) {
      if (text.contains(QStringLiteral("Center: (%1, %2, %3) mm")
                          .arg(v.centre.x(), 0, 'f', 3)
                          .arg(v.centre.y(), 0, 'f', 3)
                          .arg(v.centre.z(), 0, 'f', 3)))
        return v.edep;
    }
    return -1.0;
  };
  const QString first = viewer->card->detailsText();
  const double firstDeposit = depositShown(first);
  ASSERT_GT(firstDeposit, 0.0) << first.toStdString();

  goTo(simulationPage(), QStringLiteral("SIMULATION"));
  if (HasFatalFailure())
    return;
  const std::string runBefore = runRecords.last().runID;
  typeInTerminal(QStringLiteral("/run/beamOn 400"));
  ASSERT_TRUE(waitFor([&] { return runRecords.last().runID != runBefore && !runRecords.last().endTime.empty(); }, 300000));
  goTo(main()->resultsPage(), QStringLiteral("RESULTS"));
  if (HasFatalFailure())
    return;
  ASSERT_NE(viewer->card, nullptr) << "the card of a voxel the new run has was closed";
  const QString renewed = viewer->card->detailsText();
  const double renewedDeposit = depositShown(renewed);
  EXPECT_NE(renewedDeposit, firstDeposit);
  EXPECT_TRUE(renewed.contains(QStringLiteral("Energy Deposited: %1 MeV").arg(renewedDeposit, 0, 'e', 5)))
    << renewed.toStdString();
  saveScreenshot(window, QStringLiteral("run-truth-voxel-card-renewed.png"));

  // Back to a single scoring volume for the tests that follow.
  goHome();
  dose = openPanel(setup(), QStringLiteral("Dose"));
  grid = widgetAfterLabel(dose, QStringLiteral("Grid Size (voxels):"));
  for (int axis = 0; axis < 3; ++axis)
    typeInto(axisField(grid, axis), QStringLiteral("1"));
}

// The scene info gives the extent of the detector the run built, whatever
// fields its shape reads.
TEST_F(RunTruth, SceneInfoGivesTheRunsDetectorSizeForEachShape)
{
  const struct
  {
    const char* shape;
    QStringList size;  // x, y, z as typed
    QString expected;
  } cases[] = {
    {"Box", {"30", "40", "50"}, QStringLiteral("30×40×50")},
    {"Tube", {"40", "10", "60"}, QStringLiteral("40×40×60")},
    {"Sphere", {"50", "10", "20"}, QStringLiteral("50×50×50")},
  };
  setEvents(20);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shape);
    goHome();
    QWidget* detector = openPanel(setup(), QStringLiteral("Detector"));
    ASSERT_NE(detector, nullptr);
    ASSERT_TRUE(chooseInCombo(qobject_cast<QComboBox*>(widgetAfterLabel(detector, QStringLiteral("Shape:"))),
                              QString::fromLatin1(c.shape)));
    QWidget* shape = findWidget<QWidget>(detector, [](QWidget* w) { return w->inherits("ZTRShapeControl"); });
    ASSERT_NE(shape, nullptr);
    for (int axis = 0; axis < 3; ++axis) {
      QLineEdit* field = axisField(shape, axis);
      if (field != nullptr && field->isVisible())
        typeInto(field, c.size.at(axis));
    }
    runFromButton();
    if (HasFatalFailure())
      return;
    const QString info = simulationPage()->sceneInfoLabel->text();
    EXPECT_TRUE(info.contains(QStringLiteral(" •  Detector Size: %1 mm").arg(c.expected))) << info.toStdString();
  }
}

// A long run shows its progress, and Stop ends it after the event in hand,
// with the events done kept as the run's results; nothing else answers
// meanwhile.
TEST_F(RunTruth, StopEndsALongRunAfterTheCurrentEventKeepingTheEventsDone)
{
  goHome();
  setEvents(500000);
  if (HasFatalFailure())
    return;
  RunProgressPanel* panel = simulationPage()->runProgressPanel;
  int doneAtStop = -1;
  int requested = 0;
  bool otherInputHeld = false;
  QString progressText;
  QStringList coveredButtons;
  const QSize viewBefore = view()->size();
  QSize viewMidRun;
  // Mid-run, from a turn of the event loop between two events: a picture, a
  // click on another control, then Stop.
  QTimer watch;
  watch.setInterval(100);
  QObject::connect(&watch, &QTimer::timeout, [&] {
    const G4Run* run = G4RunManager::GetRunManager()->GetCurrentRun();
    if (run == nullptr || panel->isHidden() || panel->bar->value() < 1000 || doneAtStop >= 0)
      return;
    watch.stop();
    QTest::qWait(400);
    progressText = panel->textLabel->text();
    onScreen(window).save(screenshotPath(QStringLiteral("long-run-progress.png")));
    // The strip hides no button of the page the run was started from, and
    // showing it resized no 3-D view.
    const QRect strip(panel->mapToGlobal(QPoint(0, 0)), panel->size());
    for (QAbstractButton* button : main()->homePage()->findChildren<QAbstractButton*>()) {
      // Only the part in sight: a panel's arrow scrolled out of the column is
      // not covered by anything.
      const QRect shown = button->visibleRegion().boundingRect();
      if (button->isVisible() && !shown.isEmpty() &&
          strip.intersects(QRect(button->mapToGlobal(shown.topLeft()), shown.size())))
        coveredButtons << button->text() + QLatin1Char(' ') + button->toolTip();
    }
    viewMidRun = view()->size();
    QWidget* pageBefore = currentPage();
    click(buttonLabelled(main()->homePage(), QStringLiteral("SIMULATION")));
    QTest::qWait(100);
    otherInputHeld = currentPage() == pageBefore;
    doneAtStop = run->GetNumberOfEvent();
    requested = run->GetNumberOfEventToBeProcessed();
    click(panel->stopButton);
  });
  watch.start();
  runFromButton();
  if (HasFatalFailure())
    return;
  ASSERT_GT(doneAtStop, 0) << "the run ended before Stop was pressed";
  EXPECT_TRUE(progressText.startsWith(QStringLiteral("Running: "))) << progressText.toStdString();
  EXPECT_TRUE(progressText.contains(QStringLiteral(" left"))) << progressText.toStdString();
  EXPECT_TRUE(otherInputHeld);
  EXPECT_TRUE(coveredButtons.isEmpty()) << coveredButtons.join(QStringLiteral(", ")).toStdString();
  EXPECT_EQ(viewMidRun, viewBefore);
  EXPECT_TRUE(panel->isHidden());

  const RunRecord& run = runRecords.last();
  EXPECT_TRUE(run.stopped);
  EXPECT_EQ(requested, 500000);
  // The event in hand when Stop came is finished, and no further one begun.
  EXPECT_GE(run.eventsDone, doneAtStop);
  EXPECT_LE(run.eventsDone, doneAtStop + 1);
  ASSERT_FALSE(run.events.isEmpty());
  EXPECT_LT(run.events.last().eventID, run.eventsDone);
  EXPECT_FALSE(doseMap.entries().empty());

  goTo(simulationPage(), QStringLiteral("SIMULATION"));
  if (HasFatalFailure())
    return;
  const QString title = view()->autoTitle;
  EXPECT_TRUE(title.startsWith(QStringLiteral("All Events: %1 Electron Events").arg(run.eventsDone))) << title.toStdString();
  EXPECT_TRUE(title.endsWith(QStringLiteral("(run stopped after %1 of 500000 events)").arg(run.eventsDone)))
    << title.toStdString();
  EXPECT_EQ(view()->loadedEvents().size(), static_cast<std::size_t>(run.events.size()));
  click(simulationPage()->showTitleCheckBox);
  QTest::qWait(1000);
  onScreen(window).save(screenshotPath(QStringLiteral("long-run-stopped.png")));

  goTo(main()->resultsPage(), QStringLiteral("RESULTS"));
  if (HasFatalFailure())
    return;
  chooseResult(QStringLiteral("Histogram"));
  ASSERT_TRUE(waitFor([] { return histogram() != nullptr; }));
  EXPECT_EQ(histogramHits(histogram()), hitsOf(run));
}

} // namespace
