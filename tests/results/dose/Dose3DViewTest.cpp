#include "ColorLegend.h"
#include "Dose3DView.h"
#include "DoseTestSupport.h"
#include "DoseViewerWidget.h"
#include "PrimaryButton.h"
#include "RunConfiguration.h"
#include "RunRecord.h"
#include "Screenshots.h"
#include "ThemeManager.h"
#include "VolumeDetailsCard.h"
#include "VoxelGrid.h"

#include "G4SystemOfUnits.hh"

#include <QApplication>
#include <QFormLayout>
#include <QMouseEvent>
#include <QLabel>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QVTKOpenGLNativeWidget.h>
#include <QWindow>

#include <vtkCamera.h>
#include <vtkGenericOpenGLRenderWindow.h>
#include <vtkRenderer.h>
#include <vtkRendererCollection.h>

#include <memory>

namespace {

// Voxels with dose, none behind another along z, so that a view along the
// z axis sees each of them.
const int doseVoxels[3][3] = {{1, 2, 0}, {3, 0, 2}, {5, 4, 4}};

double voxelDose(int ix, int iy, int iz)
{
  for (int v = 0; v < 3; ++v) {
    if (doseVoxels[v][0] == ix && doseVoxels[v][1] == iy && doseVoxels[v][2] == iz)
      return 0.5 * (v + 1);
  }
  return 0.0;
}

class Dose3DViewTest : public DoseTest
{
protected:
  void SetUp() override
  {
    DoseTest::SetUp();
    // 6 x 5 x 5 voxels of 10 mm: 60 mm wide, much more than the old 1..10 mm
    // camera limits.
    configureGrid(6, 5, 5, G4ThreeVector(10, 10, 10), G4ThreeVector(0, 0, 0));
    runConfiguration.detectorMaterialType = Material::Water;
    fillDoseMap(voxelDose);
    // Run results that agree with the dose map, for the voxel card.
    RunRecord record;
    record.runID = "0";
    const DoseGridGeometry grid = doseGridGeometry();
    for (int n = 0; n < grid.nx * grid.ny * grid.nz; ++n) {
      const G4ThreeVector index = voxelCoordinates(n, runConfiguration.gridSize);
      VoxelRecord voxel;
      voxel.index = n;
      voxel.centre = voxelCentre(index.x(), index.y(), index.z());
      voxel.density = 1.0 * g / cm3;
      voxel.hitCount = 1;
      const double dose = voxelDose(index.x(), index.y(), index.z());
      // The deposit that gives this dose in a water voxel of 1 cm3.
      voxel.edep = dose * 1e-3 / 1.602176634e-13;
      record.voxels.append(voxel);
    }
    runRecords.append(record);

    viewer = std::make_unique<DoseViewerWidget>();
    paintAsOnThePage(*viewer);
    viewer->resize(1200, 900);
    viewer->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(viewer.get()));
    QTest::mouseClick(viewer->button3D, Qt::LeftButton);
    ASSERT_NE(viewer->view3D, nullptr);
    view = viewer->view3D;
    ASSERT_TRUE(waitFor([&] { return view->vtkWidget()->isVisible() && view->renderWindow()->GetSize()[0] > 100; }));
    // The camera fit reads the window's size: fit again now that it is shown.
    view->setAxis('Z');
    view->renderWindow()->Render();
  }

  void TearDown() override
  {
    viewer.reset();
    DoseTest::TearDown();
  }

  // The Qt position (in the VTK widget) of a voxel's drawn centre.
  QPoint widgetPointOfVoxel(int ix, int iy, int iz)
  {
    double x = 0.0;
    double y = 0.0;
    EXPECT_TRUE(view->displayPositionOfVoxel(ix, iy, iz, x, y));
    const double ratio = view->vtkWidget()->devicePixelRatioF();
    const int heightPixels = static_cast<int>(view->vtkWidget()->height() * ratio);
    return QPoint(qRound(x / ratio), qRound((heightPixels - 1 - y) / ratio));
  }

  QColor pixelAt(const QPoint& point)
  {
    const QImage frame = view->vtkWidget()->grabFramebuffer();
    const double ratio = view->vtkWidget()->devicePixelRatioF();
    return frame.pixelColor(QPoint(qRound(point.x() * ratio), qRound(point.y() * ratio)));
  }

  static QString cardRow(VolumeDetailsCard* card, const QString& name)
  {
    auto* form = card->findChild<QFormLayout*>();
    for (int r = 0; form && r < form->rowCount(); ++r) {
      if (qobject_cast<QLabel*>(form->itemAt(r, QFormLayout::LabelRole)->widget())->text() == name)
        return qobject_cast<QLabel*>(form->itemAt(r, QFormLayout::FieldRole)->widget())->text();
    }
    return QString();
  }

  static bool near(const QColor& a, const QColor& b)
  {
    return std::abs(a.red() - b.red()) <= 3 && std::abs(a.green() - b.green()) <= 3
           && std::abs(a.blue() - b.blue()) <= 3;
  }

