#include "DoseTestSupport.h"

#include "RunConfiguration.h"
#include "RunRecord.h"
#include "TavoMessageBox.h"
#include "ThemeManager.h"
#include "VoxelGrid.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QWidget>

void DoseTest::SetUp()
{
  runConfiguration = RunConfiguration();
  runRecords.clear();
  doseMap.clear();
}

void DoseTest::TearDown()
{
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

bool waitFor(const std::function<bool()>& condition, int milliseconds)
{
  QElapsedTimer timer;
  timer.start();
  while (!condition()) {
    if (timer.elapsed() > milliseconds)
      return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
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
