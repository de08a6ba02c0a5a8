#pragma once

#include <QList>
#include <QPainterPath>
#include <QPointF>
#include <QVector>

#include <vector>

class QGraphicsItem;
class QGraphicsScene;

// Isodose lines over a dose slice, traced on the bilinear interpolation
// between voxel centres, so that every voxel keeps its own value: marching
// squares with each crossing placed by linear interpolation along its cell
// edge, segments chained into polylines and drawn straight, with a
// percentage label on each line. Grid row r is image row r of the slice
// image; sample (c, r) stands at (c + 0.5, r) in contour coordinates.
using DoseGrid = std::vector<std::vector<double>>;

// One polyline of a level: its points in order and whether it closes.
struct IsodoseChain
{
  QVector<QPointF> points;
  bool closed = false;
};

// The chains of one level, in drawing order: lines that end at the grid's
// border first, then closed ones. A sample equal to the level counts as not
// above it; a saddle cell is resolved by the value at its centre.
QVector<IsodoseChain> isodoseChains(const DoseGrid& grid, int nc, int nr, double level);

// The chain as straight pieces between its points, closed when it closes.
QPainterPath isodosePath(const IsodoseChain& chain);

// Adds the lines and labels of every level to the scene and records them in
// items (whose previous items are removed and deleted first). Colour-mapped
// lines take the colour map's colour of their level, the others are white.
void drawIsodoseContours(QGraphicsScene* scene, const DoseGrid& grid, const QVector<double>& levels,
                         int colorMap, int nc, int nr, double maxDose, double penWidth, bool logScale,
                         QList<QGraphicsItem*>* items, bool colourMapped);