  std::unique_ptr<DoseViewerWidget> viewer;
  Dose3DView* view = nullptr;
};

} // namespace

TEST_F(Dose3DViewTest, PicksTheVoxelUnderTheClickAndShowsItsCard)
{
  EXPECT_EQ(view->voxelCount(), 3);
  EXPECT_DOUBLE_EQ(view->rangeMaxDose, 1.5);

  // The voxel with the largest dose is drawn in the top colour of the map;
  // away from the voxels the background is black.
  const QPoint top = widgetPointOfVoxel(5, 4, 4);
  const QColor topColour = ThemeManager::instance()->doseColorLookup(
    static_cast<DoseColor::Type>(viewer->colorMap), 1.0);
  // Most of the pixels around its centre: the face's edges and a rendered
  // diagonal may pass through the centre itself.
  const QImage frame = view->vtkWidget()->grabFramebuffer();
  const double ratio = view->vtkWidget()->devicePixelRatioF();
  int topColoured = 0;
  for (int dy = -3; dy <= 3; ++dy) {
    for (int dx = -3; dx <= 3; ++dx)
      topColoured += near(frame.pixelColor(qRound(top.x() * ratio) + dx, qRound(top.y() * ratio) + dy), topColour);
  }
  EXPECT_GE(topColoured, 30) << pixelAt(top).name().toStdString() << " vs " << topColour.name().toStdString();
  EXPECT_EQ(pixelAt(QPoint(view->vtkWidget()->width() / 2, 5)), QColor(Qt::black));
  EXPECT_TRUE(saveScreenshot(viewer.get(), QStringLiteral("dose_3d_small_grid.png")));

  QSignalSpy picks(view, &Dose3DView::emitVoxelIndexForCardDisplay);
  QTest::mouseClick(view->vtkWidget(), Qt::LeftButton, {}, widgetPointOfVoxel(3, 0, 2));
  ASSERT_EQ(picks.size(), 1);
  EXPECT_EQ(picks.first(), (QList<QVariant>{3, 0, 2}));
  EXPECT_TRUE(view->highlightVisible());
  ASSERT_NE(viewer->card, nullptr);
  EXPECT_EQ(cardRow(viewer->card, QStringLiteral("Index:")), QStringLiteral("3, 0, 2"));
  const QString dose = cardRow(viewer->card, QStringLiteral("Dose:"));
  EXPECT_TRUE(dose.startsWith(QStringLiteral("1 Gy")) || dose.startsWith(QStringLiteral("0.999999"))) << dose.toStdString();

  // A click on empty space closes the card and the highlight.
  QSignalSpy closes(view, &Dose3DView::emitDestroyCard);
  QTest::mouseClick(view->vtkWidget(), Qt::LeftButton, {}, QPoint(view->vtkWidget()->width() / 2, 5));
  EXPECT_EQ(closes.size(), 1);
  EXPECT_FALSE(view->highlightVisible());
  EXPECT_EQ(viewer->card, nullptr);
}

TEST_F(Dose3DViewTest, ARangeWithoutDoseClearsTheVoxels)
{
  const QPoint voxel = widgetPointOfVoxel(1, 2, 0);
  ASSERT_NE(pixelAt(voxel), QColor(Qt::black));
  viewer->sliceSlider->setValue(1);
  viewer->rangeEndSlider->setValue(1);  // slice 1 holds no dose
  EXPECT_DOUBLE_EQ(view->rangeMaxDose, 0.0);
  EXPECT_DOUBLE_EQ(viewer->legend->maxValue, 0.0);
  EXPECT_EQ(view->voxelCount(), 0);
  EXPECT_EQ(pixelAt(voxel), QColor(Qt::black));
  viewer->rangeEndSlider->setValue(2);
  EXPECT_EQ(view->voxelCount(), 1);  // only (3, 0, 2)

  // The grid helpers' errors stay inside the view: the scene is kept.
  EXPECT_NO_THROW(view->setAxis('Q'));
  EXPECT_NO_THROW(view->setSliceRange(4, 0));
  EXPECT_EQ(view->voxelCount(), 1);
  view->setAxis('Z');
  view->setSliceRange(4, 0);  // an inverted pair is taken in order
  EXPECT_EQ(view->voxelCount(), 3);
}

TEST_F(Dose3DViewTest, ANewRunReachesTheViewMadeBeforeIt)
{
  viewer->rangeEndSlider->setValue(2);
  doseMap.clear();
  fillDoseMap([](int ix, int iy, int iz) { return ix == 0 && iy == 0 ? 1.0 + iz : 0.0; });
  viewer->refresh();
  EXPECT_EQ(viewer->rangeLabel->text(), QStringLiteral("Slice Range: 0-4"));
  EXPECT_DOUBLE_EQ(viewer->legend->maxValue, 5.0);
  EXPECT_EQ(view->voxelCount(), 5);
  EXPECT_DOUBLE_EQ(view->rangeMaxDose, 5.0);
}

