// A run's worth of hits: a million, filtered, exported and listed.
#include "ExportFiles.h"
#include "ExportSelectedDataDialog.h"
#include "FilterBar.h"
#include "FilterSelectionPopup.h"
#include "FilterState.h"
#include "HitTextFormats.h"
#include "HitVtkExport.h"
#include "HitsListCard.h"
#include "HitsListModel.h"

#include <QApplication>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <random>

namespace {

constexpr std::size_t millionHits = 1000000;

const std::vector<EventHit>& hits()
{
  static const std::vector<EventHit> list = [] {
    std::mt19937 random(7);
    std::uniform_real_distribution<double> position(-50.0, 50.0);
    std::exponential_distribution<double> deposit(20.0);
    const int particles[] = {22, 11, -11, 2212, 2112};
    std::vector<EventHit> out;
    out.reserve(millionHits);
    for (std::size_t i = 0; i < millionHits; ++i) {
      EventHit hit;
      hit.eventID = static_cast<int>(i / 1000);
      hit.trackID = static_cast<int>(i % 97) + 1;
      hit.parentID = hit.trackID == 1 ? 0 : 1;
      hit.pdgEncoding = particles[i % 5];
      hit.x = position(random);
      hit.y = position(random);
      hit.z = position(random);
      hit.energyDeposited = deposit(random);
      hit.density = internalDensityPerGramPerCm3;
      hit.color = QColor::fromHsv(static_cast<int>(i % 360), 200, 220);
      hit.doseContribution = hit.energyDeposited * 1.6e-13;
      hit.volumeID = static_cast<int>(i % 1000);
      hit.processType = 2;
      hit.processSubType = 2 + static_cast<int>(i % 3);
      out.push_back(hit);
    }
    return out;
  }();
  return list;
}

const std::vector<std::size_t>& indices()
{
  static const std::vector<std::size_t> list = [] {
    std::vector<std::size_t> out(millionHits);
    for (std::size_t i = 0; i < millionHits; ++i)
      out[i] = i % 1000;
    return out;
  }();
  return list;
}

// Target: below 200 ms for a million hits.
void BM_FilterMillionHits(benchmark::State& state)
{
  hits();  // built once, outside the timing
  indices();
  FilterState filter;
  filter.pdg = {11, -11, 22};
  filter.minEdep = 0.01;
  filter.maxEdep = 0.2;
  for (int event = 0; event < 1000; event += 2)
    filter.eventIDs.insert(event);
  filter.processes = {{2, 2}, {2, 3}};
  std::size_t kept = 0;
  for (auto _ : state) {
    const FilterResult result = applyFilterState(filter, hits(), indices());
    kept = result.hits.size();
    benchmark::DoNotOptimize(result.hits.data());
  }
  state.counters["kept"] = static_cast<double>(kept);
}
BENCHMARK(BM_FilterMillionHits)->Unit(benchmark::kMillisecond);

// The text alone, without the disk.
void BM_CsvTextMillionHits(benchmark::State& state)
{
  hits();
  for (auto _ : state) {
    const QByteArray text = hitsToCsvUtf8(hits());
    benchmark::DoNotOptimize(text.constData());
  }
}
BENCHMARK(BM_CsvTextMillionHits)->Unit(benchmark::kMillisecond);

// Target: below 2 s, text built and written to disk.
void BM_ExportCsvMillionHits(benchmark::State& state)
{
  hits();
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("hits.csv"));
  for (auto _ : state) {
    if (!writeFileAtomically(path, [](QIODevice& device) { return writeHitsCsv(hits(), device); }))
      state.SkipWithError("the CSV file could not be written");
  }
  state.counters["MB"] = static_cast<double>(QFileInfo(path).size()) / 1e6;
}
BENCHMARK(BM_ExportCsvMillionHits)->Unit(benchmark::kMillisecond);

