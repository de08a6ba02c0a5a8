/*
 * Lets the user zoom, pan and click the slice held by the owner, and paints the crosshair and
 * labels over it in viewport pixels. It keeps no dose data: the slice, its index, the axis and the
 * display flags are read from the owner at each event, and an empty slice switches off zoom,
 * overlay and voxel picking. The owner must centre the slice on the scene origin and store the
 * scale after each fit, because the click arithmetic and the zoom limits rest on both.
 */
#include "DoseGraphicsView.h"

#include "ColorLegend.h"
#include "DoseViewerWidget.h"
#include "ThemeManager.h"
#include "ThemeStyleSheets.h"
#include "VoxelGrid.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <QWheelEvent>

#include <cmath>

DoseGraphicsView::DoseGraphicsView(DoseViewerWidget* owner)
  : QGraphicsView(owner)
  , owner(owner)
{
  setMouseTracking(true);
  setDragMode(QGraphicsView::ScrollHandDrag);
  setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
  setRenderHint(QPainter::Antialiasing);
  overlayLayout = new QHBoxLayout(this);
  overlayLayout->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  overlayLayout->setContentsMargins(10, 30, 0, 20);
  connect(ThemeManager::instance(), &ThemeManager::themeChanged, this, [this] { applyTheme(); });
  applyTheme();
}

void DoseGraphicsView::applyTheme()
{
  viewport()->update();
  setStyleSheet(ThemeStyleSheets::scrollBar());
}

void DoseGraphicsView::wheelEvent(QWheelEvent* event)
{
  event->accept();
  if (owner->slice.empty())
    return;
  // The two factors are reciprocals, so a step in and a step out cancel. With 100 columns the
  // upper limit is 50 times the fit. A step that would pass a limit is shortened to land on it: at
  // 4.5 with a fit of 4, 0.8 would give 3.6, so the view is scaled by 4 / 4.5 instead.
  const double factor = event->angleDelta().y() > 0 ? 1.25 : 0.8;
  const double current = transform().m11();
  const double next = factor * current;
  const double minimum = fitScale;
  const double maximum = fitScale * static_cast<double>(owner->slice.front().size()) * 0.5;
  if (next >= minimum && next <= maximum)
    scale(factor, factor);
  else if (next < minimum && current > minimum)
    scale(minimum / current, minimum / current);
  else if (next > maximum && current < maximum)
    scale(maximum / current, maximum / current);
}

QStringList DoseGraphicsView::orientationLabels(int axisIndex)
{
  // Patient axes as in the DICOM export and the 3-D view's marker: +x left
  // (L), +y posterior (P), +z superior (S). The slice's first index grows to
  // the right and its second upwards.
  static const char* const labels[3][3] = {
    {"A \u2192 P", "\u2191 I", "S"},
    {"R \u2192 L", "\u2191 I", "S"},
    {"R \u2192 L", "\u2191 A", "P"},
  };
  // An index outside 0 to 2 gets the Z labels.
  const int axis = axisIndex >= 0 && axisIndex <= 2 ? axisIndex : 2;
  return {QString::fromUtf8(labels[axis][0]), QString::fromUtf8(labels[axis][1]), QString::fromUtf8(labels[axis][2])};
}

void DoseGraphicsView::paintEvent(QPaintEvent* event)
{
  QGraphicsView::paintEvent(event);
  if (owner->slice.empty())
    return;
  QPainter painter(viewport());
  painter.setRenderHint(QPainter::Antialiasing);
  const int w = viewport()->width() - 1;
  const int h = viewport()->height() - 1;
  if (owner->showCrosshair) {
    painter.setPen(QPen(QBrush(Qt::white), 1.0, Qt::DashLine, Qt::SquareCap, Qt::BevelJoin));
    // The slice centre is the scene origin, so the lines follow panning but stay one pixel wide at
    // every zoom.
    const QPoint centre = mapFromScene(QPointF(0.0, 0.0));
    painter.drawLine(QPoint(centre.x(), 0), QPoint(centre.x(), h + 1));
    painter.drawLine(QPoint(0, centre.y()), QPoint(w + 1, centre.y()));
  }
  if (owner->showAxes) {
    painter.setPen(Qt::white);
    QFont font(QStringLiteral("Arial"), 14);
    font.setWeight(81);
    font.setItalic(false);
    painter.setFont(font);
    const QStringList labels = orientationLabels(owner->axisIndex);
    painter.drawText(QPoint(10, 20), labels.at(0));
    painter.drawText(QPoint(10, h - 9), labels.at(1));
    painter.drawText(QPoint(w - 39, 20), labels.at(2));
  }
  if (owner->legend) {
    owner->legend->setLogScale(owner->logScale);
    owner->legend->setRange(0.0, owner->sliceMax);
  }
}

void DoseGraphicsView::mousePressEvent(QMouseEvent* event)
{
  QGraphicsView::mousePressEvent(event);
  if (owner->slice.empty()) {
    QToolTip::showText(QPoint(), QString());
    return;
  }
  const int rows = static_cast<int>(owner->slice.size());
  const int columns = static_cast<int>(owner->slice.front().size());
  const QPointF p = mapToScene(event->pos());
  // Scene y grows downwards and rows grow upwards, hence the flipped sign. For 100 columns and 80
  // rows, the point (-49.3, 39.5) gives column 0 and row 0, the bottom left voxel. floor keeps a
  // point just left of the slice at -1, where a plain cast would give 0.
  const int column = static_cast<int>(std::floor(p.x() + columns * 0.5));
  const int row = static_cast<int>(std::floor(rows * 0.5 - p.y()));
  if (column < 0 || column >= columns || row < 0 || row >= rows) {
    emit emitDestroyCard();
    return;
  }
  const SliceVoxel voxel = slicePosition(owner->sliceIndex, owner->axisLetter, column, row);
  emit emitVoxelIndexForCardDisplay(voxel.ix, voxel.iy, voxel.iz);
}
