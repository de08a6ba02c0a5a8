#include "DepositionHistogram.h"

#include "ConfigurationNames.h"
#include "InteractiveChartView.h"
#include "RunConfiguration.h"
#include "RunRecord.h"

#include "G4VSolid.hh"

#include <exception>
#include <memory>

namespace {

constexpr int binCount = 100;

// The detector's full extents along x, y and z as its solid is built: a tube
// takes its diameter from the size's x and ignores y, a sphere reads x alone,
// so the size fields themselves may hold values no part of the detector has.
G4ThreeVector builtDetectorExtents()
{
  std::unique_ptr<G4VSolid> solid;
  try {
    solid.reset(buildDetectorSolid());
  } catch (const std::exception&) {
  }
  if (solid == nullptr)
    return runConfiguration.detectorSize;
  G4ThreeVector low;
  G4ThreeVector high;
  solid->BoundingLimits(low, high);
  return high - low;
}

} // namespace

QVector<double> makeBinEdges(int count, double lo, double hi)
{
  if (count <= 0)
    return {lo, hi};
  const double step = hi - lo == 0.0 ? 1.0 : (hi - lo) / count;
  QVector<double> edges;
  edges.reserve(count + 1);
  for (int i = 0; i <= count; ++i)
    edges.append(lo + i * step);
  return edges;
}

DepositionBinning binDeposits(const RunRecord& record)
{
  DepositionBinning result;
  const double largest = record.maxEdep;
  QVector<double> edges = makeBinEdges(binCount, 0.0, largest);
  // The last edge is the largest deposit itself, not a product that may
  // miss it in the last digit: the hits that set it belong to the last bin.
  if (largest > 0.0)
    edges.last() = largest;
  result.bins.resize(binCount);
  for (int i = 0; i < binCount; ++i) {
    result.bins[i].lowEdge = edges[i];
    result.bins[i].highEdge = edges[i + 1];
  }

  const double low = result.bins[0].lowEdge;
  const double width = result.bins[0].highEdge - low;
  if (!(width > 0.0) || record.events.isEmpty())
    return result;

  HistogramBin* bins = result.bins.data();
  for (const EventData& event : record.events) {
    for (const EventHit& hit : event.hits) {
      const double e = hit.energyDeposited;
      if (!(low < e) || e > largest)
        continue;
      auto index = static_cast<unsigned>((e - low) / width);
      if (index >= static_cast<unsigned>(binCount))
        index = binCount - 1;
      // The division may land one bin off a deposit lying on an edge; the
      // edges decide, so that every bin holds only deposits of its range.
      if (index + 1 < static_cast<unsigned>(binCount) && e >= bins[index].highEdge)
        ++index;
      else if (index > 0 && e < bins[index].lowEdge)
        --index;
      bins[index].count += 1;
      bins[index].energySum += e;
    }
    result.totalHits += event.hits.size();
  }
  return result;
}

InteractiveChartView* buildDepositionHistogram()
{
  // The latest run: its record tells what it was made with, whatever the
  // forms say now and however it was started. Without one, the forms.
  const RunRecord* run = nullptr;
  if (!runRecords.isEmpty() && !runRecords.last().runID.empty())
    run = &runRecords.last();
  const bool described = run != nullptr && run->configuration.has_value();
  const RunConfiguration& config = described ? *run->configuration : runConfiguration;
  const QString unit = QString::fromStdString(unitName(config.unitScale));
  const QString particle =
    described ? run->particleName : QString::fromStdString(particleDisplayName(config.particleType));
  const QString material = config.detectorMaterialType == Material::UserDefined
                             ? config.detectorMaterialName
                             : QString::fromStdString(materialDisplayName(config.detectorMaterialType));
  const QString energy = QString::number(config.gunEnergy, 'g', 4);
  const G4ThreeVector extents = described ? run->detectorExtent : builtDetectorExtents();
  const QString x = QString::number(extents.x(), 'g', 6);
  const QString y = QString::number(extents.y(), 'g', 6);
  const QString z = QString::number(extents.z(), 'g', 6);

  DepositionBinning binning;
  if (run != nullptr)
    binning = binDeposits(*run);

  const QString title = particle + QStringLiteral(" Deposition in ") + material + QStringLiteral(" (") + x +
                        QStringLiteral("×") + y + QStringLiteral("×") + z + QStringLiteral(" mm, ") + energy +
                        QStringLiteral(" ") + unit + QStringLiteral(")");

  auto* chart = new InteractiveChartView(std::move(binning.bins), title, nullptr);
  chart->exportBaseName = particle.toLower() + QStringLiteral("_deposition_histogram");
  chart->totalHits = binning.totalHits;
  chart->energyUnit = config.unitScale;
  chart->setMinimumBarWidth(1.0);
  return chart;
}