TEST_F(Dose3DViewTest, CameraStepsScaleWithTheGrid)
{
  const double fitted = view->cameraDistance();
  EXPECT_GT(fitted, 60.0);  // the whole 60 mm grid is in view
  QTest::keyClick(view->vtkWidget(), Qt::Key_Minus);
  EXPECT_NEAR(view->cameraDistance(), fitted + 0.05 * 60.0, 1e-9);
  QTest::keyClick(view->vtkWidget(), Qt::Key_Plus);
  QTest::keyClick(view->vtkWidget(), Qt::Key_Plus);
  EXPECT_NEAR(view->cameraDistance(), fitted - 0.05 * 60.0, 1e-9);
  vtkCamera* camera = view->renderer()->GetActiveCamera();
  EXPECT_NEAR(camera->GetDistance(), view->cameraDistance(), 1e-6);
  // Any key puts the focal point back on the middle of the drawn grid.
  const double* focal = camera->GetFocalPoint();
  EXPECT_NEAR(focal[0], 0.0, 1e-9);
  EXPECT_NEAR(focal[1], 0.0, 1e-9);
  EXPECT_NEAR(focal[2], 0.0, 1e-9);

  const double* position = camera->GetPosition();
  EXPECT_NEAR(position[2], -view->cameraDistance(), 1e-6);

  // A long right-button drag downwards stops at ten times the grid's size,
  // not at a few mm.
  QWidget* target = view->vtkWidget();
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(50, 10), Qt::RightButton, Qt::RightButton, Qt::NoModifier);
  QApplication::sendEvent(target, &press);
  QMouseEvent move(QEvent::MouseMove, QPointF(50, 100000), Qt::NoButton, Qt::RightButton, Qt::NoModifier);
  QApplication::sendEvent(target, &move);
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(50, 100000), Qt::RightButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(target, &release);
  EXPECT_NEAR(view->cameraDistance(), 600.0, 1e-9);
  EXPECT_NEAR(camera->GetDistance(), 600.0, 1e-6);
}

TEST_F(Dose3DViewTest, AnOffCentreVoxelLiesAlongTheMarkersAxis)
{
  // One voxel, 20 mm off the grid's centre towards +y.
  configureGrid(5, 5, 5, G4ThreeVector(10, 10, 10), G4ThreeVector(0, 0, 0));
  doseMap.clear();
  fillDoseMap([](int ix, int iy, int iz) { return ix == 2 && iy == 4 && iz == 2 ? 1.0 : 0.0; });
  viewer->refresh();
  view->setDoseMap(doseMap);
  ASSERT_EQ(view->voxelCount(), 1);

  vtkRenderer* marker = nullptr;
  vtkRendererCollection* renderers = view->renderWindow()->GetRenderers();
  renderers->InitTraversal();
  while (vtkRenderer* r = renderers->GetNextItem()) {
    if (r != view->renderer())
      marker = r;
  }
  ASSERT_NE(marker, nullptr);
  const auto toScreen = [&](vtkRenderer* renderer, double x, double y, double z) {
    renderer->SetWorldPoint(x, y, z, 1.0);
    renderer->WorldToDisplay();
    double display[3];
    renderer->GetDisplayPoint(display);
    // Display y counts from the bottom, the framebuffer's from the top.
    return QPointF(display[0], view->renderWindow()->GetSize()[1] - 1 - display[1]);
  };

  // Seen along z (y in the picture's plane, up the screen or down) and along
  // x (y across the screen).
  for (char axis : {'Z', 'X'}) {
    view->setAxis(axis);
    view->renderWindow()->Render();
    const QImage frame = view->vtkWidget()->grabFramebuffer();
    // Where the voxel lands: the coloured pixels outside the marker's corner.
    int count = 0;
    const QPointF voxel = centroidOfPixels(
      frame,
      [&](int x, int y, const QColor& c) {
        return !(x < frame.width() * 0.2 && y > frame.height() * 0.8)
               && std::abs(c.red() - c.green()) + std::abs(c.green() - c.blue()) > 60;
      },
      &count);
    ASSERT_GT(count, 50) << axis;
    const QPointF centre = toScreen(view->renderer(), 0, 0, 0);
    const QPointF plusY = toScreen(marker, 0, 1, 0) - toScreen(marker, 0, 0, 0);
    const QPointF offset = voxel - centre;
    const double cosine = QPointF::dotProduct(offset, plusY) / std::hypot(offset.x(), offset.y())
                          / std::hypot(plusY.x(), plusY.y());
    EXPECT_GT(cosine, 0.95) << axis << ": voxel at " << offset.x() << "," << offset.y()
                            << " from the centre, +y towards " << plusY.x() << "," << plusY.y();
    EXPECT_GT(std::hypot(offset.x(), offset.y()), 20.0) << axis;
    if (axis == 'Z') {
      EXPECT_TRUE(saveScreenshot(viewer.get(), QStringLiteral("dose-3d-offcentre.png")));
    }
  }
}
