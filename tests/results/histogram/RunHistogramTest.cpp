#include "ActionInitialization.h"
#include "AuxilliaryButton.h"
#include "ChartToolbar.h"
#include "DetectorConstruction.h"
#include "HistogramTestSupport.h"
#include "HistogramViewerWidget.h"
#include "InteractiveChartView.h"
#include "PhysicsListFactory.h"
#include "PopupBox.h"
#include "ResultsWidget.h"
#include "RunView.h"
#include "RunWorker.h"
#include "Screenshots.h"
#include "SettingsFile.h"

#include "G4RunManager.hh"

#include <QCoreApplication>
#include <QLabel>
#include <QTest>

#include <cmath>
#include <memory>

// 661.66 keV photons (caesium-137) along the axis of a 3" x 3" sodium iodide
// crystal, run through the program's kernel set-up and run worker, then read
// on the results page.
namespace {

class QuietRunView : public RunView
{
public:
  void openViewer() override {}
  void loadRunResults(QVector<EventData>&) override {}
  G4VViewer* currentViewer() const override { return nullptr; }
  vtkGenericOpenGLRenderWindow* genericRenderWindow() const override { return nullptr; }
};

// The kernel of this test program, built once as the program builds its own.
G4RunManager& kernel()
{
  static G4RunManager* manager = [] {
    static QuietRunView view;
    auto* m = new G4RunManager;
    m->SetUserInitialization(new DetectorConstruction);
    m->SetUserInitialization(createPhysicsList(PhysicsList::QGSP_BERT).release());
    m->SetUserInitialization(new ActionInitialization(&view));
    m->Initialize();
    return m;
  }();
  return *manager;
}

class RunHistogramTest : public HistogramTest
{
protected:
  void SetUp() override
  {
    HistogramTest::SetUp();
    savedDefault = defaultResultViewer;
    runConfiguration.particleType = Particle::Gamma;
    runConfiguration.gunEnergy = 661.66;
    runConfiguration.unitScale = UnitScale::keV;
    runConfiguration.detectorMaterialType = Material::SodiumIodide;
    runConfiguration.detectorShape = ZTRShape::Tube;
    runConfiguration.detectorSize = G4ThreeVector(76.2, 76.2, 76.2);
    runConfiguration.emitterPosition = G4ThreeVector(0, 0, -100);
    runConfiguration.beamDirection = G4ThreeVector(0, 0, 1);
    runConfiguration.eventCount = 3000;
  }
  void TearDown() override
  {
    defaultResultViewer = savedDefault;
    HistogramTest::TearDown();
  }

  // As the simulation page runs it: a new detector construction, then the
  // worker's commands through the kernel's interpreter.
  static void run()
  {
    G4RunManager& manager = kernel();
    manager.SetUserInitialization(new DetectorConstruction);
    manager.ReinitializeGeometry(false, true);
    RunWorker worker;
    bool failed = false;
    QObject::connect(&worker, &RunWorker::error, [&failed](const QString& message) {
      failed = true;
      ADD_FAILURE() << message.toStdString();
    });
    worker.start();
    for (int i = 0; i < 50 && runInProgress; ++i)
      QCoreApplication::processEvents();
    ASSERT_FALSE(runInProgress);
    ASSERT_FALSE(failed);
  }

  int savedDefault = 0;
};

TEST_F(RunHistogramTest, CaesiumDepositsInSodiumIodide)
{
  run();
  ASSERT_EQ(runRecords.size(), 1);
  const RunRecord& record = runRecords[0];
  ASSERT_EQ(record.events.size(), 3000);

  int hits = 0;
  int deposited = 0;
  double depositSum = 0.0;
  double largest = 0.0;
  for (const EventData& event : record.events) {
    for (const EventHit& hit : event.hits) {
      ++hits;
      if (hit.energyDeposited > 0.0) {
        ++deposited;
        depositSum += hit.energyDeposited;
        largest = std::max(largest, hit.energyDeposited);
      }
    }
  }
  ASSERT_GT(deposited, 3000);
  EXPECT_EQ(record.maxEdep, largest);
  EXPECT_LE(largest, 0.66166 + 1e-9);

  // The page as the main widget holds it, refreshed at the end of the run.
  defaultResultViewer = 1;
  ResultsWidget page;
  page.resize(1400, 900);
  page.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
  page.refreshCurrentView();
  HistogramViewerWidget* viewer = page.histogramViewer();
  InteractiveChartView* chart = viewer->chart();
  ASSERT_EQ(chart->bins().size(), 100);

  int binned = 0;
  double binnedSum = 0.0;
  for (const HistogramBin& bin : chart->bins()) {
    binned += bin.count;
    binnedSum += bin.energySum;
    EXPECT_NEAR(bin.highEdge - bin.lowEdge, largest / 100, 1e-12);
  }
  EXPECT_EQ(binned, deposited);
  EXPECT_NEAR(binnedSum, depositSum, 1e-9 * depositSum);
  EXPECT_EQ(chart->bins().first().lowEdge, 0.0);
  EXPECT_EQ(chart->bins().last().highEdge, largest);
  EXPECT_EQ(chart->totalHits, hits);
  EXPECT_EQ(chart->title(), QStringLiteral("Gamma Ray Deposition in NaI (Tl) (76.2×76.2×76.2 mm, 661.7 keV)"));
  EXPECT_EQ(chart->energyUnit, UnitScale::keV);
  saveScreenshot(&page, QStringLiteral("results_histogram_caesium_run.png"));

  // Zoomed in three levels and moved to the top end, where the deposits of
  // whole photoelectrons lie.
  ChartToolbar* toolbar = viewer->toolbar();
  for (int i = 0; i < 3; ++i)
    QTest::mouseClick(toolbar->zoomInButton(), Qt::LeftButton);
  QTest::mouseClick(toolbar->maximumButton(), Qt::LeftButton);
  EXPECT_EQ(chart->lastVisibleBin(), 99);
  EXPECT_EQ(chart->firstVisibleBin(), 99 - 58);
  saveScreenshot(&page, QStringLiteral("results_histogram_caesium_zoomed.png"));

  // The popup of the last bar: its range ends at the largest deposit, in keV.
  const QRectF plot = chart->plotRect();
  const QPoint lastBar(static_cast<int>(plot.right() - plot.width() / 59 / 2), static_cast<int>(plot.bottom() - 3));
  ASSERT_EQ(chart->binAtPoint(lastBar), 99);
  QTest::mouseClick(chart, Qt::LeftButton, Qt::NoModifier, lastBar);
  ASSERT_NE(chart->popup(), nullptr);
  ASSERT_TRUE(chart->popup()->isVisible());
  const QString upper = QString::number(largest * 1000.0, 'g', 4);
  EXPECT_TRUE(chart->popup()->titleLabel()->text().endsWith(QStringLiteral("— <") + upper + QStringLiteral(" keV")))
    << chart->popup()->titleLabel()->text().toStdString();
  EXPECT_TRUE(chart->popup()->detailLabel()->text().contains(QStringLiteral(" / %1 hits").arg(hits)));
  saveScreenshot(&page, QStringLiteral("results_histogram_caesium_popup.png"));
}

} // namespace
