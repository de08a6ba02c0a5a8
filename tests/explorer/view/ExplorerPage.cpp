#include "ExplorerPage.h"

#include "RunConfiguration.h"
#include "PrimaryButton.h"
#include "RunRecord.h"
#include "RunSetupWidget.h"
#include "SimulationVTKWidget.h"
#include "SimulationWidget.h"
#include "TavoMessageBox.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>

namespace {

RunSetupWidget*& homeRunSetup()
{
  static RunSetupWidget* panel = nullptr;
  return panel;
}

} // namespace

SimulationWidget& explorerPage()
{
  static SimulationWidget* page = [] {
    runConfiguration.productionCuts = 0.0;  // the kernel's own default then applies
    // Built from the configuration of the first run, as the home page is, so
    // that its panels publish the detector and object meshes the view shows.
    configureWaterPhotons();
    ZTRObjectConfiguration shield;
    shield.name = QStringLiteral("Shield");
    shield.materialType = Material::Lead;
    shield.position = G4ThreeVector(30, 0, -20);
    shield.size = G4ThreeVector(10, 30, 5);
    runConfiguration.sceneObjects = {shield};
    homeRunSetup() = new RunSetupWidget(nullptr);
    auto* made = new SimulationWidget(nullptr, homeRunSetup());
    QObject::connect(homeRunSetup(), &RunSetupWidget::runRequested, made, &SimulationWidget::startRun);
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

bool runFromPage(int events, std::function<void(TavoMessageBox&)> boxes, int* ends)
{
  SimulationWidget& page = explorerPage();
  runConfiguration.eventCount = events;
  bool ended = false;
  const QMetaObject::Connection done = QObject::connect(&page, &SimulationWidget::runFinished, [&ended, ends] {
    ended = true;
    if (ends != nullptr)
      ++*ends;
  });
  if (!boxes)
    boxes = [](TavoMessageBox&) {};
  TavoMessageBox::setExecHandler(boxes);
  // The first run starts from the home page's RUN button, which locks the
  // setup; later ones go to the page directly, as a restarted program would.
  RunSetupWidget* home = homeRunSetup();
  if (home != nullptr && !home->isConfigurationLocked()) {
    home->runButton->click();
  } else {
    page.simulationView->reloadGeometry();
    page.startRun();
  }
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
