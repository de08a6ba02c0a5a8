#include "IsodoseContours.h"

#include "ThemeManager.h"

#include <QFont>
#include <QGraphicsPathItem>
#include <QGraphicsScene>
#include <QPen>
#include <QRandomGenerator64>

#include <algorithm>
#include <cmath>
#include <functional>
#include <unordered_map>

std::size_t PointHash::operator()(const QPointF& p) const noexcept
{
  return std::hash<double>()(p.x()) ^ (std::hash<double>()(p.y()) << 1);
}

namespace {

struct PointEqual
{
  bool operator()(const QPointF& a, const QPointF& b) const { return a == b; }
};

using Adjacency = std::unordered_map<QPointF, QVector<QPointF>, PointHash, PointEqual>;

// Crossing points sit on a 1e-6 lattice so that the same edge midpoint,
// reached from two cells, is the same key.
double snap(double v)
{
  return std::round(v / 1e-6) * 1e-6;
}

QPointF snapped(double x, double y)
{
  return QPointF(snap(x), snap(y));
}

void walk(Adjacency& links, QPointF current, QVector<QPointF>& out)
{
  for (;;) {
    auto found = links.find(current);
    if (found == links.end() || found->second.isEmpty())
      return;
    if (found->second.size() > 2) {
      // A saddle corner: the line cannot be continued unambiguously.
      links.erase(found);
      return;
    }
    const QPointF next = found->second.takeLast();
    out.append(next);
    if (found->second.isEmpty())
      links.erase(found);
    auto nextFound = links.find(next);
    if (nextFound != links.end()) {
      QVector<QPointF>& back = nextFound->second;
      for (int i = 0; i < back.size(); ++i) {
        if (back.at(i) == current) {
          back.remove(i);
          break;
        }
      }
      if (back.isEmpty())
        links.erase(nextFound);
    }
    current = next;
  }
}

} // namespace

DoseGrid smoothDoseGrid(const DoseGrid& grid, int nc, int nr)
{
  DoseGrid result = grid;
  if (nc < 3 || nr < 3 || static_cast<int>(grid.size()) < nr)
    return result;
  for (int r = 1; r <= nr - 2; ++r) {
    if (static_cast<int>(grid[r - 1].size()) < nc || static_cast<int>(grid[r].size()) < nc
        || static_cast<int>(grid[r + 1].size()) < nc)
      continue;
    for (int c = 1; c <= nc - 2; ++c) {
      double sum = 0.0;
      for (int dr = -1; dr <= 1; ++dr) {
        for (int dc = -1; dc <= 1; ++dc)
          sum += grid[r + dr][c + dc];
      }
      result[r][c] = sum / 9.0;
    }
  }
  return result;
}

QVector<IsodoseChain> isodoseChains(const DoseGrid& g, int nc, int nr, double level)
{
  QVector<IsodoseChain> chains;
  nr = std::min(nr, static_cast<int>(g.size()));
  std::vector<std::pair<QPointF, QPointF>> segments;
  for (int r = 0; r + 1 < nr; ++r) {
    const int columns = std::min({nc, static_cast<int>(g[r].size()), static_cast<int>(g[r + 1].size())});
    for (int c = 0; c + 1 < columns; ++c) {
      const int code = (g[r][c] > level ? 1 : 0) + (g[r][c + 1] > level ? 2 : 0)
                       + (g[r + 1][c + 1] > level ? 4 : 0) + (g[r + 1][c] > level ? 8 : 0);
      if (code == 0 || code == 15)
        continue;
      const QPointF t = snapped(c + 1.0, r);
      const QPointF l = snapped(c + 0.5, r + 0.5);
      const QPointF rm = snapped(c + 1.5, r + 0.5);
      const QPointF b = snapped(c + 1.0, r + 1.0);
      switch (code) {
      case 1:
      case 14:
        segments.emplace_back(l, t);
        break;
      case 2:
      case 13:
        segments.emplace_back(t, rm);
        break;
      case 3:
      case 12:
        segments.emplace_back(l, rm);
        break;
      case 4:
      case 11:
        segments.emplace_back(b, rm);
        break;
      case 6:
      case 9:
        segments.emplace_back(t, b);
        break;
      case 7:
      case 8:
        segments.emplace_back(l, b);
        break;
      case 5:
        segments.emplace_back(l, t);
        segments.emplace_back(t, rm);
        segments.emplace_back(rm, b);
        segments.emplace_back(b, l);
        break;
      case 10:
        segments.emplace_back(t, l);
        segments.emplace_back(l, b);
        segments.emplace_back(b, rm);
        segments.emplace_back(rm, t);
        break;
      default:
        break;
      }
    }
  }
  if (segments.empty())
    return chains;

  Adjacency links(std::max<std::size_t>(1, 2 * segments.size()));
  for (const auto& [a, b] : segments) {
    links[a].append(b);
    links[b].append(a);
  }
  while (!links.empty()) {
    const auto first = links.begin();
    const QPointF start = first->first;
    if (first->second.isEmpty()) {
      links.erase(first);
      continue;
    }
    QVector<QPointF> forward;
    QVector<QPointF> backward;
    walk(links, start, forward);
    walk(links, start, backward);
    IsodoseChain chain;
    chain.points.reserve(backward.size() + 1 + forward.size());
    for (int i = backward.size() - 1; i >= 0; --i)
      chain.points.append(backward.at(i));
    chain.points.append(start);
    chain.points += forward;
    if (chain.points.size() < 2)
      continue;
    const QPointF gap = chain.points.last() - chain.points.first();
    chain.closed = std::hypot(gap.x(), gap.y()) <= 2.5;
    chains.append(chain);
  }
  return chains;
}

QPainterPath contourPathFromPoints(const QVector<QPointF>& points, bool closed, double tension)
{
  QPainterPath path;
  const int n = points.size();
  if (n < 2)
    return path;
  QVector<QPointF> p;
  p.reserve(n + 2);
  if (closed && n >= 3) {
    p.append(points.last());
    p += points;
    p.append(points.first());
  } else {
    p.append(points.first());
    p += points;
    p.append(points.last());
  }
  path.moveTo(p[1]);
  const double k = tension / 6.0;
  for (int i = 1; i <= n - 1; ++i)
    path.cubicTo(p[i] + k * (p[i + 1] - p[i - 1]), p[i + 1] - k * (p[i + 2] - p[i]), p[i + 1]);
  if (closed)
    path.closeSubpath();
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
  const DoseGrid g = smoothDoseGrid(grid, nc, nr);
  const double base = std::max(nr, nc) / 5.0;
  const QPointF placement(-nc * 0.5, -nr * 0.5 + 0.5);
  for (int li = 0; li < levels.size(); ++li) {
    const double level = levels.at(li);
    double t = 0.0;
    if (!(level < 0.0) && maxDose > 0.0)
      t = logScale ? std::log10(9.0 * level / maxDose + 1.0) : level / maxDose;
    const QColor levelColor = colourMapped
                                ? ThemeManager::instance()->doseColorLookup(static_cast<DoseColor::Type>(colorMap), t)
                                : QColor(Qt::white);
    for (const IsodoseChain& chain : isodoseChains(g, nc, nr, level)) {
      const QPainterPath path = contourPathFromPoints(chain.points, chain.closed, 0.5);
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
      const double u = static_cast<double>(QRandomGenerator64::global()->generate() >> 11) * 0x1.0p-53;
      const QPointF at = path.pointAtPercent(u);
      const int percent = maxDose > 0.0 ? static_cast<int>(std::lround(level / maxDose * 100.0)) : 0;
      QPainterPath glyphs;
      glyphs.addText(QPointF(0.0, 0.0), QFont(QStringLiteral("Arial"), 12), QStringLiteral("%1%").arg(percent));
      const double height = glyphs.boundingRect().height();
      if (height > 0.0) {
        const double s = 0.12 * base / height;
        glyphs = QTransform::fromScale(s, s).map(glyphs);
      }
      QPointF offset(0.2 * base, 0.0);
      if (li == 0)
        offset = QPointF(-0.2 * base, 0.0);
      else if (li == 1)
        offset = QPointF(0.0, -0.2 * base);
      const QRectF box = glyphs.boundingRect();
      glyphs.translate(at + offset + placement);
      glyphs.translate(-box.width() / 2.0, -box.height() / 2.0);
      auto* label = new QGraphicsPathItem(glyphs);
      label->setPen(Qt::NoPen);
      label->setBrush(levelColor);
      label->setZValue(2.0);
      scene->addItem(label);
      if (items)
        items->append(label);
    }
  }
}
