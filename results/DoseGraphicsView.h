#pragma once

#include <QGraphicsView>

class DoseViewerWidget;
class QHBoxLayout;

// Shows the dose viewer's slice scene: wheel zoom between the fitted view and
// a few voxels across, left-drag panning, a dashed crosshair through the
// slice centre and orientation labels painted over the scene, and a click
// that names the voxel under the cursor. One image pixel is one voxel.
class DoseGraphicsView : public QGraphicsView
{
  Q_OBJECT

public:
  explicit DoseGraphicsView(DoseViewerWidget* owner);

  DoseViewerWidget* owner = nullptr;
  // Installed on the view; the dose viewer puts its legend here.
  QHBoxLayout* overlayLayout = nullptr;
  // Horizontal scale right after the last fit: the lower zoom limit.
  double fitScale = 1.0;

  // The orientation labels of a slice axis (0 X, 1 Y, 2 Z), as painted: the
  // left-to-right direction at the top left, the bottom end with an arrow
  // upwards at the bottom left, the top end at the top right.
  static QStringList orientationLabels(int axisIndex);

signals:
  void emitVoxelIndexForCardDisplay(int ix, int iy, int iz);
  void emitDestroyCard();

protected:
  void mousePressEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

private:
  void applyTheme();
};
