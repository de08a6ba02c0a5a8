/*
 * Plays one whole session at the real main window: it fills the setup panels, runs the simulation,
 * inspects and exports hits, checks the histogram and dose, starts a run from the terminal and
 * restarts through a new physics list. The steps are methods of one fixture and share its window,
 * its queue of dialog answers and the index of the chosen event, so they depend on their order.
 * What the window shows is compared with the global run records and dose map, and exported files
 * are read back by outside programs. A second test repeats just the setup and the run and checks
 * the longest pause of the event loop.
 */
#include "DicomValidatorFindings.h"
#include "LoopSupport.h"

#include "DoseMap.h"
#include "HitDetailsCard.h"
#include "HitsListCard.h"
#include "InteractiveChartView.h"
#include "RestartConfiguration.h"
#include "RunConfiguration.h"
#include "RunRecord.h"
#include "SimulationVTKWidget.h"
#include "StartupSteps.h"
#include "TerminalInput.h"
#include "Screenshots.h"

#include <QAbstractButton>
#include <QApplication>
#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QSlider>
#include <QSpinBox>
#include <QMainWindow>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <vtkActor.h>
#include <vtkDataSet.h>
#include <vtkMapper.h>
#include <vtkRenderWindow.h>
#include <vtkRenderer.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <memory>

namespace {

// The run of the loop: 661.66 keV photons from a point 100 mm in front of a
// 2" x 2" NaI cylinder, scored on a 20 x 20 x 20 grid that covers it.
const int loopEvents = qEnvironmentVariableIsSet("LOOP_EVENTS") ? qEnvironmentVariableIntValue("LOOP_EVENTS") : 5000;
// Kept as text because it is typed into the energy field and compared with that field's text after
// the restart. The check of the saved file has the number 661.66 written out, so the two must
// change together.
const QString loopEnergy = QStringLiteral("661.66");

// GoogleTest makes a new fixture object for each test, so each test starts with its own window,
// temporary folder and answer queue. The run records and the dose map are globals and do not start
// afresh with the fixture.
class WholeLoop : public ::testing::Test
{
protected:
  void SetUp() override
  {
    // A fatal failure here keeps the test body from running; TearDown still runs and then resets a
    // null window, which does nothing.
    ASSERT_TRUE(files.isValid());
    window.reset(buildMainWindow());
  }
  void TearDown() override
  {
    // Members are destroyed in reverse order of declaration, which would end the dialog answers
    // before the window. Resetting here makes the window go first, while the answers and the
    // temporary folder still exist.
    window.reset();
  }

  QString filePath(const QString& name) const { return QDir(files.path()).filePath(name); }
  // Finds the page by its class name and among visible widgets alone, so it gives null while
  // another page covers the home page.
  QWidget* home() const { return findWidget<QWidget>(window.get(), [](QWidget* w) { return w->inherits("ButtonWidget"); }); }
  QWidget* currentPage() const
  {
    auto* stack = window->findChild<QStackedWidget*>();
    return stack ? stack->currentWidget() : nullptr;
  }
  // Compares names through Qt's meta-object, so a page of a derived class matches as well. Without
  // a stack or a current page the answer is simply false, which lets it serve as a wait condition.
  bool onPage(const char* className) const { return currentPage() && currentPage()->inherits(className); }

  // The steps in the order the first test calls them. Filtering and exporting does not navigate:
  // it needs the simulation page and the chosen event that picking a hit leaves behind.
  void setUpOnTheHomePage();
  void runAndWatchTheLoop();
  void pickAHitOnTheSimulationPage();
  void filterAndExportTheHitsList();
  void goToPage(const char* className, const QString& homeButton);
  void readTheResults();
  void runFromTheTerminal();
  void restartThroughThePhysicsList();
  // The histogram of the results page, shown.
  InteractiveChartView* shownHistogram();
  QAbstractButton* resultSelector(const QString& name);

