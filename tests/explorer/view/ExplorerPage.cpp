#include "ExplorerPage.h"

#include "RunConfiguration.h"
#include "RunRecord.h"
#include "SimulationVTKWidget.h"
#include "SimulationWidget.h"
#include "TavoMessageBox.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>

SimulationWidget& explorerPage()
{
  static SimulationWidget* page = [] {
    runConfiguration.productionCuts = 0.0;  // the kernel's own default then applies
    auto* made = new SimulationWidget(nullptr, nullptr);
    made->resize(1400, 900);
    made->show();
    if (!QTest::qWaitForWindowExposed(made))
      qWarning("The explorer page was never exposed.");
    return made;
  }();
  return *page;
}

SimulationVTKWidget& explorerView()
{
  return *explorerPage().simulationView;
}

void configureWaterPhotons()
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
  runConfiguration.detectorPosition = G4ThreeVector(0, 0, 0);
  runConfiguration.useSensitiveDetector = true;
  runConfiguration.gridSize = G4ThreeVector(4, 4, 8);
  runConfiguration.voxelSize = G4ThreeVector(5, 5, 5);
  runConfiguration.lockGridOriginToDetectorPosition = true;
}

bool runFromPage(int events)
{
  SimulationWidget& page = explorerPage();
  runConfiguration.eventCount = events;
  page.simulationView->reloadGeometry();
  bool ended = false;
  const QMetaObject::Connection done =
    QObject::connect(&page, &SimulationWidget::runFinished, [&ended] { ended = true; });
  TavoMessageBox::setExecHandler([](TavoMessageBox&) {});
  page.startRun();
  QElapsedTimer clock;
  clock.start();
  while (!ended && clock.elapsed() < 600000)
    QApplication::processEvents(QEventLoop::AllEvents, 50);
  // The end-of-run bookkeeping runs after the announcement.
  while (runInProgress && clock.elapsed() < 600000)
    QApplication::processEvents(QEventLoop::AllEvents, 50);
  QApplication::processEvents();
  TavoMessageBox::setExecHandler({});
  QObject::disconnect(done);
  return ended;
}
