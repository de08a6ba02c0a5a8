// The dose viewer after a real kernel run: 100 MeV protons into a water
// phantom scored on a 50 x 50 x 100 grid of 1 mm voxels. Writes a picture of
// each slice plane through the beam with isodose lines, and of the 3-D view,
// for a person to look at; checks that the Bragg peak is where water puts it.
#include "ActionInitialization.h"
#include "ColorLegend.h"
#include "Dose3DView.h"
#include "DetectorConstruction.h"
#include "DoseTestSupport.h"
#include "DoseViewerWidget.h"
#include "PrimaryButton.h"
#include "PrimaryGeneratorAction.h"
#include "RunConfiguration.h"
#include "RunRecord.h"
#include "RunView.h"
#include "Screenshots.h"
#include "ThemeManager.h"
#include "VoxelGrid.h"

#include "G4EmStandardPhysics.hh"
#include "G4ParticleGun.hh"
#include "G4ParticleSets.hh"
#include "G4Proton.hh"
#include "G4RunManager.hh"
#include "G4SystemOfUnits.hh"
#include "G4VModularPhysicsList.hh"

#include <QComboBox>
#include <QSlider>
#include <QTest>
#include <QVTKOpenGLNativeWidget.h>

#include <vtkGenericOpenGLRenderWindow.h>

#include <memory>

namespace {

constexpr int events = 2000;

class RecordingView : public RunView
{
public:
  void openViewer() override {}
  void loadRunResults(QVector<EventData>&) override {}
  G4VViewer* currentViewer() const override { return nullptr; }
  vtkGenericOpenGLRenderWindow* genericRenderWindow() const override { return nullptr; }
};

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

// The program's own detector construction and actions under one run manager.
void runProtonsIntoWater()
{
  runConfiguration.detectorMaterialType = Material::Water;
  runConfiguration.detectorShape = ZTRShape::Box;
  runConfiguration.detectorSize = G4ThreeVector(50, 50, 100);
  runConfiguration.gridSize = G4ThreeVector(50, 50, 100);
  runConfiguration.voxelSize = G4ThreeVector(1, 1, 1);
  runConfiguration.gridOrigin = G4ThreeVector(0, 0, 0);
  runConfiguration.particleType = Particle::Proton;
  runConfiguration.gunEnergy = 100.0;
  runConfiguration.unitScale = UnitScale::MeV;
  runConfiguration.emitterPosition = G4ThreeVector(0, 0, -60);
  runConfiguration.beamDirection = G4ThreeVector(0, 0, 1);
  runConfiguration.beamShapeType = Beam::Box;
  runConfiguration.beamBoxSize = G4ThreeVector(10, 10, 0);

  static RecordingView view;
  static G4RunManager* manager = [] {
    auto* m = new G4RunManager;
    m->SetUserInitialization(new DetectorConstruction);
    m->SetUserInitialization(new ElectromagneticPhysics);
    m->SetUserInitialization(new ActionInitialization(&view));
    m->Initialize();
    return m;
  }();
  manager->SetUserInitialization(new DetectorConstruction);
  manager->ReinitializeGeometry(false, true);
  auto* generator = const_cast<PrimaryGeneratorAction*>(
    static_cast<const PrimaryGeneratorAction*>(manager->GetUserPrimaryGeneratorAction()));
  generator->particleGun()->SetParticleDefinition(G4Proton::Definition());
  generator->particleGun()->SetParticleEnergy(100 * MeV);
  manager->BeamOn(events);
}

} // namespace

TEST_F(DoseTest, ProtonBraggPeakInWater)
{
  runProtonsIntoWater();
  ASSERT_FALSE(doseMap.isEmpty());

  // Depth-dose along the beam: the sum over each z slice.
  std::vector<double> depthDose(100, 0.0);
  for (const auto& [centre, dose] : doseMap.entries()) {
    const int iz = static_cast<int>(std::floor(centre.z() + 50.0));
    if (iz >= 0 && iz < 100)
      depthDose[iz] += dose;
  }
  const int peak = static_cast<int>(std::max_element(depthDose.begin(), depthDose.end()) - depthDose.begin());
  // The CSDA range of 100 MeV protons in water is 77 mm.
  EXPECT_GE(peak, 70);
  EXPECT_LE(peak, 80);
  EXPECT_GT(depthDose[peak], 2.5 * depthDose[5]);
  EXPECT_LT(depthDose[95], 0.05 * depthDose[peak]);

  // The viewer reads its slices from the binned map: the same as the grid
  // helper gives for every slice of every axis.
  const DoseGridGeometry grid = doseGridGeometry();
  const DoseVolume binned = doseMapToGridRange(doseMap, 'Z', 0, grid.nz - 1);
  for (char axis : {'X', 'Y', 'Z'}) {
    const int count = axis == 'X' ? grid.nx : axis == 'Y' ? grid.ny : grid.nz;
    for (int k = -1; k <= count; ++k)
      ASSERT_EQ(DoseViewerWidget::sliceOf(binned, k, axis), doseMapSlice(doseMap, k, axis)) << axis << k;
  }

  auto viewer = std::make_unique<DoseViewerWidget>();
  paintAsOnThePage(*viewer);
  viewer->resize(1280, 900);
  viewer->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(viewer.get()));
  QTest::mouseClick(viewer->button2DIso, Qt::LeftButton);

  struct Plane
  {
    int row;
    int slice;
    const char* file;
  };
  // Axial through the peak; coronal and sagittal through the beam's middle.
  const Plane planes[] = {{0, peak, "dose_run_axial_iso.png"},
                          {1, 25, "dose_run_coronal_iso.png"},
                          {2, 25, "dose_run_sagittal_iso.png"}};
  for (const Plane& plane : planes) {
    viewer->axisCombo->setCurrentIndex(plane.row);
    viewer->sliceSlider->setValue(plane.slice);
    ASSERT_EQ(viewer->sliceIndex, plane.slice);
    EXPECT_GT(viewer->sliceMax, 0.0);
    EXPECT_GE(viewer->isodoseItems.size(), 3) << plane.file;
    QTest::qWait(50);
    EXPECT_TRUE(saveScreenshot(viewer.get(), QString::fromLatin1(plane.file)));
  }
  // Along the beam, the hottest row of the coronal and sagittal slices is
  // the peak's depth (row index = iz).
  for (int row : {1, 2}) {
    viewer->axisCombo->setCurrentIndex(row);
    viewer->sliceSlider->setValue(25);
    int hottest = 0;
    double best = 0.0;
    for (int r = 0; r < static_cast<int>(viewer->slice.size()); ++r) {
      double sum = 0.0;
      for (double v : viewer->slice[r])
        sum += v;
      if (sum > best) {
        best = sum;
        hottest = r;
      }
    }
    EXPECT_NEAR(hottest, peak, 4) << "axis row " << row;
  }

  viewer->axisCombo->setCurrentIndex(1);
  QTest::mouseClick(viewer->button3D, Qt::LeftButton);
  ASSERT_NE(viewer->view3D, nullptr);
  ASSERT_TRUE(waitFor([&] { return viewer->view3D->renderWindow()->GetSize()[0] > 100; }));
  viewer->view3D->setAxis('Y');
  EXPECT_GT(viewer->view3D->voxelCount(), 1000);
  viewer->view3D->renderWindow()->Render();
  QTest::qWait(50);
  EXPECT_TRUE(saveScreenshot(viewer.get(), QStringLiteral("dose_run_3d.png")));
}
