// The deposit histogram with a large run: binning a million deposits, and
// one repaint of the chart after a zoom step.
#include "DepositionHistogram.h"
#include "HistogramViewerWidget.h"
#include "InteractiveChartView.h"
#include "RunRecord.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <memory>
#include <random>

namespace {

// A million deposits in ten thousand events, shaped like a caesium spectrum
// in a scintillator: a continuum up to the Compton edge and a full-energy
// line, with a few hits that deposit nothing.
RunRecord millionDeposits()
{
  RunRecord record;
  record.runID = "0";
  std::mt19937 random(12345);
  std::uniform_real_distribution<double> continuum(0.0, 0.4773);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  for (int e = 0; e < 10000; ++e) {
    EventData event;
    event.eventID = e;
    event.hits.resize(100);
    for (EventHit& hit : event.hits) {
      const double u = unit(random);
      hit.eventID = e;
      hit.energyDeposited = u < 0.02 ? 0.0 : u < 0.3 ? 0.66166 : continuum(random);
      record.maxEdep = std::max(record.maxEdep, hit.energyDeposited);
    }
    record.events.append(std::move(event));
  }
  return record;
}

void BM_BinMillionDeposits(benchmark::State& state)
{
  const RunRecord record = millionDeposits();
  for (auto _ : state) {
    DepositionBinning binning = binDeposits(record);
    benchmark::DoNotOptimize(binning.bins.data());
  }
  state.SetItemsProcessed(state.iterations() * 1000000);
}
BENCHMARK(BM_BinMillionDeposits)->Unit(benchmark::kMillisecond);

// What the results page does after a run: the whole chart built from the
// run store, binning included.
void BM_BuildChartFromMillionDeposits(benchmark::State& state)
{
  runRecords.clear();
  runRecords.append(millionDeposits());
  for (auto _ : state) {
    std::unique_ptr<InteractiveChartView> chart(buildDepositionHistogram());
    benchmark::DoNotOptimize(chart.get());
  }
  runRecords.clear();
}
BENCHMARK(BM_BuildChartFromMillionDeposits)->Unit(benchmark::kMillisecond);

// One zoom step and the repaint it asks for, on the viewer at the size of a
// results page, alternating in and out so that the window always changes.
void BM_RepaintAfterZoom(benchmark::State& state)
{
  runRecords.clear();
  runRecords.append(millionDeposits());
  HistogramViewerWidget viewer;
  viewer.resize(1400, 800);
  viewer.show();
  QApplication::processEvents();
  InteractiveChartView* chart = viewer.chart();
  bool in = true;
  for (auto _ : state) {
    if (in)
      chart->zoomIn();
    else
      chart->zoomOut();
    in = !in;
    chart->repaint();
  }
  runRecords.clear();
}
BENCHMARK(BM_RepaintAfterZoom)->Unit(benchmark::kMillisecond);

} // namespace
