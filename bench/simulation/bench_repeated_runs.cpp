// One sitting of the program: the same small run a hundred times in one
// process, each as the page starts it (a new detector construction, the
// results cleared, the run worker). The last run must cost what the first
// did, in time and in memory: nothing a run leaves behind may slow or grow
// the next.
#include "ConfigurationTypes.h"
#include "DetectorConstruction.h"
#include "DoseMap.h"
#include "KernelSetup.h"
#include "RunConfiguration.h"
#include "RunRecord.h"
#include "RunView.h"
#include "RunWorker.h"

#include "G4RunManager.hh"
#include "G4UImanager.hh"
#include "G4UIsession.hh"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>

#include <benchmark/benchmark.h>

namespace {

class NoView : public RunView
{
public:
  void openViewer() override {}
  void loadRunResults(QVector<EventData>&) override {}
  G4VViewer* currentViewer() const override { return nullptr; }
  vtkGenericOpenGLRenderWindow* genericRenderWindow() const override { return nullptr; }
};

class Quiet : public G4UIsession
{
public:
  G4int ReceiveG4cout(const G4String&) override { return 0; }
  G4int ReceiveG4cerr(const G4String&) override { return 0; }
};

double residentMegabytes()
{
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly))
    return 0.0;
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (line.startsWith("VmRSS:"))
      return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
  }
  return 0.0;
}

void BM_HundredRunsInOneSitting(benchmark::State& state)
{
  static Quiet quiet;
  G4UImanager::GetUIpointer()->SetCoutDestination(&quiet);
  runConfiguration.particleType = Particle::Gamma;
  runConfiguration.gunEnergy = 1.0;
  runConfiguration.unitScale = UnitScale::MeV;
  runConfiguration.detectorMaterialType = Material::Water;
  runConfiguration.detectorSize = G4ThreeVector(40.0, 40.0, 40.0);
  runConfiguration.gridSize = G4ThreeVector(10, 10, 10);
  runConfiguration.voxelSize = G4ThreeVector(4.0, 4.0, 4.0);
  runConfiguration.eventCount = 1000;
  static NoView view;
  static SimulationKernelObjects kernel = buildSimulationKernel(&view);

  constexpr int runs = 100;
  std::vector<double> seconds;
  std::vector<double> megabytes;
  for (auto _ : state) {
    for (int run = 0; run < runs; ++run) {
      QElapsedTimer timer;
      timer.start();
      kernel.runManager->SetUserInitialization(new DetectorConstruction);
      kernel.runManager->ReinitializeGeometry(false, true);
      runRecords.clear();
      doseMap.clear();
      RunWorker worker;
      QEventLoop loop;
      QString failure;
      QObject::connect(&worker, &RunWorker::error, [&failure](const QString& message) { failure = message; });
      QObject::connect(&worker, &RunWorker::finished, &loop, &QEventLoop::quit);
      worker.start();
      loop.exec();
      if (!failure.isEmpty() || runRecords.isEmpty() || runRecords[0].events.isEmpty()) {
        state.SkipWithError(failure.isEmpty() ? "the run recorded no event" : failure.toStdString().c_str());
        return;
      }
      seconds.push_back(timer.nsecsElapsed() * 1e-9);
      megabytes.push_back(residentMegabytes());
    }
  }
  // The first run builds the tables: compare runs 2 to 11 with the last ten,
  // averaged against the machine's noise.
  const auto mean = [](const std::vector<double>& values, std::size_t from) {
    double sum = 0.0;
    for (std::size_t i = from; i < from + 10; ++i)
      sum += values[i];
    return sum / 10.0;
  };
  const double early = mean(seconds, 1);
  const double late = mean(seconds, runs - 10);
  state.counters["early_run_ms"] = early * 1e3;
  state.counters["late_run_ms"] = late * 1e3;
  state.counters["time_late_over_early"] = late / early;
  state.counters["rss_after_run_2_MB"] = megabytes[1];
  state.counters["rss_after_run_100_MB"] = megabytes.back();
  state.counters["rss_last_over_early"] = megabytes.back() / megabytes[1];
}
BENCHMARK(BM_HundredRunsInOneSitting)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
