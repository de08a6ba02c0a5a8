// The dose viewer after a real kernel run: 100 MeV protons into a water
// phantom scored on a 50 x 50 x 100 grid of 1 mm voxels. Writes a picture of
// each slice plane through the beam with isodose lines, and of the 3-D view,
// for a person to look at; checks that the Bragg peak is where water puts it.
#include "ColorLegend.h"
#include "Dose3DView.h"
#include "DoseTestSupport.h"
#include "DoseViewerWidget.h"
#include "PrimaryButton.h"
#include "RunConfiguration.h"
#include "RunRecord.h"
#include "Screenshots.h"
#include "ThemeManager.h"
#include "VoxelGrid.h"

#include <QComboBox>
#include <QSlider>
#include <QTest>
#include <QVTKOpenGLNativeWidget.h>

#include <vtkGenericOpenGLRenderWindow.h>

#include <memory>

namespace {

constexpr int events = 2000;

} // namespace

TEST_F(DoseTest, ProtonBraggPeakInWater)
{
  WaterRun run;
  run.events = events;
  runProtonsIntoWater(run);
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
