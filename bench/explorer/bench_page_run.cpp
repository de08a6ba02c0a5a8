// The same run of 10 000 events of 6 MeV photons into a water detector with a
// dose grid, once from the simulation page (progress, viewer, hit cloud,
// tracks, scene summary) and once on the same kernel without the page, driven
// by the same run worker. A process holds one kernel, so each case runs in its own process:
//   bench_page_run --benchmark_filter=BareKernel
//   bench_page_run --benchmark_filter=Page
// The page may take at most 1.25 times as long. Needs a display (xvfb-run).
// A run from the page counts until its last frame is on the screen: the view
// draws it at the run's end, and the window shows it at the next turn of the
// event loop.
#include "DoseMap.h"
#include "KernelSetup.h"
#include "RunConfiguration.h"
#include "RunRecord.h"
#include "RunWorker.h"
#include "SimulationVTKWidget.h"
#include "SimulationWidget.h"
#include "TavoMessageBox.h"


#include <QApplication>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

namespace {

constexpr int eventCount = 10000;

void configureRun()
{
  runConfiguration.particleType = Particle::Gamma;
  runConfiguration.gunEnergy = 6.0;
  runConfiguration.unitScale = UnitScale::MeV;
  runConfiguration.beamShapeType = Beam::Point;
  runConfiguration.emitterPosition = G4ThreeVector(0, 0, -50);
  runConfiguration.beamDirection = G4ThreeVector(0, 0, 1);
  runConfiguration.detectorShape = ZTRShape::Box;
  runConfiguration.detectorMaterialType = Material::Water;
  runConfiguration.detectorSize = G4ThreeVector(20, 20, 40);
  runConfiguration.useSensitiveDetector = true;
  runConfiguration.gridSize = G4ThreeVector(4, 4, 8);
  runConfiguration.voxelSize = G4ThreeVector(5, 5, 5);
  runConfiguration.eventCount = eventCount;
  runConfiguration.productionCuts = 0.0;
}

void waitUntil(const bool& done)
{
  while (!done)
    QApplication::processEvents(QEventLoop::AllEvents, 20);
}

// The kernel as the view builds it, without the view.
void buildBareKernel()
{
  buildSimulationKernel(nullptr);
}

void runOnBareKernel()
{
  runRecords.clear();
  doseMap.clear();
  RunWorker worker;
  bool done = false;
  QObject::connect(&worker, &RunWorker::finished, [&done] { done = true; });
  worker.start();
  waitUntil(done);
}

// Both cases start timing after one run: the first run of a process builds
// the physics tables (and, on the page, compiles the renderer's shaders).
void BM_RunOnBareKernel(benchmark::State& state)
{
  configureRun();
  static const bool warm = [] {
    buildBareKernel();
    runOnBareKernel();
    return true;
  }();
  (void)warm;
  for (auto _ : state)
    runOnBareKernel();
  state.counters["events"] = eventCount;
}
BENCHMARK(BM_RunOnBareKernel)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_RunFromPage(benchmark::State& state)
{
  configureRun();
  TavoMessageBox::setExecHandler([](TavoMessageBox&) {});
  const auto runFromPage = [](SimulationWidget* page) {
    bool done = false;
    bool shown = false;
    const QMetaObject::Connection finished =
      QObject::connect(page, &SimulationWidget::runFinished, [&done] { done = true; });
    const QMetaObject::Connection swapped = QObject::connect(
      page->simulationView, &QOpenGLWidget::frameSwapped, [&done, &shown] { shown = shown || done; });
    page->startRun();
    waitUntil(done);
    // Bounded, so that a run that leaves no frame to show cannot hang the
    // benchmark; it then simply counts the wait.
    QElapsedTimer waited;
    waited.start();
    while (!shown && waited.elapsed() < 2000)
      QApplication::processEvents(QEventLoop::AllEvents, 20);
    QObject::disconnect(finished);
    QObject::disconnect(swapped);
  };
  static SimulationWidget* page = [&runFromPage] {
    auto* made = new SimulationWidget(nullptr, nullptr);
    made->resize(1400, 900);
    made->show();
    QApplication::processEvents();
    runFromPage(made);
    return made;
  }();
  for (auto _ : state)
    runFromPage(page);
  state.counters["events"] = eventCount;
}
BENCHMARK(BM_RunFromPage)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace
