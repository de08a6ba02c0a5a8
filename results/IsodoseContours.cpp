#include "IsodoseContours.h"

#include "ThemeManager.h"

#include <QFont>
#include <QGraphicsPathItem>
#include <QGraphicsScene>
#include <QPen>
#include <QRandomGenerator64>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace {

// Edges between neighbouring samples: the horizontal edge from (r, c) to
// (r, c + 1) and the vertical edge from (r, c) to (r + 1, c).
qint64 horizontalEdge(int r, int c, int nc)
{
  return 2 * (static_cast<qint64>(r) * nc + c);
}

qint64 verticalEdge(int r, int c, int nc)
{
  return 2 * (static_cast<qint64>(r) * nc + c) + 1;
}

// Sample (c, r) stands at (c + 0.5, r) in contour coordinates.
QPointF samplePoint(int r, int c)
{
  return QPointF(c + 0.5, r);
}

// Where the level lies on the straight line between two samples, one above
// it and one not: the linear interpolation of their own values.
QPointF crossing(const QPointF& a, double va, const QPointF& b, double vb, double level)
{
  const double t = std::clamp((level - va) / (vb - va), 0.0, 1.0);
  return a + t * (b - a);
}

} // namespace

QVector<IsodoseChain> isodoseChains(const DoseGrid& g, int nc, int nr, double level)
{
  QVector<IsodoseChain> chains;
  nr = std::min(nr, static_cast<int>(g.size()));
  std::vector<std::pair<qint64, qint64>> segments;
  std::map<qint64, QPointF> points;
  for (int r = 0; r + 1 < nr; ++r) {
    const int columns = std::min({nc, static_cast<int>(g[r].size()), static_cast<int>(g[r + 1].size())});
    for (int c = 0; c + 1 < columns; ++c) {
      const double v0 = g[r][c];
      const double v1 = g[r][c + 1];
      const double v2 = g[r + 1][c + 1];
      const double v3 = g[r + 1][c];
      const int code = (v0 > level ? 1 : 0) + (v1 > level ? 2 : 0) + (v2 > level ? 4 : 0) + (v3 > level ? 8 : 0);
      if (code == 0 || code == 15)
        continue;
      const qint64 top = horizontalEdge(r, c, nc);
      const qint64 bottom = horizontalEdge(r + 1, c, nc);
      const qint64 left = verticalEdge(r, c, nc);
      const qint64 right = verticalEdge(r, c + 1, nc);
      // Only edges between a sample above the level and one not are cut.
      if ((v0 > level) != (v1 > level))
        points.emplace(top, crossing(samplePoint(r, c), v0, samplePoint(r, c + 1), v1, level));
      if ((v3 > level) != (v2 > level))
        points.emplace(bottom, crossing(samplePoint(r + 1, c), v3, samplePoint(r + 1, c + 1), v2, level));
      if ((v0 > level) != (v3 > level))
        points.emplace(left, crossing(samplePoint(r, c), v0, samplePoint(r + 1, c), v3, level));
      if ((v1 > level) != (v2 > level))
        points.emplace(right, crossing(samplePoint(r, c + 1), v1, samplePoint(r + 1, c + 1), v2, level));
      switch (code) {
      case 1:
      case 14:
        segments.emplace_back(left, top);
        break;
      case 2:
      case 13:
        segments.emplace_back(top, right);
        break;
      case 3:
      case 12:
        segments.emplace_back(left, right);
        break;
      case 4:
      case 11:
        segments.emplace_back(bottom, right);
        break;
      case 6:
      case 9:
        segments.emplace_back(top, bottom);
        break;
      case 7:
      case 8:
        segments.emplace_back(left, bottom);
        break;
      case 5:
      case 10: {
        // Diagonal corners above the level: the mean of the four, the value
        // of the bilinear surface at the cell's centre, says whether the
        // high corners join across the centre or the low ones do.
        const bool centreAbove = (v0 + v1 + v2 + v3) / 4.0 > level;
        if ((code == 5) == centreAbove) {
          segments.emplace_back(top, right);
          segments.emplace_back(left, bottom);
        } else {
          segments.emplace_back(left, top);
          segments.emplace_back(right, bottom);
        }
        break;
      }
      default:
        break;
      }
    }
  }
  if (segments.empty())
    return chains;

  // Every crossing lies on one edge, shared by at most two cells: it ends a
  // line at the grid's border or joins exactly two segments.
  std::map<qint64, std::vector<std::size_t>> ends;
  for (std::size_t i = 0; i < segments.size(); ++i) {
    ends[segments[i].first].push_back(i);
    ends[segments[i].second].push_back(i);
  }
  std::vector<bool> used(segments.size(), false);
  const auto follow = [&](qint64 start) {
    IsodoseChain chain;
    chain.points.append(points.at(start));
    qint64 current = start;
    for (;;) {
      std::size_t next = segments.size();
      for (std::size_t i : ends.at(current)) {
        if (!used[i]) {
          next = i;
          break;
        }
      }
      if (next == segments.size())
        break;
      used[next] = true;
      current = segments[next].first == current ? segments[next].second : segments[next].first;
      chain.points.append(points.at(current));
      if (current == start) {
        chain.closed = true;
        break;
      }
    }
    if (chain.points.size() >= 2)
      chains.append(chain);
  };
  // Lines that end at the border first, so that each is walked from one end.
  for (const auto& [edge, at] : ends) {
    if (at.size() == 1 && !used[at.front()])
      follow(edge);
  }
  for (std::size_t i = 0; i < segments.size(); ++i) {
    if (!used[i])
      follow(segments[i].first);
  }
  return chains;
}

QPainterPath isodosePath(const IsodoseChain& chain)
{
  QPainterPath path;
  if (chain.points.size() < 2)
    return path;
  path.moveTo(chain.points.first());
  const int last = chain.closed ? chain.points.size() - 1 : chain.points.size();
  for (int i = 1; i < last; ++i)
    path.lineTo(chain.points.at(i));
  if (chain.closed)
    path.closeSubpath();
  else
    path.lineTo(chain.points.last());
  return path;
}

void drawIsodoseContours(QGraphicsScene* scene, const DoseGrid& grid, const QVector<double>& levels,
                         int colorMap, int nc, int nr, double maxDose, double penWidth, bool logScale,
                         QList<QGraphicsItem*>* items, bool colourMapped)
{
  if (scene == nullptr || grid.empty() || grid.front().empty() || levels.isEmpty())
    return;
  if (items) {
    for (QGraphicsItem* item : qAsConst(*items)) {
      scene->removeItem(item);
      delete item;
    }
    items->clear();
  }
  const double base = std::max(nr, nc) / 5.0;
  const QPointF placement(-nc * 0.5, -nr * 0.5 + 0.5);
  std::vector<QRectF> labelBoxes;
  for (int li = 0; li < levels.size(); ++li) {
    const double level = levels.at(li);
    double t = 0.0;
    if (!(level < 0.0) && maxDose > 0.0)
      t = logScale ? std::log10(9.0 * level / maxDose + 1.0) : level / maxDose;
    const QColor levelColor = colourMapped
                                ? ThemeManager::instance()->doseColorLookup(static_cast<DoseColor::Type>(colorMap), t)
                                : QColor(Qt::white);
    for (const IsodoseChain& chain : isodoseChains(grid, nc, nr, level)) {
      const QPainterPath path = isodosePath(chain);
      QPen pen(levelColor);
      pen.setWidthF(penWidth);
      pen.setCosmetic(true);
      pen.setJoinStyle(Qt::RoundJoin);
      pen.setCapStyle(Qt::RoundCap);
      auto* line = new QGraphicsPathItem(path);
      line->setPen(pen);
      line->setBrush(Qt::NoBrush);
      line->setPos(placement);
      scene->addItem(line);
      if (items)
        items->append(line);
      if (!(path.length() > 2.0))
        continue;
      const int percent = maxDose > 0.0 ? static_cast<int>(std::lround(level / maxDose * 100.0)) : 0;
      QPainterPath glyphs;
      glyphs.addText(QPointF(0.0, 0.0), QFont(QStringLiteral("Arial"), 12), QStringLiteral("%1%").arg(percent));
      const double height = glyphs.boundingRect().height();
      if (height > 0.0) {
        const double s = 0.12 * base / height;
        glyphs = QTransform::fromScale(s, s).map(glyphs);
      }
      // Centred on its own line, so that it cannot be read as naming a
      // neighbouring one, at a random place that no other label covers; a
      // line without such a place after a few tries stays unlabelled. A dark
      // rim keeps the label legible over the line and the dose beneath.
      const QRectF box = glyphs.boundingRect();
      QRectF placed;
      for (int attempt = 0; attempt < 8 && placed.isNull(); ++attempt) {
        const double u = static_cast<double>(QRandomGenerator64::global()->generate() >> 11) * 0x1.0p-53;
        const QRectF candidate = box.translated(path.pointAtPercent(u) + placement - box.center());
        if (std::none_of(labelBoxes.begin(), labelBoxes.end(),
                         [&](const QRectF& other) { return other.intersects(candidate); }))
          placed = candidate;
      }
      if (placed.isNull())
        continue;
      labelBoxes.push_back(placed);
      glyphs.translate(placed.topLeft() - box.topLeft());
      auto* label = new QGraphicsPathItem(glyphs);
      label->setPen(Qt::NoPen);
      QPen rimPen(QColor(0, 0, 0, 220));
      rimPen.setWidthF(0.15 * box.height());
      rimPen.setJoinStyle(Qt::RoundJoin);
      auto* rim = new QGraphicsPathItem(glyphs, label);
      rim->setPen(rimPen);
      rim->setBrush(Qt::NoBrush);
      rim->setFlag(QGraphicsItem::ItemStacksBehindParent);
      label->setBrush(levelColor);
      label->setZValue(2.0);
      scene->addItem(label);
      if (items)
        items->append(label);
    }
  }
}
