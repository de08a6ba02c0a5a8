/*
 * Follows a run's deposits from bin edges through the 100 filled bins to the finished chart.
 * makeBinEdges and binDeposits are tested on values passed in, while buildDepositionHistogram
 * takes no arguments and reads the global configuration and run list, which must be set before the
 * call. The chart comes back without a parent, so each test holds it in a unique_ptr.
 */
#include "DepositionHistogram.h"
#include "HistogramTestSupport.h"
#include "InteractiveChartView.h"

#include <memory>

namespace {

using DepositionHistogramTest = HistogramTest;

TEST_F(DepositionHistogramTest, BinEdges)
{
  // A bin count of 0 or less still gives one bin with a low and a high edge.
  EXPECT_EQ(makeBinEdges(0, 1.0, 2.0), (QVector<double>{1.0, 2.0}));
  EXPECT_EQ(makeBinEdges(-3, 1.0, 2.0), (QVector<double>{1.0, 2.0}));
  // Four bins need five edges, (2.0 - 0.0) / 4 = 0.5 apart, with both ends included.
  EXPECT_EQ(makeBinEdges(4, 0.0, 2.0), (QVector<double>{0.0, 0.5, 1.0, 1.5, 2.0}));
  // No width: steps of 1.
  EXPECT_EQ(makeBinEdges(3, 5.0, 5.0), (QVector<double>{5.0, 6.0, 7.0, 8.0}));
}

TEST_F(DepositionHistogramTest, HitsLandInTheBinOfTheirDeposit)
{
  // The largest deposit sets the range: 10.0 / 100 gives bins of 0.1, so 2.0 falls in bin 20 and
  // 5.0 in bin 50. Hits of both events go into the same bins.
  const RunRecord record = makeRecord({{2.0, 5.0}, {10.0}});
  const DepositionBinning binning = binDeposits(record);
  ASSERT_EQ(binning.bins.size(), 100);
  EXPECT_EQ(binning.totalHits, 3);
  EXPECT_DOUBLE_EQ(binning.bins[0].highEdge, 0.1);
  EXPECT_EQ(binning.bins[20].count, 1);
  EXPECT_EQ(binning.bins[50].count, 1);
  // The largest deposit is the last edge and lies in the last bin.
  EXPECT_EQ(binning.bins[99].count, 1);
  // Compared exactly, because a last edge rounded to just below 10.0 would leave the largest
  // deposit outside its bin.
  EXPECT_EQ(binning.bins[99].highEdge, 10.0);
  EXPECT_EQ(binning.bins[99].energySum, 10.0);
}

TEST_F(DepositionHistogramTest, EveryDepositLiesWithinItsBinsEdges)
{
  // Deposits on and next to every edge of an awkward range.
  const double largest = 0.66166;
  QVector<double> deposits{largest};
  for (int i = 1; i < 100; ++i) {
    const double edge = largest / 100 * i;
    // The neighbouring doubles on both sides of an edge are where rounding in the bin index would
    // pick the wrong bin. With the largest deposit this makes 1 + 99 * 3 = 298 deposits.
    deposits << edge << std::nextafter(edge, 0.0) << std::nextafter(edge, 1.0);
  }
  const DepositionBinning binning = binDeposits(makeRecord({deposits}));
  int counted = 0;
  for (const HistogramBin& bin : binning.bins)
    counted += bin.count;
  EXPECT_EQ(counted, deposits.size());
  for (double e : deposits) {
    int holding = 0;
    // Bins include their low edge and exclude their high edge, except that the last one also holds
    // the largest deposit. Exactly one match means the bins have neither gaps nor overlaps there.
    for (const HistogramBin& bin : binning.bins)
      holding += e >= bin.lowEdge && (e < bin.highEdge || (e == largest && bin.highEdge == largest)) ? 1 : 0;
    EXPECT_EQ(holding, 1) << e;
  }
}

TEST_F(DepositionHistogramTest, ZeroDepositsCountOnlyInTheTotal)
{
  // The zeros would fit bin 0, whose low edge is 0, but they are kept out of it. The total can
  // therefore exceed the sum of the counts, here 3 against 1.
  const DepositionBinning some = binDeposits(makeRecord({{0.0, 1.0, 0.0}}));
  EXPECT_EQ(some.totalHits, 3);
  int counted = 0;
  for (const HistogramBin& bin : some.bins)
    counted += bin.count;
  EXPECT_EQ(counted, 1);

  // All deposits 0: bins of width 1 from 0, all empty.
  const DepositionBinning none = binDeposits(makeRecord({{0.0, 0.0}}));
  ASSERT_EQ(none.bins.size(), 100);
  EXPECT_EQ(none.bins[99].lowEdge, 99.0);
  EXPECT_EQ(none.bins[99].highEdge, 100.0);
  EXPECT_EQ(none.totalHits, 2);
  for (const HistogramBin& bin : none.bins)
    EXPECT_EQ(bin.count, 0);
}

// The latest run: one started from the terminal follows the page's own.
TEST_F(DepositionHistogramTest, ChartOfTheLatestRunTitledAfterTheSetUp)
{
  // The runs differ in hits (4 and 2) and in largest deposit (4.0 and 2.0), so the values below
  // tell which one was charted.
  runRecords << makeRecord({{1.0, 2.0, 3.0, 4.0}}) << makeRecord({{1.0, 2.0}});
  std::unique_ptr<InteractiveChartView> chart(buildDepositionHistogram());
  EXPECT_EQ(chart->parent(), nullptr);
  EXPECT_EQ(chart->title(), QStringLiteral("Electron Deposition in Lead (20×20×5 mm, 10 MeV)"));
  EXPECT_EQ(chart->exportBaseName, QStringLiteral("electron_deposition_histogram"));
  EXPECT_EQ(chart->totalHits, 2);
  EXPECT_EQ(chart->bins().size(), 100);
  EXPECT_EQ(chart->bins().last().highEdge, 2.0);
  EXPECT_EQ(chart->zoomLevels().size(), 6);
}

TEST_F(DepositionHistogramTest, TitleTexts)
{
  struct Case
  {
    std::function<void()> configure;
    QString title;
    QString baseName;
  };
  const std::vector<Case> cases = {
    {[] {
       runConfiguration.particleType = Particle::Gamma;
       runConfiguration.detectorSize = G4ThreeVector(12.5, 0.25, 100);
       // The energy is shown with four significant digits and is already in the configured unit:
       // 1.23456 becomes "1.235 GeV" without conversion.
       runConfiguration.gunEnergy = 1.23456;
       runConfiguration.unitScale = UnitScale::GeV;
     },
     QStringLiteral("Gamma Ray Deposition in Lead (12.5×0.25×100 mm, 1.235 GeV)"),
     QStringLiteral("gamma ray_deposition_histogram")},
    {[] {
       runConfiguration.detectorMaterialType = Material::UserDefined;
       runConfiguration.detectorMaterialName = QStringLiteral("Borated Wax");
     },
     QStringLiteral("Electron Deposition in Borated Wax (20×20×5 mm, 10 MeV)"),
     QStringLiteral("electron_deposition_histogram")},
    // Round shapes read only some of the size fields: a tube takes its
    // diameter from x and ignores y, a sphere reads x alone. The title gives
    // the extents of the detector as built, not the fields left over.
    {[] {
       runConfiguration.detectorShape = ZTRShape::Tube;
       runConfiguration.detectorSize = G4ThreeVector(50.8, 20, 25.4);
     },
     QStringLiteral("Electron Deposition in Lead (50.8×50.8×25.4 mm, 10 MeV)"),
     QStringLiteral("electron_deposition_histogram")},
    {[] {
       runConfiguration.detectorShape = ZTRShape::Sphere;
       runConfiguration.detectorSize = G4ThreeVector(30, 20, 5);
     },
     QStringLiteral("Electron Deposition in Lead (30×30×30 mm, 10 MeV)"),
     QStringLiteral("electron_deposition_histogram")},
  };
  for (const Case& c : cases) {
    // Starts each case from the defaults, so settings of the case before do not leak in. The run
    // list is empty, so the texts come from the configuration alone.
    runConfiguration = RunConfiguration();
    c.configure();
    std::unique_ptr<InteractiveChartView> chart(buildDepositionHistogram());
    EXPECT_EQ(chart->title(), c.title);
    EXPECT_EQ(chart->exportBaseName, c.baseName);
    EXPECT_EQ(chart->energyUnit, runConfiguration.unitScale);
  }
}

TEST_F(DepositionHistogramTest, NoUsableRunGivesAnEmptyChart)
{
  for (bool withRecord : {false, true}) {
    runRecords.clear();
    if (withRecord) {
      runRecords << makeRecord({{1.0}});
      // A record without an ID does not count as a run, even though this one holds a 1 MeV hit.
      runRecords[0].runID.clear();
    }
    std::unique_ptr<InteractiveChartView> chart(buildDepositionHistogram());
    EXPECT_TRUE(chart->bins().isEmpty());
    EXPECT_EQ(chart->totalHits, 0);
    EXPECT_EQ(chart->title(), QStringLiteral("Electron Deposition in Lead (20×20×5 mm, 10 MeV)"));
  }
}

} // namespace
