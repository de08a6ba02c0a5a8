// A verbose run's output flood through the kernel session into a shown
// terminal panel: 200 000 lines written to the kernel's output stream, the
// event loop let through every 100 lines as a run does between hits.
// Reports the time until every line has reached the panel and the longest
// stretch in which the event loop could not run.
#include "Geant4QtSession.h"
#include "TerminalInput.h"
#include "TerminalWidget.h"

#include "G4ios.hh"

#include <QApplication>
#include <QElapsedTimer>
#include <QTextBlock>

#include <benchmark/benchmark.h>

#include <algorithm>

namespace
{
Geant4QtSession* session()
{
  static char name[] = "SorvApp";
  static char* argv[] = {name, nullptr};
  static Geant4QtSession* instance = new Geant4QtSession(1, argv);
  return instance;
}

void BM_TerminalOutputFlood(benchmark::State& state)
{
  const int lines = static_cast<int>(state.range(0));
  const int linesPerTurn = 100;
  double longestStretchMs = 0;
  double longestTurnMs = 0;
  int blocks = 0;
  for (auto _ : state) {
    TerminalWidget panel;
    panel.terminalInput->setSession(session());
    panel.resize(1200, 500);
    panel.show();
    QApplication::processEvents();

    QElapsedTimer total;
    QElapsedTimer stretch;
    total.start();
    stretch.start();
    for (int i = 0; i < lines; ++i) {
      G4cout << "Step# " << i % 500 << "  X(mm) " << 0.125 * i << "  Y(mm) -3.25  Z(mm) " << i * 0.01
             << "  KinE(MeV) 4.87  dE(MeV) 0.0012  StepLeng 0.54  Volume Detector  Process eIoni /run/beamOn"
             << G4endl;
      if ((i + 1) % linesPerTurn == 0) {
        longestStretchMs = std::max(longestStretchMs, stretch.nsecsElapsed() / 1e6);
        QElapsedTimer turn;
        turn.start();
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        longestTurnMs = std::max(longestTurnMs, turn.nsecsElapsed() / 1e6);
        stretch.restart();
      }
    }
    // The rest reaches the panel in batches while the event loop runs.
    while (panel.terminalInput->hasPendingOutput()) {
      QElapsedTimer turn;
      turn.start();
      QApplication::processEvents();
      longestTurnMs = std::max(longestTurnMs, turn.nsecsElapsed() / 1e6);
    }
    state.SetIterationTime(total.nsecsElapsed() / 1e9);
    blocks = panel.terminalInput->document()->blockCount();
    const QString last = panel.terminalInput->document()->lastBlock().previous().previous().text();
    if (!last.startsWith(QStringLiteral("Step# %1 ").arg((lines - 1) % 500)))
      state.SkipWithError("the last line did not reach the panel");
  }
  state.counters["longest_stretch_ms"] = longestStretchMs;
  state.counters["longest_event_turn_ms"] = longestTurnMs;
  state.counters["transcript_lines"] = blocks;
}
} // namespace

BENCHMARK(BM_TerminalOutputFlood)->Arg(200000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