  QTemporaryDir files;
  std::unique_ptr<QMainWindow> window;
  ModalAnswers answers;
  QString savedConfiguration;
  // An index into the events of the first run record, not an event ID; -1 until a hit has been
  // picked.
  int chosenEvent = -1;
  // The longest wait between two processed events of the run, and the waits
  // over 50 ms with where they happened.
  qint64 longestGapDuringRun = -1;
  QString longGapsDuringRun;
};

// Sets each panel with clicks and keys, saves the configuration through the file dialog and then
// checks the saved JSON, so a field that took the typing but did not reach the configuration is
// noticed here rather than as an odd run later.
void WholeLoop::setUpOnTheHomePage()
{
  QWidget* setup = findWidget<QWidget>(window.get(), [](QWidget* w) { return w->inherits("RunSetupWidget"); });
  ASSERT_NE(setup, nullptr);

  QWidget* emitter = openPanel(setup, QStringLiteral("Emitter"));
  ASSERT_NE(emitter, nullptr);
  typeInto(fieldAfterLabel(emitter, QStringLiteral("Energy:")), loopEnergy);
  ASSERT_TRUE(chooseInCombo(qobject_cast<QComboBox*>(widgetAfterLabel(emitter, QStringLiteral("Unit:"))),
                            QStringLiteral("keV")));
  QWidget* emitterPosition = widgetAfterLabel(emitter, QStringLiteral("Position (mm):"));
  ASSERT_NE(emitterPosition, nullptr);
  // Axis 2 is Z; the saved file is checked for the position 0, 0, -100, so X and Y are expected to
  // be 0 without being typed.
  typeInto(axisField(emitterPosition, 2), QStringLiteral("-100"));
  ASSERT_TRUE(chooseInCombo(qobject_cast<QComboBox*>(widgetAfterLabel(emitter, QStringLiteral("Particle Type:"))),
                            QStringLiteral("Gamma Ray")));

  QWidget* beam = openPanel(setup, QStringLiteral("Beam"));
  ASSERT_NE(beam, nullptr);
  ASSERT_TRUE(chooseInCombo(qobject_cast<QComboBox*>(widgetAfterLabel(beam, QStringLiteral("Shape:"))),
                            QStringLiteral("Point")));

  QWidget* detector = openPanel(setup, QStringLiteral("Detector"));
  ASSERT_NE(detector, nullptr);
  ASSERT_TRUE(chooseInCombo(qobject_cast<QComboBox*>(widgetAfterLabel(detector, QStringLiteral("Shape:"))),
                            QStringLiteral("Tube")));
  ASSERT_TRUE(chooseInCombo(qobject_cast<QComboBox*>(widgetAfterLabel(detector, QStringLiteral("Material:"))),
                            QStringLiteral("NaI (Tl)")));
  QWidget* shape = findWidget<QWidget>(detector, [](QWidget* w) { return w->inherits("ZTRShapeControl"); });
  ASSERT_NE(shape, nullptr);
  // Two inches are 2 x 25.4 = 50.8 mm. Fields 0 and 2 are set and field 1 is left as it is.
  typeInto(axisField(shape, 0), QStringLiteral("50.8"));
  typeInto(axisField(shape, 2), QStringLiteral("50.8"));

  QWidget* dose = openPanel(setup, QStringLiteral("Dose"));
  ASSERT_NE(dose, nullptr);
  QWidget* grid = widgetAfterLabel(dose, QStringLiteral("Grid Size (voxels):"));
  QWidget* voxel = widgetAfterLabel(dose, QStringLiteral("Voxel Size (mm):"));
  ASSERT_NE(grid, nullptr);
  ASSERT_NE(voxel, nullptr);
  for (int axis = 0; axis < 3; ++axis) {
    typeInto(axisField(grid, axis), QStringLiteral("20"));
    // 20 voxels of 2.54 mm give 50.8 mm along each axis, the same as the size typed for the
    // detector. Changing one of the three numbers alone would break the match.
    typeInto(axisField(voxel, axis), QStringLiteral("2.54"));
  }

  QWidget* control = openPanel(setup, QStringLiteral("Run Control"));
  ASSERT_NE(control, nullptr);
  typeInto(fieldAfterLabel(control, QStringLiteral("Number of Events:")), QString::number(loopEvents));

  savedConfiguration = filePath(QStringLiteral("nai-cs137.json"));
  // Queued before the click, so the answer is already waiting when the file dialog opens.
  answers.answerFileDialog(savedConfiguration);
  click(buttonLabelled(setup, QStringLiteral("save")));
  ASSERT_TRUE(waitFor([this] { return QFile::exists(savedConfiguration); }, 60000)) << answers.log().join("\n").toStdString();
  QTest::qWait(100);
  EXPECT_TRUE(saveScreenshot(window.get(), QStringLiteral("loop-1-setup.png")));

  // The file holds what the panels show.
  QFile file(savedConfiguration);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QJsonObject saved = QJsonDocument::fromJson(file.readAll()).object();
  EXPECT_DOUBLE_EQ(saved.value("gunEnergy").toDouble(), 661.66);
  EXPECT_EQ(saved.value("unitScale").toString(), "keV");
  EXPECT_EQ(saved.value("particleType").toString().toLower(), "gamma");
  EXPECT_EQ(saved.value("beamShapeType").toString(), "Point");
  EXPECT_EQ(saved.value("detectorShape").toString(), "Tube");
  EXPECT_EQ(saved.value("eventCount").toInt(), loopEvents);
  // The extra parentheses are needed: the preprocessor would otherwise take the commas inside the
  // braces as separators of macro arguments.
  EXPECT_EQ(saved.value("gridSize").toArray(), (QJsonArray{20, 20, 20}));
  EXPECT_EQ(saved.value("emitterPosition").toArray(), (QJsonArray{0, 0, -100}));
}

// Presses RUN and waits for the end notice while a probe times the event loop. The measured gaps
// are copied into the fixture because the probe ends with this method and the timing test reads
// them afterwards.
void WholeLoop::runAndWatchTheLoop()
{
  QWidget* setup = findWidget<QWidget>(window.get(), [](QWidget* w) { return w->inherits("RunSetupWidget"); });
  QAbstractButton* run = buttonLabelled(setup, QStringLiteral("RUN"));
  ASSERT_NE(run, nullptr);
  // Created after the panels are filled, so pauses during the setup do not count towards the run.
  EventLoopProbe probe;
  QElapsedTimer clock;
  clock.start();
  // Saving the configuration has already put a dialog into the log, so a new one is recognised by
  // the log growing, not by it being non-empty.
  const int dialogsBefore = answers.log().size();
  click(run);
  // A new dialog also ends the wait. A run that stops with a message box is then reported at once,
  // with the dialog's text, instead of after the full ten minutes.
  const bool ended =
    waitFor([&] { return !probe.toasts().isEmpty() || answers.log().size() > dialogsBefore; }, 600000);
  const qint64 runMs = clock.elapsed();
  std::cout << "run of " << loopEvents << " events: " << runMs << " ms, longest gap " << probe.longestGapMs()
            << " ms" << std::endl;
  // Printed before the assertions, so the size of the run is in the output even when the run is
  // then judged a failure.
  if (!runRecords.isEmpty()) {
    long long hits = 0, tracks = 0, points = 0;
    for (const EventData& event : runRecords.first().events) {
      hits += event.hits.size();
      tracks += event.trajectories.size();
      for (const TrajectoryRecord& t : event.trajectories) points += t.points.size();
    }
    std::cout << "hits " << hits << ", trajectories " << tracks << ", trajectory points " << points << std::endl;
  }
  ASSERT_TRUE(ended);
  // When a dialog ended the wait there may be no toast at all; the count is then 0 and the message
  // lists the dialogs seen.
  ASSERT_EQ(probe.toasts().size(), 1) << answers.log().join("\n").toStdString();
  EXPECT_TRUE(probe.toasts().first().contains(QStringLiteral("Simulation completed successfully!")))
    << probe.toasts().first().toStdString();
  longestGapDuringRun = probe.longestGapMs();
  longGapsDuringRun = probe.longGaps().join(QLatin1Char('\n'));
  // The probe holds the toast through a QPointer, which turns null when the widget is deleted, so
  // the picture is skipped if the toast has already gone.
  if (QWidget* toast = probe.lastToast()) {
    EXPECT_TRUE(saveScreenshot(toast, QStringLiteral("loop-2-toast.png")));
  }
  ASSERT_TRUE(waitFor([this] { return onPage("ResultsWidget"); }, 60000));
  // The page counts as current before its slide has finished, so the picture waits for the
  // movement to settle.
  QTest::qWait(700);
  EXPECT_TRUE(saveScreenshot(window.get(), QStringLiteral("loop-2-after-run.png")));
}

// Where a hit lands in the 3-D view, in the widget's own coordinates.
QPoint projectedPixel(SimulationVTKWidget* view, const EventHit& hit)
{
  vtkRenderer* renderer = view->viewerRenderer();
  renderer->SetWorldPoint(hit.x, hit.y, hit.z, 1.0);
  renderer->WorldToDisplay();
  double display[3];
  renderer->GetDisplayPoint(display);
  // VTK counts display pixels from the bottom left in device pixels, Qt from the top left in
  // logical ones. With a render window 800 high and a ratio of 2, the display point (500, 199)
  // becomes x = 500 / 2 = 250 and y = (800 - 1 - 199) / 2 = 300.
  const int* size = renderer->GetRenderWindow()->GetSize();
  const double ratio = view->devicePixelRatioF();
  return QPoint(static_cast<int>(std::lround(display[0] / ratio)),
                static_cast<int>(std::lround((size[1] - 1 - display[1]) / ratio)));
}

// Number of points in the hit cloud as drawn. A missing or hidden actor, or one without data,
// counts as 0, so an empty selection compares equal whichever way the view shows it.
vtkIdType shownPoints(SimulationVTKWidget* view)
{
  vtkActor* actor = view->hitActor();
  if (!actor || !actor->GetVisibility() || !actor->GetMapper() || !actor->GetMapper()->GetInput())
    return 0;
  return actor->GetMapper()->GetInput()->GetNumberOfPoints();
}

// This pair of numbers must pick the same hits as the popup's "Photoelectric effect" box, because
// the filtered counts are compared with it.
bool isPhotoelectric(const EventHit& hit)
{
  return hit.processType == 2 && hit.processSubType == 12;
}

// The codes 11 and 22 here and below are those the filter popup shows beside its particle names.
// The sign counts: a positron, -11, does not match.
bool isPhotoelectricElectron(const EventHit& hit)
{
  return hit.pdgEncoding == 11 && isPhotoelectric(hit);
}

bool isPhotoabsorption(const EventHit& hit)
{
  return hit.pdgEncoding == 22 && isPhotoelectric(hit);
}

// Goes to a page by way of the home page, closing the current page with its X first if need be.
// Its assertions return from this method alone, so callers must check HasFatalFailure before they
// use the page.
void WholeLoop::goToPage(const char* className, const QString& homeButton)
{
  if (!onPage("ButtonWidget")) {
    click(buttonLabelled(currentPage(), QStringLiteral("X")));
    ASSERT_TRUE(waitFor([this] { return onPage("ButtonWidget"); }, 60000));
  }
  click(buttonLabelled(home(), homeButton));
  ASSERT_TRUE(waitFor([&] { return onPage(className); }, 60000)) << answers.log().join("\n").toStdString();
  QTest::qWait(700);
}

// Compares the whole cloud with the run, shows one event alone, zooms in until a hit can be hit
// with the mouse and checks the card that a click on it opens.
void WholeLoop::pickAHitOnTheSimulationPage()
{
  goToPage("SimulationWidget", QStringLiteral("SIMULATION"));
  if (HasFatalFailure())
    return;
  QWidget* page = currentPage();
  auto* view = findWidget<SimulationVTKWidget>(page);
  ASSERT_NE(view, nullptr);
  ASSERT_FALSE(runRecords.isEmpty());
  // A reference into the first run record. This step and the filter step take that record to be
  // the run of the RUN button, so no earlier run may stand before it in the list.
  const QVector<EventData>& events = runRecords.first().events;
  long long allHits = 0;
  for (const EventData& event : events)
    allHits += event.hits.size();
  // After the run every hit of the run is in the cloud.
  EXPECT_EQ(shownPoints(view), allHits);
  EXPECT_TRUE(saveScreenshot(window.get(), QStringLiteral("loop-3-hit-cloud.png")));

  // One event with a photoabsorption among electron hits, shown alone.
  int chosen = -1;
  for (int e = 0; e < events.size() && chosen < 0; ++e) {
    const QVector<EventHit>& hits = events[e].hits;
    // The filter step needs both kinds of hit: at least one photoabsorption to find, and electron
    // hits that the filter has to leave out. The first event that has them is taken.
    const auto absorbed = std::count_if(hits.begin(), hits.end(), isPhotoabsorption);
    const auto electrons = std::count_if(hits.begin(), hits.end(), [](const EventHit& h) { return h.pdgEncoding == 11; });
    if (absorbed >= 1 && electrons >= 3)
      chosen = e;
  }
  ASSERT_GE(chosen, 0) << "no event with a photoabsorption among electron hits";
  chosenEvent = chosen;
  auto* eventBox = findWidget<QSpinBox>(page);
  ASSERT_NE(eventBox, nullptr);
  QTest::mouseClick(eventBox, Qt::LeftButton);
  // Selects the old number so that the typing replaces it. What is typed is the event's ID, while
  // chosenEvent keeps its place in the list.
  QTest::keyClick(eventBox, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(eventBox, QString::number(events[chosen].eventID));
  QTest::keyClick(eventBox, Qt::Key_Return);
  const QVector<EventHit>& hits = events[chosen].hits;
  // The result of the wait is not tested; the comparison below reports the number of points
  // actually shown if the time runs out.
  waitFor([&] { return shownPoints(view) == hits.size(); }, 60000);
  EXPECT_EQ(shownPoints(view), hits.size());

  // The hit whose pixel lies farthest from every other hit's pixel.
  const auto isolatedHit = [&](double* bestGap) {
    // Stays -1 when no hit lies at least 10 pixels inside the view; the gap is then -1 too. For
    // pixels (100,100), (103,104) and (200,100) the nearest distances are 5, 5 and about 97, so
    // the third hit is chosen.
    int best = -1;
    *bestGap = -1.0;
    for (int i = 0; i < hits.size(); ++i) {
      const QPoint p = projectedPixel(view, hits[i]);
      if (!view->rect().adjusted(10, 10, -10, -10).contains(p))
        continue;
      // Larger than any distance on a screen, and kept when all the other hits share this one's
      // position.
      double gap = 1e9;
      for (int j = 0; j < hits.size(); ++j) {
        const QPoint q = projectedPixel(view, hits[j]);
        // Hits at exactly the same point in space are left out: they share a pixel at every zoom
        // and would hold the gap at 0.
        if (j != i && (hits[j].x != hits[i].x || hits[j].y != hits[i].y || hits[j].z != hits[i].z))
          gap = std::min(gap, std::hypot(double(p.x() - q.x()), double(p.y() - q.y())));
      }
      if (gap > *bestGap) {
        *bestGap = gap;
        best = i;
      }
    }
    return best;
  };
  // As a person would: a click on the event's hits makes one of them the
  // view's focus, and the wheel then zooms in on it until single hits stand
  // apart.
  double bestGap = 0.0;
  int target = isolatedHit(&bestGap);
  ASSERT_GE(target, 0);
  QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, projectedPixel(view, hits[target]));
  QTest::qWait(100);
  // Aims for a gap of 12 pixels in at most 30 notches; the check after the loop accepts 6, so a
  // crowded event can still pass.
  for (int notch = 0; notch < 30 && bestGap < 12.0; ++notch) {
    const QPoint centre = view->rect().center();
    // Qt counts wheel turns in eighths of a degree, and 120 is one notch of an ordinary wheel. The
    // event is sent at the view's centre.
    QWheelEvent wheel(centre, view->mapToGlobal(centre), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(view, &wheel);
    QTest::qWait(30);
    // The zoom moves the hits' pixels, so the target is chosen anew after each notch. It may be a
    // different hit, or -1 if they have all left the inner area, which is why it is checked again
    // below.
    target = isolatedHit(&bestGap);
  }
  ASSERT_GE(target, 0);
  ASSERT_GE(bestGap, 6.0) << "the hits never stood apart";
  std::cout << "event " << chosen << " with " << hits.size() << " hits; target hit " << target << ", " << bestGap
            << " px from the next" << std::endl;
  QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, projectedPixel(view, hits[target]));
  waitFor([&] { return findWidget<HitDetailsCard>(page) != nullptr; }, 60000);
  auto* card = findWidget<HitDetailsCard>(page);
  ASSERT_NE(card, nullptr) << "no hit card after a click on the hit's pixel";
  // Hits carry MeV and the card shows keV. The number is formatted with Qt's default of six
  // significant digits, so 0.0331694 MeV must read "33.1694 keV" on the card.
  const QString deposit = QStringLiteral("Energy Deposited: %1 keV").arg(hits[target].energyDeposited * 1000.0);
  EXPECT_TRUE(dialogText(card).contains(deposit)) << dialogText(card).toStdString() << "\nwanted " << deposit.toStdString();
  EXPECT_TRUE(saveScreenshot(window.get(), QStringLiteral("loop-3-hit-card.png")));
}

// Filters the chosen event's hits by particle and process, checks each result in the card's count,
// its list and the 3-D view, and exports the last selection in three formats.
void WholeLoop::filterAndExportTheHitsList()
{
  QWidget* page = currentPage();
  auto* view = findWidget<SimulationVTKWidget>(page);
  const QVector<EventHit>& hits = runRecords.first().events[chosenEvent].hits;
  // Choosing the event again brings back its list.
  auto* eventBox = findWidget<QSpinBox>(page);
  QTest::mouseClick(eventBox, Qt::LeftButton);
  // The box has to change its value for the event to be chosen again, so it steps one away and
  // back. At the minimum a step down would do nothing, so it goes up first.
  const bool first = eventBox->value() == eventBox->minimum();
  QTest::keyClick(eventBox, first ? Qt::Key_Up : Qt::Key_Down);
  QTest::qWait(100);
  QTest::keyClick(eventBox, first ? Qt::Key_Down : Qt::Key_Up);
  const auto selectedLine = [](QWidget* card) {
    return findWidget<QLabel>(card, [](QLabel* l) { return l->text().endsWith(QStringLiteral("hits selected")); });
  };
  // The step away may bring up the neighbouring event's list first, so the wait is for a card with
  // the right number of hits, not just for a card.
  waitFor([&] {
    HitsListCard* shown = findWidget<HitsListCard>(page);
    return shown != nullptr && selectedLine(shown) != nullptr
           && selectedLine(shown)->text() == QStringLiteral("%1 hits selected").arg(hits.size());
  }, 60000);
  auto* list = findWidget<HitsListCard>(page);
  ASSERT_NE(list, nullptr);
  QLabel* count = findWidget<QLabel>(list, [](QLabel* l) { return l->text().endsWith(QStringLiteral("hits selected")); });
  ASSERT_NE(count, nullptr);
  EXPECT_EQ(count->text(), QStringLiteral("%1 hits selected").arg(hits.size()));

  // The filter is chosen in the popup: particle and step process. A step of
  // an electron is never ended by the photoelectric effect (that ends the
  // photon's step), so electrons with it leave no hit; photons with it leave
  // the photoabsorptions.
  const auto filterBy = [&](const QString& particle, const QString& shot) {
    click(buttonLabelled(list, QStringLiteral("Filter")));
    QWidget* popup = QApplication::activePopupWidget();
    if (!popup)
      return false;
    // Clicks a box only when its state is wrong, so it also works in the second round, whatever
    // the popup remembers from the first. A box that is missing gives false.
    const auto setBox = [popup](const QString& text, bool checked) {
      QAbstractButton* box = findWidget<QAbstractButton>(popup, [&](QAbstractButton* b) { return b->text() == text; });
      if (box && box->isChecked() != checked)
        click(box);
      return box != nullptr && box->isChecked() == checked;
    };
    bool ok = setBox(QStringLiteral("Filter by PDG"), true);
    for (const QString& other : {QStringLiteral("e\u207b (PDG 11)"), QStringLiteral("gamma (PDG 22)")})
      ok = setBox(other, other == particle) && ok;
    // The call stands before "&& ok" so that it is made even after an earlier failure; the other
    // way round the short circuit would skip the remaining boxes.
    ok = setBox(QStringLiteral("Filter by Process"), true) && ok;
    ok = setBox(QStringLiteral("Photoelectric effect"), true) && ok;
    if (!shot.isEmpty())
      saveScreenshot(popup, shot);
    click(buttonLabelled(popup, QStringLiteral("Apply")));
    QTest::qWait(300);
    waitFor([&] { return QApplication::activePopupWidget() == nullptr && findWidget<HitsListCard>(page) != nullptr; },
            60000);
    // Applying the filter may replace the card, so it is looked up again; the counts and the
    // export button below go through this pointer.
    list = findWidget<HitsListCard>(page);
    return ok && list != nullptr;
  };
  const auto shownCount = [&]() -> long long {
    QLabel* line = findWidget<QLabel>(list, [](QLabel* l) { return l->text().endsWith(QStringLiteral("hits selected")); });
    // Takes the first word, so "17 hits selected" gives 17. A missing line gives -1, which cannot
    // equal an expected count.
    return line ? line->text().section(QLatin1Char(' '), 0, 0).toLongLong() : -1;
  };

  ASSERT_TRUE(filterBy(QStringLiteral("e\u207b (PDG 11)"), QStringLiteral("loop-4-filter-popup.png")));
  const long long electrons = std::count_if(hits.begin(), hits.end(), isPhotoelectricElectron);
  EXPECT_EQ(shownCount(), electrons);
  EXPECT_EQ(list->shownHitList().size(), static_cast<std::size_t>(electrons));
  EXPECT_EQ(shownPoints(view), electrons);
  EXPECT_TRUE(saveScreenshot(window.get(), QStringLiteral("loop-4-filtered-electrons.png")));

  ASSERT_TRUE(filterBy(QStringLiteral("gamma (PDG 22)"), QString()));
  const long long expected = std::count_if(hits.begin(), hits.end(), isPhotoabsorption);
  // Holds because the event was chosen for having a photoabsorption. Without it, a filter that
  // dropped everything would agree with an expected count of 0.
  ASSERT_GT(expected, 0);
  EXPECT_EQ(shownCount(), expected);
  EXPECT_EQ(list->shownHitList().size(), static_cast<std::size_t>(expected));
  for (const EventHit& hit : list->shownHitList())
    EXPECT_TRUE(isPhotoabsorption(hit));
  EXPECT_EQ(shownPoints(view), expected);
  EXPECT_TRUE(saveScreenshot(window.get(), QStringLiteral("loop-4-filtered-photoabsorption.png")));

  // Exported three ways, each read back by a reader of its own.
  const struct
  {
    QString format;
    QString file;
    // Python source that gets the file's path as its argument and prints the number of hits. The
    // CSV reader takes off one row for the header: six rows mean five hits.
    QString reader;
  } exports[] = {
    {QStringLiteral("CSV"), QStringLiteral("hits.csv"),
     QStringLiteral("import csv,sys; rows=list(csv.reader(open(sys.argv[1]))); print(len(rows)-1)")},
    {QStringLiteral("JSON"), QStringLiteral("hits.json"),
     QStringLiteral("import json,sys; d=json.load(open(sys.argv[1])); "
                    "print(len(d) if isinstance(d,list) else len(d.get('hits', next(v for v in d.values() if isinstance(v,list)))))")},
    {QStringLiteral("VTK"), QStringLiteral("hits.vtp"),
     QStringLiteral("import vtk,sys; r=vtk.vtkXMLPolyDataReader(); r.SetFileName(sys.argv[1]); r.Update(); "
                    "print(r.GetOutput().GetNumberOfPoints())")},
  };
  for (const auto& format : exports) {
    const QString path = filePath(format.file);
    // Answers are tried in the order queued, so the export dialog's comes before the file
    // dialog's. Returning false keeps the answer waiting for a later dialog; true uses it up.
    answers.add([&format](QWidget* modal) {
      if (modal->windowTitle() != QStringLiteral("Export Selected"))
        return false;
      QAbstractButton* radio = findWidget<QAbstractButton>(modal, [&](QAbstractButton* b) { return b->text().startsWith(format.format); });
      QAbstractButton* save = findWidget<QAbstractButton>(modal, [](QAbstractButton* b) { return b->text().startsWith(QStringLiteral("Export to File")); });
      if (!radio || !save)
        return false;
      click(radio);
      saveScreenshot(modal, QStringLiteral("loop-4-export-%1.png").arg(format.format.toLower()));
      // Pressed from the event loop after this answer has returned, so that the file dialog it
      // leads to does not open while this answer is still running.
      clickLater(save);
      return true;
    });
    answers.answerFileDialog(path);
    click(buttonLabelled(list, QStringLiteral("Export Selected")));
    // Waits for the answers as well as the file, so that none is left over to be tried on the
    // dialogs of the next format.
    waitFor([&] { return QFile::exists(path) && !answers.pending(); }, 120000);
    std::cout << format.format.toStdString() << " export, dialogs so far:\n  " << answers.log().join("\n  ").toStdString() << std::endl;
    ASSERT_TRUE(QFile::exists(path)) << format.format.toStdString() << ": " << answers.log().join("\n").toStdString();
    EXPECT_EQ(runPython(format.reader, {path}), QString::number(expected)) << format.format.toStdString();
  }
}

struct RunTotals
{
  long long hits = 0;
  double deposit = 0.0;  // MeV
};

// Adds up the record directly, as a figure independent of the chart's bins to hold them against.
RunTotals totalsOf(const RunRecord& record)
{
  RunTotals totals;
  for (const EventData& event : record.events) {
    totals.hits += event.hits.size();
    for (const EventHit& hit : event.hits)
      totals.deposit += hit.energyDeposited;
  }
  return totals;
}

// Gives the button that selects a view of the results page, unfolding the side panel when the
// button is not in sight. The result is null if it does not appear in time.
QAbstractButton* WholeLoop::resultSelector(const QString& name)
{
  QWidget* page = currentPage();
  if (!buttonLabelled(page, name)) {
    // The view selector lives in the side panel, which may be folded away.
    QWidget* side = findWidget<QWidget>(page, [](QWidget* w) { return w->inherits("SidePanelWidget"); });
    if (side)
      click(findWidget<QAbstractButton>(side));
    waitFor([&] { return buttonLabelled(page, name) != nullptr; }, 60000);
  }
  return buttonLabelled(page, name);
}

InteractiveChartView* WholeLoop::shownHistogram()
{
  QWidget* page = currentPage();
  click(resultSelector(QStringLiteral("Histogram")));
  waitFor([&] { return findWidget<InteractiveChartView>(page) != nullptr; }, 60000);
  return findWidget<InteractiveChartView>(page);
}

// Checks the histogram against the run record, opens a bar's popup, steps the dose viewer to its
// middle slice and exports the dose as DICOM, which a validator and pydicom then read. It leaves
// the histogram shown, which the terminal step relies on.
void WholeLoop::readTheResults()
{
  goToPage("ResultsWidget", QStringLiteral("RESULTS"));
  if (HasFatalFailure())
    return;
  QWidget* page = currentPage();
  InteractiveChartView* chart = shownHistogram();
  ASSERT_NE(chart, nullptr);
  const RunTotals run = totalsOf(runRecords.last());
  long long counted = 0;
  double summed = 0.0;
  for (const HistogramBin& bin : chart->bins()) {
    counted += bin.count;
    summed += bin.energySum;
  }
  EXPECT_EQ(counted, run.hits);
  // The same deposits are added in a different order, so rounding may differ slightly. The
  // tolerance is relative: for 500 MeV it is 0.0000005 MeV.
  EXPECT_NEAR(summed, run.deposit, 1e-9 * run.deposit);

  // A click on the first bar that holds hits opens its popup.
  const QRectF plot = chart->plotRect();
  // A default QPoint is null, which here means that no bar has been found yet.
  QPoint barPoint;
  for (int x = static_cast<int>(plot.left()) + 1; x < plot.right() && barPoint.isNull(); ++x) {
    // Two pixels above the bottom of the plot, so that the point also falls on a very low bar.
    const QPoint p(x, static_cast<int>(plot.bottom()) - 2);
    const int bin = chart->binAtPoint(p);
    if (bin >= 0 && chart->bins()[bin].count > 0)
      barPoint = p;
  }
  ASSERT_FALSE(barPoint.isNull());
  QTest::mouseClick(chart, Qt::LeftButton, Qt::NoModifier, barPoint);
  const auto barPopup = [this] {
    return findWidget<QWidget>(window.get(), [](QWidget* w) { return w->inherits("PopupBox"); });
  };
  waitFor([&] { return barPopup() != nullptr; }, 60000);
  QWidget* popup = barPopup();
  EXPECT_NE(popup, nullptr) << "no popup after a click on a bar";
  EXPECT_TRUE(saveScreenshot(window.get(), QStringLiteral("loop-5-histogram.png")));

  click(resultSelector(QStringLiteral("Dose Viewer")));
  const auto doseViewer = [page] {
    return findWidget<QWidget>(page, [](QWidget* w) { return w->inherits("DoseViewerWidget"); });
  };
  waitFor([&] { return doseViewer() != nullptr; }, 60000);
  QWidget* dose = doseViewer();
  ASSERT_NE(dose, nullptr);
  // The middle slice, reached with the keyboard on the slice slider.
  auto* slider = findWidget<QSlider>(dose);
  ASSERT_NE(slider, nullptr);
  // The click gives the slider the keyboard focus. Where it moves the handle does not matter,
  // since Home then sends it to its start.
  QTest::mouseClick(slider, Qt::LeftButton, Qt::NoModifier, QPoint(2, slider->height() / 2));
  QTest::keyClick(slider, Qt::Key_Home);
  // Slice 10 is the middle of the 20 slices set up earlier. The limit of 40 presses ends the loop
  // if the slider stops following the keys.
  for (int i = 0; i < 40 && slider->value() < 10; ++i) {
    QTest::keyClick(slider, Qt::Key_Right);
    QTest::qWait(50);
  }
  QTest::qWait(300);
  EXPECT_EQ(slider->value(), 10);
  EXPECT_NE(findWidget<QLabel>(dose, [](QLabel* l) { return l->text() == QStringLiteral("Slice: 10"); }), nullptr);
  EXPECT_TRUE(saveScreenshot(window.get(), QStringLiteral("loop-5-dose-slice.png")));

  const QString dicom = filePath(QStringLiteral("dose.dcm"));
  answers.answerFileDialog(dicom);
  click(buttonLabelled(dose, QStringLiteral("Export To DICOM")));
  ASSERT_TRUE(waitFor([&] { return QFile::exists(dicom) && !answers.pending(); }, 60000)) << answers.log().join("\n").toStdString();
  // The notice of success follows the file.
  waitFor([&] { return answers.log().last().startsWith(QStringLiteral("Export Successful")); }, 60000);
  EXPECT_TRUE(answers.log().last().startsWith(QStringLiteral("Export Successful"))) << answers.log().last().toStdString();

  QProcess verify;
  verify.start(QStringLiteral("dciodvfy"), {dicom});
  ASSERT_TRUE(verify.waitForFinished(60000));
  // Both output streams are joined, so a finding counts whichever of them the validator writes it
  // to.
  const QString verdict = QString::fromUtf8(verify.readAllStandardError() + verify.readAllStandardOutput());
  EXPECT_TRUE(verdict.contains(QStringLiteral("RTDose"))) << verdict.toStdString();
  EXPECT_EQ(unexplainedDicomFindings(verdict), QStringList()) << verdict.toStdString();

  // The same dose, read back by pydicom: the sum and the largest voxel.
  double mapSum = 0.0;
  double mapMax = 0.0;
  for (const auto& entry : doseMap.entries()) {
    mapSum += entry.second;
    mapMax = std::max(mapMax, entry.second);
  }
  // Unpacks the pixels as little-endian unsigned numbers of 16 or 32 bits. With 32 bits, the 20 x
  // 20 x 20 grid takes 32000 bytes, and 32000 // 4 gives back 8000 voxels. The scaling turns the
  // stored numbers into dose, and repr prints them with full precision.
  const QString readBack = runPython(QStringLiteral(
    "import pydicom,sys,struct\n"
    "d=pydicom.dcmread(sys.argv[1])\n"
    "n=len(d.PixelData)//(d.BitsAllocated//8)\n"
    "v=struct.unpack('<%d%s'%(n,'I' if d.BitsAllocated==32 else 'H'), d.PixelData)\n"
    "s=float(d.DoseGridScaling)\n"
    "print(d.Modality, d.Rows, d.Columns, d.NumberOfFrames, repr(sum(v)*s), repr(max(v)*s))"), {dicom});
  const QStringList fields = readBack.split(QLatin1Char(' '));
  // Checked before the fields are indexed; the message shows the script's error text if it failed.
  ASSERT_EQ(fields.size(), 6) << readBack.toStdString();
  EXPECT_EQ(fields[0], QStringLiteral("RTDOSE"));
  EXPECT_EQ(fields[1], QStringLiteral("20"));
  EXPECT_EQ(fields[2], QStringLiteral("20"));
  EXPECT_EQ(fields[3], QStringLiteral("20"));
  // Stored as whole numbers of the scaling: within half a step per voxel.
  EXPECT_NEAR(fields[5].toDouble(), mapMax, 1e-4 * mapMax);
  // Looser than the check of the largest voxel, because the rounding of each voxel adds up over
  // the whole grid.
  EXPECT_NEAR(fields[4].toDouble(), mapSum, 1e-3 * mapSum);
  // The page is left on the histogram.
  click(resultSelector(QStringLiteral("Histogram")));
}

// Starts a run by typing a command and checks that the results page follows it without being
// asked. It needs the histogram to be the view shown last.
void WholeLoop::runFromTheTerminal()
{
  goToPage("SimulationWidget", QStringLiteral("SIMULATION"));
  if (HasFatalFailure())
    return;
  auto* terminal = findWidget<TerminalInput>(currentPage());
  ASSERT_NE(terminal, nullptr);
  const int recordsBefore = runRecords.size();
  QTest::mouseClick(terminal, Qt::LeftButton);
  QTest::keyClicks(terminal, QStringLiteral("/run/beamOn 100"));
  QTest::keyClick(terminal, Qt::Key_Return);
  // The new run is recognised by its 100 events, so the number typed must differ from that of the
  // loop's own run, 5000 by default.
  ASSERT_TRUE(waitFor([&] { return !runRecords.isEmpty() && runRecords.last().events.size() == 100; }, 60000))
    << "records " << recordsBefore << " -> " << runRecords.size();
  QTest::qWait(500);
  EXPECT_TRUE(saveScreenshot(window.get(), QStringLiteral("loop-6-terminal-run.png")));

  goToPage("ResultsWidget", QStringLiteral("RESULTS"));
  if (HasFatalFailure())
    return;
  // The histogram was the view shown last: the page shows it again, rebuilt
  // for the new run, without being asked.
  auto* chart = findWidget<InteractiveChartView>(currentPage());
  ASSERT_NE(chart, nullptr);
  long long counted = 0;
  for (const HistogramBin& bin : chart->bins())
    counted += bin.count;
  EXPECT_EQ(counted, totalsOf(runRecords.last()).hits) << "the histogram is not the terminal's run";
  EXPECT_TRUE(saveScreenshot(window.get(), QStringLiteral("loop-6-results-after-terminal-run.png")));
}

// Chooses another physics list, catches the restart this asks for, and then plays the new start
// within the same process: the window is destroyed, the restart file restored and a new window
// built, whose panels must show the old setup with the new list.
void WholeLoop::restartThroughThePhysicsList()
{
  if (!onPage("ButtonWidget")) {
    click(buttonLabelled(currentPage(), QStringLiteral("X")));
    ASSERT_TRUE(waitFor([this] { return onPage("ButtonWidget"); }, 60000));
  }
  QStringList restartArguments;
  bool quitAsked = false;
  // Stand in for starting a new process and quitting this one: the first keeps the arguments and
  // reports success, the second notes that quitting was asked for. Both refer to local variables,
  // so they are taken out again once the wait is over.
  setRestartActions({[&](const QString&, const QStringList& arguments) {
                       restartArguments = arguments;
                       return true;
                     },
                     [&] { quitAsked = true; }});
  QWidget* control = openPanel(home(), QStringLiteral("Run Control"));
  ASSERT_NE(control, nullptr);
  auto* physics = qobject_cast<QComboBox*>(widgetAfterLabel(control, QStringLiteral("Physics List:")));
  ASSERT_NE(physics, nullptr);
  const QString before = physics->currentText();
  answers.pressInDialog(QStringLiteral("Restart Required"), QStringLiteral("Yes"));
  click(physics);
  QTest::keyClick(physics->view(), Qt::Key_Down);
  // Read from the highlighted row before Enter is pressed, while the list is still open; the
  // restored window is later compared with this name.
  const QString chosen = physics->view()->currentIndex().data().toString();
  QTest::keyClick(physics->view(), Qt::Key_Return);
  ASSERT_TRUE(waitFor([&] { return quitAsked; }, 60000)) << answers.log().join("\n").toStdString();
  setRestartActions({});
  ASSERT_NE(chosen, before);
  ASSERT_EQ(restartArguments.size(), 2);

  // The program starts again with the restart file, as its start-up does.
  window.reset();
  // Gives events still queued when the old window went a chance to be handled before the
  // configuration is restored.
  QApplication::processEvents();
  // The program's name stands first, as on a real command line, followed by the two arguments
  // caught above.
  const QStringList arguments = QStringList{QStringLiteral("sorvik")} + restartArguments;
  EXPECT_EQ(restoreFromArguments(arguments), RestoreOutcome::Restored);
  applyStartupSettings(readStartupSettings());
  // Comes after the restore and the start-up settings, because the panels of the new window are
  // expected to show the restored values.
  window.reset(buildMainWindow());
  QTest::qWait(500);

  QWidget* setup = home();
  ASSERT_NE(setup, nullptr);
  QWidget* emitter = openPanel(setup, QStringLiteral("Emitter"));
  QWidget* detector = openPanel(setup, QStringLiteral("Detector"));
  QWidget* dose = openPanel(setup, QStringLiteral("Dose"));
  control = openPanel(setup, QStringLiteral("Run Control"));
  ASSERT_TRUE(emitter && detector && dose && control);
  // A missing selector gives "(none)", so the comparison fails with a readable text instead of
  // using a null pointer.
  const auto comboText = [](QWidget* panel, const QString& label) {
    auto* combo = qobject_cast<QComboBox*>(widgetAfterLabel(panel, label));
    return combo ? combo->currentText() : QStringLiteral("(none)");
  };
  // Fields are compared as text, so a value that comes back in another form, such as 50.80 for
  // 50.8, counts as a difference.
  EXPECT_EQ(fieldAfterLabel(emitter, QStringLiteral("Energy:"))->text(), loopEnergy);
  EXPECT_EQ(comboText(emitter, QStringLiteral("Unit:")), QStringLiteral("keV"));
  EXPECT_EQ(comboText(emitter, QStringLiteral("Particle Type:")), QStringLiteral("Gamma Ray"));
  EXPECT_EQ(axisField(widgetAfterLabel(emitter, QStringLiteral("Position (mm):")), 2)->text(), QStringLiteral("-100"));
  EXPECT_EQ(comboText(detector, QStringLiteral("Shape:")), QStringLiteral("Tube"));
  EXPECT_EQ(comboText(detector, QStringLiteral("Material:")), QStringLiteral("NaI (Tl)"));
  QWidget* shape = findWidget<QWidget>(detector, [](QWidget* w) { return w->inherits("ZTRShapeControl"); });
  ASSERT_NE(shape, nullptr);
  EXPECT_EQ(axisField(shape, 0)->text(), QStringLiteral("50.8"));
  EXPECT_EQ(axisField(shape, 2)->text(), QStringLiteral("50.8"));
  QWidget* grid = widgetAfterLabel(dose, QStringLiteral("Grid Size (voxels):"));
  ASSERT_NE(grid, nullptr);
  for (int axis = 0; axis < 3; ++axis)
    EXPECT_EQ(axisField(grid, axis)->text(), QStringLiteral("20"));
  EXPECT_EQ(fieldAfterLabel(control, QStringLiteral("Number of Events:"))->text(), QString::number(loopEvents));
  EXPECT_EQ(comboText(control, QStringLiteral("Physics List:")), chosen);
  EXPECT_TRUE(saveScreenshot(window.get(), QStringLiteral("loop-7-restarted.png")));
}

} // namespace