// Target: below 2 s.
void BM_ExportVtkMillionHits(benchmark::State& state)
{
  hits();
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("hits.vtp"));
  for (auto _ : state) {
    if (!writeHitsVtk(hits(), path))
      state.SkipWithError("the VTK file could not be written");
  }
  state.counters["MB"] = static_cast<double>(QFileInfo(path).size()) / 1e6;
}
BENCHMARK(BM_ExportVtkMillionHits)->Unit(benchmark::kMillisecond);

// No target; JSON is the exact and the largest format.
void BM_ExportJsonMillionHits(benchmark::State& state)
{
  hits();
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("hits.json"));
  for (auto _ : state) {
    if (!writeFileAtomically(path, [](QIODevice& device) { return writeHitsJson(hits(), device); }))
      state.SkipWithError("the JSON file could not be written");
  }
  state.counters["MB"] = static_cast<double>(QFileInfo(path).size()) / 1e6;
}
BENCHMARK(BM_ExportJsonMillionHits)->Unit(benchmark::kMillisecond);

// The filter popup lists every distinct value of the list card's hits: here
// 1000 events, 1000 volumes, 97 tracks, 5 particles.
void BM_OpenFilterPopupMillionHits(benchmark::State& state)
{
  HitsListCard card(hits(), {}, QStringLiteral("Event 0"), nullptr, indices(), {}, 0, 0);
  card.show();
  for (auto _ : state) {
    FilterSelectionPopup popup(card.filter(), &card.hits, FilterState(), card.filter());
    popup.show();
    QApplication::processEvents();
    popup.close();
  }
}
BENCHMARK(BM_OpenFilterPopupMillionHits)->Unit(benchmark::kMillisecond)->Iterations(2);

// Building the list card on a million hits handed over by the page and
// painting it once; the window is frozen for as long as this takes. The
// page's copy of the hits is made outside the timing (copying 112 MB of hits
// is the page's cost, measured by BM_CopyMillionHits).
void BM_OpenHitsListMillionHits(benchmark::State& state)
{
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<EventHit> list = hits();
    std::vector<std::size_t> positions = indices();
    state.ResumeTiming();
    auto card = std::make_unique<HitsListCard>(std::move(list), std::vector<TrajectoryRecord>(),
                                               QStringLiteral("Event 0"), nullptr, std::move(positions),
                                               std::vector<std::size_t>(), 0, 0);
    card->resize(420, 700);
    card->show();
    QApplication::processEvents();
    card->repaint();
    benchmark::DoNotOptimize(card->rowModel()->rowCount());
    state.PauseTiming();
    card.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenHitsListMillionHits)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_CopyMillionHits(benchmark::State& state)
{
  hits();
  for (auto _ : state) {
    std::vector<EventHit> list = hits();
    benchmark::DoNotOptimize(list.data());
  }
}
BENCHMARK(BM_CopyMillionHits)->Unit(benchmark::kMillisecond);

// "Export Selected" on a million hits: the dialog copies them and previews
// them through a model, so it opens without a table item per cell.
void BM_OpenExportDialogMillionHits(benchmark::State& state)
{
  hits();
  for (auto _ : state) {
    ExportSelectedDataDialog dialog(hits(), {});
    dialog.show();
    QApplication::processEvents();
    benchmark::DoNotOptimize(dialog.hits().size());
  }
}
BENCHMARK(BM_OpenExportDialogMillionHits)->Unit(benchmark::kMillisecond)->Iterations(3);

// Scrolling to the end of a million rows: the view must not touch them all.
void BM_ScrollHitsListMillionHits(benchmark::State& state)
{
  HitsListCard card(hits(), {}, QStringLiteral("Event 0"), nullptr, indices(), {}, 0, 0);
  card.resize(420, 700);
  card.show();
  QApplication::processEvents();
  bool end = false;
  for (auto _ : state) {
    end = !end;
    QAbstractItemView* view = card.rowView();
    view->scrollTo(card.rowModel()->index(end ? static_cast<int>(millionHits) - 1 : 0));
    card.repaint();
  }
}
BENCHMARK(BM_ScrollHitsListMillionHits)->Unit(benchmark::kMillisecond);

} // namespace
