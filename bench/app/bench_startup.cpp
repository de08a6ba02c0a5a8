// Start-up time of the program: from starting the process to the main
// window's first painted frame, for a user with no settings yet. Needs the
// program built beside the benchmarks (build/app/sorvik) and a display (run
// under Xvfb); the program reports its first frame and closes itself when
// SORVIK_FIRST_FRAME_PROBE is set.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace
{
QString programPath()
{
  return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../app/sorvik"));
}

void BM_StartupToFirstFrame(benchmark::State& state)
{
  if (!QFileInfo(programPath()).isExecutable()) {
    state.SkipWithError("build the sorvik target first");
    return;
  }
  for (auto _ : state) {
    QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));
    environment.insert(QStringLiteral("SORVIK_FIRST_FRAME_PROBE"), QStringLiteral("1"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));

    QProcess program;
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::SeparateChannels);
    QElapsedTimer clock;
    clock.start();
    program.start(programPath(), QStringList());
    qint64 firstFrameNs = -1;
    QByteArray output;
    while (firstFrameNs < 0 && clock.elapsed() < 60000) {
      if (!program.waitForReadyRead(100) && program.state() == QProcess::NotRunning) break;
      output += program.readAllStandardOutput();
      if (output.contains("first frame painted")) firstFrameNs = clock.nsecsElapsed();
    }
    const bool finished = program.waitForFinished(30000);
    if (firstFrameNs < 0) {
      state.SkipWithError("the program painted no frame");
      return;
    }
    if (!finished || program.exitStatus() != QProcess::NormalExit || program.exitCode() != 0) {
      state.SkipWithError("the program did not end cleanly after its window was closed");
      return;
    }
    state.SetIterationTime(firstFrameNs / 1e9);
  }
}
} // namespace

BENCHMARK(BM_StartupToFirstFrame)
  ->Iterations(1)
  ->Repetitions(7)
  ->ReportAggregatesOnly(true)
  ->UseManualTime()
  ->Unit(benchmark::kMillisecond);