// One long test, because each step works on what the step before it left in the window. A fatal
// assertion in a step returns from that step alone, so the test checks after each one and stops
// rather than go on with a missing page or run.
TEST_F(WholeLoop, SetUpRunExploreInspectReadExportAndRestart)
{
  setUpOnTheHomePage();
  if (HasFatalFailure())
    return;
  runAndWatchTheLoop();
  if (HasFatalFailure())
    return;
  pickAHitOnTheSimulationPage();
  if (HasFatalFailure())
    return;
  filterAndExportTheHitsList();
  if (HasFatalFailure())
    return;
  readTheResults();
  if (HasFatalFailure())
    return;
  runFromTheTerminal();
  if (HasFatalFailure())
    return;
  restartThroughThePhysicsList();
}

// The window stays painted and answers while a run goes on: no wait between
// two processed events reaches 100 ms, from the press of RUN to the notice
// of its end, through the first build of the physics tables and the loading
// of the hits.
TEST_F(WholeLoop, TheWindowAnswersWithinATenthOfASecondThroughoutARun)
{
#if defined(__SANITIZE_ADDRESS__)
  // The sanitizers slow every step several times over, so the pauses they
  // give say nothing about the program's own.
  GTEST_SKIP() << "timings are not measured under the sanitizers";
#endif
  setUpOnTheHomePage();
  if (HasFatalFailure())
    return;
  runAndWatchTheLoop();
  if (HasFatalFailure())
    return;
  // The value starts at -1, so this fails if no gap was ever recorded, which the upper limit alone
  // would let pass.
  EXPECT_GE(longestGapDuringRun, 0);
  EXPECT_LT(longestGapDuringRun, 100) << longGapsDuringRun.toStdString();
}
