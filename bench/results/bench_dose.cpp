// The dose viewer on a 100 x 100 x 100 grid of 1 mm voxels: one slice with
// its isodose lines (target < 50 ms), the 3-D view built from the dose map
// (< 1 s) and the DICOM RT Dose export (< 1 s).
//
// Two dose maps: "beam", what a run of a broad proton beam scores (dose in the
// 20-voxel radius around the beam axis, with a Bragg peak at depth 77, about
// 126 000 voxels), and "dense", dose in every one of the 10^6 voxels, the
// worst case for the slice and the export, which walk the whole map.
#include <benchmark/benchmark.h>

#include "Dose3DView.h"
#include "DoseDicomExport.h"
#include "DoseViewerWidget.h"
#include "PrimaryButton.h"
#include "RunConfiguration.h"
#include "VoxelGrid.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QSlider>
#include <QTemporaryDir>
#include <QElapsedTimer>

#include <vtkGenericOpenGLRenderWindow.h>

#include <cmath>
#include <memory>

namespace {

void configureGrid()
{
  runConfiguration.gridSize = G4ThreeVector(100, 100, 100);
  runConfiguration.voxelSize = G4ThreeVector(1, 1, 1);
  runConfiguration.gridOrigin = G4ThreeVector(0, 0, 0);
}

// Depth-dose of a proton beam: a plateau rising into a peak at depth 77.
double depthDose(int iz)
{
  if (iz > 80)
    return 0.0;
  return 1.0 + 3.0 * std::exp(-(iz - 77) * (iz - 77) / 8.0) + 0.01 * iz;
}

void fillDose(bool dense)
{
  configureGrid();
  doseMap.clear();
  for (int iz = 0; iz < 100; ++iz) {
    for (int iy = 0; iy < 100; ++iy) {
      for (int ix = 0; ix < 100; ++ix) {
        const double r2 = (ix - 49.5) * (ix - 49.5) + (iy - 49.5) * (iy - 49.5);
        double dose = depthDose(iz) * std::exp(-r2 / 200.0);
        if (r2 > 400.0)
          dose = dense ? 1e-6 * (1 + (ix + iy + iz) % 7) : 0.0;
        if (dense && dose <= 0.0)
          dose = 1e-7;
        doseMap.add(voxelCentre(ix, iy, iz), dose);
      }
    }
  }
}

void BM_SliceWithIsodoseLines(benchmark::State& state)
{
  fillDose(state.range(0) != 0);
  DoseViewerWidget viewer;
  viewer.resize(1280, 900);
  viewer.show();
  QApplication::processEvents();
  viewer.button2DIso->click();
  viewer.axisCombo->setCurrentIndex(1);  // coronal: the beam and its peak
  int slice = 40;
  for (auto _ : state) {
    // A new slice each time: what moving the slider costs.
    viewer.sliceSlider->setValue(slice);
    slice = slice == 40 ? 41 : 40;
    benchmark::DoNotOptimize(viewer.isodoseItems.size());
  }
  state.counters["isodoseItems"] = viewer.isodoseItems.size();
  state.counters["mapEntries"] = static_cast<double>(doseMap.size());
}
BENCHMARK(BM_SliceWithIsodoseLines)->ArgName("dense")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_Build3DView(benchmark::State& state)
{
  fillDose(false);
  QWidget host;
  host.resize(1100, 800);
  auto* view = new Dose3DView(&host);
  view->resize(1100, 800);
  host.show();
  QElapsedTimer shown;
  shown.start();
  while (shown.elapsed() < 500)
    QApplication::processEvents();
  // Without a frame: the view is hidden, so the render window has nothing
  // to draw into and only the scene is built.
  if (state.range(0) == 0)
    host.hide();
  for (auto _ : state) {
    // Renders the new scene once before it returns when shown.
    view->setDoseMap(doseMap);
  }
  state.counters["voxels"] = view->voxelCount();
}
BENCHMARK(BM_Build3DView)->ArgName("frame")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_DicomExport(benchmark::State& state)
{
  fillDose(true);
  QTemporaryDir directory;
  const std::string path = QDir(directory.path()).filePath(QStringLiteral("dose.dcm")).toStdString();
  for (auto _ : state) {
    if (!exportDoseToDicom(doseMap, path))
      state.SkipWithError("export failed");
  }
  state.counters["mapEntries"] = static_cast<double>(doseMap.size());
}
BENCHMARK(BM_DicomExport)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
