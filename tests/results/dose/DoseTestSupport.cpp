/*
 * Shared support for the dose tests: it resets the process-wide configuration, run records and
 * dose map around each test, fills the map with chosen doses, and drives widgets or the Geant4
 * kernel. The helpers pass data on through those globals instead of arguments, so configureGrid
 * has to come before fillDoseMap, which reads the grid back. The water run writes its settings to
 * the same configuration before it touches the kernel.
 */
#include "DoseTestSupport.h"

#include "ActionInitialization.h"
#include "DetectorConstruction.h"
#include "PrimaryGeneratorAction.h"
#include "RunConfiguration.h"
#include "RunRecord.h"
#include "RunView.h"
#include "TavoMessageBox.h"
#include "ThemeManager.h"
#include "VoxelGrid.h"

#include "G4EmStandardPhysics.hh"
#include "G4ParticleGun.hh"
#include "G4ParticleSets.hh"
#include "G4Proton.hh"
#include "G4RunManager.hh"
#include "G4SystemOfUnits.hh"
#include "G4VModularPhysicsList.hh"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QThread>
#include <QWidget>

namespace {

// Lets the run actions work without a user interface: results handed to it are dropped, and there
// is no viewer or render window to draw in.
class RecordingView : public RunView
{
public:
  void openViewer() override {}
  void loadRunResults(QVector<EventData>&) override {}
  G4VViewer* currentViewer() const override { return nullptr; }
  vtkGenericOpenGLRenderWindow* genericRenderWindow() const override { return nullptr; }
};

// Defines all particles but registers electromagnetic processes only, so protons lose energy and
// scatter without nuclear reactions.
class ElectromagneticPhysics : public G4VModularPhysicsList
{
public:
  ElectromagneticPhysics()
  {
    SetVerboseLevel(0);
    RegisterPhysics(new G4EmStandardPhysics(0));
  }
  void ConstructParticle() override { G4ConstructAllParticles(); }
};

} // namespace

void DoseTest::SetUp()
{
  runConfiguration = RunConfiguration();
  runRecords.clear();
  doseMap.clear();
}

void DoseTest::TearDown()
{
  // A handler may refer to an object local to the test body, so it must not stay installed for the
  // next test.
  TavoMessageBox::setExecHandler({});
  runConfiguration = RunConfiguration();
  runRecords.clear();
  doseMap.clear();
}

void configureGrid(int nx, int ny, int nz, const G4ThreeVector& voxelSize, const G4ThreeVector& origin)
{
  runConfiguration.gridSize = G4ThreeVector(nx, ny, nz);
  runConfiguration.voxelSize = voxelSize;
  runConfiguration.gridOrigin = origin;
}

void fillDoseMap(const std::function<double(int, int, int)>& dose)
{
  const DoseGridGeometry grid = doseGridGeometry();
  for (int iz = 0; iz < grid.nz; ++iz) {
    for (int iy = 0; iy < grid.ny; ++iy) {
      for (int ix = 0; ix < grid.nx; ++ix)
        doseMap.add(voxelCentre(ix, iy, iz), dose(ix, iy, iz));
    }
  }
}

QPointF centroidOfPixels(const QImage& image, const std::function<bool(int, int, const QColor&)>& match, int* count)
{
  QPointF sum;
  int found = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (match(x, y, image.pixelColor(x, y))) {
        sum += QPointF(x, y);
        ++found;
      }
    }
  }
  *count = found;
  // With no match the result is the null point, which a match at pixel (0, 0) also gives; only the
  // count tells them apart.
  return found > 0 ? sum / found : QPointF();
}

bool waitFor(const std::function<bool()>& condition, int milliseconds)
{
  QElapsedTimer timer;
  timer.start();
  // The condition is tested before the clock, so one that already holds succeeds even with a limit
  // of zero.
  while (!condition()) {
    if (timer.elapsed() > milliseconds)
      return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // The short sleep keeps the loop from taking a whole core while it waits.
    QThread::msleep(5);
  }
  return true;
}

void paintAsOnThePage(QWidget& widget)
{
  QPalette palette = widget.palette();
  palette.setColor(QPalette::Window, ThemeManager::instance()->primary());
  palette.setColor(QPalette::WindowText, ThemeManager::instance()->secondary());
  widget.setPalette(palette);
  widget.setAutoFillBackground(true);
}

void runProtonsIntoWater(const WaterRun& run)
{
  runConfiguration.detectorMaterialType = Material::Water;
  runConfiguration.detectorShape = ZTRShape::Box;
  runConfiguration.detectorSize = run.detectorSize;
  runConfiguration.gridSize = run.gridSize;
  runConfiguration.voxelSize = run.voxelSize;
  runConfiguration.gridOrigin = G4ThreeVector(0, 0, 0);
  runConfiguration.particleType = Particle::Proton;
  runConfiguration.gunEnergy = run.energy;
  runConfiguration.unitScale = UnitScale::MeV;
  // Puts the emitter 10 mm before the entry face: a depth of 100 gives z = -50 - 10 = -60.
  runConfiguration.emitterPosition = G4ThreeVector(0, 0, -run.detectorSize.z() / 2.0 - 10.0);
  runConfiguration.beamDirection = G4ThreeVector(0, 0, 1);
  runConfiguration.beamShapeType = Beam::Box;
  runConfiguration.beamBoxSize = run.beamBoxSize;

  // One run manager per process, as in the program; each run builds the
  // detector of the configuration anew.
  static RecordingView view;
  // Runs on the first call only. The physics list is registered before the actions, since the
  // particle gun they create needs the particles defined.
  static G4RunManager* manager = [] {
    auto* m = new G4RunManager;
    m->SetUserInitialization(new DetectorConstruction);
    m->SetUserInitialization(new ElectromagneticPhysics);
    m->SetUserInitialization(new ActionInitialization(&view));
    m->Initialize();
    return m;
  }();
  manager->SetUserInitialization(new DetectorConstruction);
  // Only marks the geometry for rebuilding; Geant4 constructs it when BeamOn starts.
  manager->ReinitializeGeometry(false, true);
  auto* generator = const_cast<PrimaryGeneratorAction*>(
    static_cast<const PrimaryGeneratorAction*>(manager->GetUserPrimaryGeneratorAction()));
  // The gun lives as long as the manager, so each call sets its particle and energy again.
  generator->particleGun()->SetParticleDefinition(G4Proton::Definition());
  generator->particleGun()->SetParticleEnergy(run.energy * MeV);
  manager->BeamOn(run.events);
}
