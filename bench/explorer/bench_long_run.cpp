// A long run from the simulation page: 200 000 events of 6 MeV photons into
// a water detector. Reports the longest wait between two updates of the run's
// progress (target: under 250 ms) and the time from the last update to the
// run's end (its results loaded and drawn), and, for a run stopped a second
// into it,
// the time from the press of Stop to the end of the run's last event and to
// the end of the run with its results shown (target: the events end within
// 100 ms of the press, after the event in hand). Needs a display (xvfb-run).
#include "DoseMap.h"
#include "PrimaryButton.h"
#include "RunConfiguration.h"
#include "RunProgressPanel.h"
#include "RunRecord.h"
#include "SimulationVTKWidget.h"
#include "SimulationWidget.h"
#include "TavoMessageBox.h"

#include <QApplication>
#include <QLabel>
#include <QDateTime>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

constexpr int eventCount = 200000;

void configureRun()
{
  runConfiguration.particleType = Particle::Gamma;
  runConfiguration.gunEnergy = 6.0;
  runConfiguration.unitScale = UnitScale::MeV;
  runConfiguration.beamShapeType = Beam::Point;
  runConfiguration.emitterPosition = G4ThreeVector(0, 0, -100);
  runConfiguration.beamDirection = G4ThreeVector(0, 0, 1);
  runConfiguration.detectorShape = ZTRShape::Box;
  runConfiguration.detectorMaterialType = Material::Water;
  runConfiguration.detectorSize = G4ThreeVector(100, 100, 100);
  runConfiguration.useSensitiveDetector = true;
  runConfiguration.gridSize = G4ThreeVector(1, 1, 1);
  runConfiguration.eventCount = eventCount;
}

SimulationWidget* page()
{
  static SimulationWidget* made = [] {
    TavoMessageBox::setExecHandler([](TavoMessageBox&) {});
    auto* widget = new SimulationWidget(nullptr, nullptr);
    widget->resize(1400, 900);
    widget->show();
    QApplication::processEvents();
    return widget;
  }();
  return made;
}

struct RunTimes
{
  qint64 longestGapMs = 0;
  int updates = 0;
  // From the last update to the run's end: its results loaded and drawn.
  qint64 lastUpdateToRunEndMs = 0;
  qint64 stopToEventsEndMs = -1;
  qint64 stopToRunEndMs = -1;
  int eventsDone = 0;
};

// A press of the button as the window system delivers it: posted, so that it
// reaches the button through the run's turns of the event loop.
void pressLater(QWidget* button)
{
  const QPointF centre = QRectF(button->rect()).center();
  QCoreApplication::postEvent(button, new QMouseEvent(QEvent::MouseButtonPress, centre, Qt::LeftButton,
                                                      Qt::LeftButton, Qt::NoModifier));
  QCoreApplication::postEvent(button,
                              new QMouseEvent(QEvent::MouseButtonRelease, centre, Qt::LeftButton, Qt::NoButton,
                                              Qt::NoModifier));
}

// The run's end as its record stamps it, before its results are loaded.
QDateTime eventsEnd()
{
  const QString stamp = QString::fromStdString(runRecords.last().endTime).left(23);
  return QDateTime::fromString(stamp, QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
}

RunTimes runFromPage(qint64 stopAfterMs)
{
  SimulationWidget* simulation = page();
  RunProgressPanel* panel = simulation->runProgressPanel;
  RunTimes times;
  bool done = false;
  QElapsedTimer sinceUpdate;
  QElapsedTimer sinceStop;
  QDateTime stopPressed;
  const auto shown = QObject::connect(panel, &RunProgressPanel::progressShown, [&] {
    if (sinceUpdate.isValid())
      times.longestGapMs = std::max(times.longestGapMs, sinceUpdate.elapsed());
    sinceUpdate.start();
    ++times.updates;
  });
  const auto finished = QObject::connect(simulation, &SimulationWidget::runFinished, [&] {
    done = true;
    times.lastUpdateToRunEndMs = sinceUpdate.elapsed();
    if (sinceStop.isValid())
      times.stopToRunEndMs = sinceStop.elapsed();
  });
  const auto clicked = QObject::connect(panel->stopButton, &QPushButton::clicked, [&] {
    sinceStop.start();
    stopPressed = QDateTime::currentDateTime();
  });
  QTimer stopper;
  stopper.setSingleShot(true);
  if (stopAfterMs > 0) {
    QObject::connect(simulation->simulationView, &SimulationVTKWidget::runStarted, &stopper,
                     [&stopper, stopAfterMs] { stopper.start(static_cast<int>(stopAfterMs)); });
    QObject::connect(&stopper, &QTimer::timeout, [panel] { pressLater(panel->stopButton); });
  }
  simulation->startRun();
  while (!done)
    QApplication::processEvents(QEventLoop::AllEvents, 20);
  QObject::disconnect(shown);
  QObject::disconnect(finished);
  QObject::disconnect(clicked);
  if (stopPressed.isValid())
    times.stopToEventsEndMs = stopPressed.msecsTo(eventsEnd());
  if (!runRecords.isEmpty())
    times.eventsDone = runRecords.last().eventsDone;
  return times;
}

void warmUp()
{
  static const bool warm = [] {
    configureRun();
    runConfiguration.eventCount = 100;
    runFromPage(0);
    configureRun();
    return true;
  }();
  (void)warm;
}

void BM_LongRunProgress(benchmark::State& state)
{
  warmUp();
  RunTimes times;
  for (auto _ : state)
    times = runFromPage(0);
  state.counters["events"] = times.eventsDone;
  state.counters["progress_updates"] = times.updates;
  state.counters["longest_gap_ms"] = static_cast<double>(times.longestGapMs);
  state.counters["last_update_to_run_end_ms"] = static_cast<double>(times.lastUpdateToRunEndMs);
}
BENCHMARK(BM_LongRunProgress)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

void BM_LongRunStop(benchmark::State& state)
{
  warmUp();

  RunTimes times;
  for (auto _ : state)
    times = runFromPage(1000);
  state.counters["events"] = times.eventsDone;
  state.counters["longest_gap_ms"] = static_cast<double>(times.longestGapMs);
  state.counters["stop_to_events_end_ms"] = static_cast<double>(times.stopToEventsEndMs);
  state.counters["stop_to_run_end_ms"] = static_cast<double>(times.stopToRunEndMs);
}
BENCHMARK(BM_LongRunStop)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

} // namespace
