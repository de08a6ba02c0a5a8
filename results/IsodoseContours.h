#pragma once

#include <QList>
#include <QPainterPath>
#include <QPointF>
#include <QVector>

#include <cstddef>
#include <vector>

class QGraphicsItem;
class QGraphicsScene;

// Isodose lines over a dose slice: a 3 x 3 mean, marching squares through the
// cell-edge midpoints, segments chained into polylines and drawn as smooth
// curves with a percentage label. Grid row r is image row r of the slice
// image; sample (c, r) stands at (c + 0.5, r) in contour coordinates.
using DoseGrid = std::vector<std::vector<double>>;

struct PointHash
{
  std::size_t operator()(const QPointF& p) const noexcept;
};

// One polyline of a level: its points in order and whether it closes.
struct IsodoseChain
{
  QVector<QPointF> points;
  bool closed = false;
};

// The interior cells become the mean of their 3 x 3 neighbourhood; grids
// with fewer than three rows or columns come back unchanged.
DoseGrid smoothDoseGrid(const DoseGrid& grid, int nc, int nr);

// The chains of one level over an already smoothed grid, in drawing order.
QVector<IsodoseChain> isodoseChains(const DoseGrid& smoothed, int nc, int nr, double level);

// A Catmull-Rom curve through every point, as cubic Bezier pieces.
QPainterPath contourPathFromPoints(const QVector<QPointF>& points, bool closed, double tension);

// Adds the lines and labels of every level to the scene and records them in
// items (whose previous items are removed and deleted first). Colour-mapped
// lines take the colour map's colour of their level, the others are white.
void drawIsodoseContours(QGraphicsScene* scene, const DoseGrid& grid, const QVector<double>& levels,
                         int colorMap, int nc, int nr, double maxDose, double penWidth, bool logScale,
                         QList<QGraphicsItem*>* items, bool colourMapped);
