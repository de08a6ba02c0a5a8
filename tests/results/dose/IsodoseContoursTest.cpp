#include "IsodoseContours.h"
#include "ThemeManager.h"

#include <QGraphicsPathItem>
#include <QGraphicsScene>
#include <QPen>

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>

namespace {

DoseGrid gaussianPeak(int n, double sigma)
{
  DoseGrid grid(n, std::vector<double>(n, 0.0));
  const double c = (n - 1) / 2.0;
  for (int r = 0; r < n; ++r) {
    for (int col = 0; col < n; ++col)
      grid[r][col] = std::exp(-((r - c) * (r - c) + (col - c) * (col - c)) / (2 * sigma * sigma));
  }
  return grid;
}

using Edge = std::pair<std::pair<double, double>, std::pair<double, double>>;

Edge edge(const QPointF& a, const QPointF& b)
{
  std::pair<double, double> p(a.x(), a.y());
  std::pair<double, double> q(b.x(), b.y());
  return p < q ? Edge(p, q) : Edge(q, p);
}

} // namespace

TEST(IsodoseContours, SinglePeakGivesOneClosedChainPerLevel)
{
  const DoseGrid smoothed = smoothDoseGrid(gaussianPeak(21, 3.0), 21, 21);
  double top = 0.0;
  for (const auto& row : smoothed)
    for (double v : row)
      top = std::max(top, v);
  for (double fraction : {0.2, 0.5, 0.8}) {
    const QVector<IsodoseChain> chains = isodoseChains(smoothed, 21, 21, fraction * top);
    ASSERT_EQ(chains.size(), 1) << fraction;
    EXPECT_TRUE(chains.first().closed) << fraction;
    EXPECT_EQ(chains.first().points.first(), chains.first().points.last()) << fraction;
    EXPECT_GE(chains.first().points.size(), 5) << fraction;
  }
}

TEST(IsodoseContours, SingleSampleAboveLevelIsADiamond)
{
  DoseGrid grid(5, std::vector<double>(5, 0.0));
  grid[2][2] = 1.0;
  const QVector<IsodoseChain> chains = isodoseChains(grid, 5, 5, 0.5);
  ASSERT_EQ(chains.size(), 1);
  const QVector<QPointF>& points = chains.first().points;
  ASSERT_EQ(points.size(), 5);
  EXPECT_EQ(points.first(), points.last());
  EXPECT_TRUE(chains.first().closed);
  // The four edge midpoints around sample (2, 2), which stands at (2.5, 2).
  const std::set<std::pair<double, double>> expected = {{2.5, 1.5}, {2.0, 2.0}, {3.0, 2.0}, {2.5, 2.5}};
  std::set<std::pair<double, double>> found;
  for (const QPointF& p : points)
    found.insert({p.x(), p.y()});
  EXPECT_EQ(found, expected);
}

TEST(IsodoseContours, LevelsAtOrAboveTheMaximumDrawNothing)
{
  const DoseGrid grid = gaussianPeak(9, 2.0);  // maximum exactly 1 at the centre
  EXPECT_TRUE(isodoseChains(grid, 9, 9, 1.0).isEmpty());  // equal is not above
  EXPECT_TRUE(isodoseChains(grid, 9, 9, 1.5).isEmpty());
  EXPECT_EQ(isodoseChains(grid, 9, 9, 0.999).size(), 1);
}

TEST(IsodoseContours, SaddleCellsChainAlongRealSegmentsOnly)
{
  // Two diagonal highs meeting in saddle cells, with further crossings
  // beside them, so that diamond corners carry three links.
  const DoseGrid grid = {{1, 0, 0, 1}, {0, 1, 1, 0}, {1, 0, 0, 1}};
  const QVector<IsodoseChain> chains = isodoseChains(grid, 4, 3, 0.5);
  ASSERT_FALSE(chains.isEmpty());
  std::set<Edge> used;
  for (const IsodoseChain& chain : chains) {
    ASSERT_GE(chain.points.size(), 2);
    for (int i = 1; i < chain.points.size(); ++i) {
      const QPointF a = chain.points[i - 1];
      const QPointF b = chain.points[i];
      // Linked points are midpoints of edges of one cell: half a sample apart
      // on both axes, or one sample apart on one.
      const double dx = std::abs(a.x() - b.x());
      const double dy = std::abs(a.y() - b.y());
      EXPECT_TRUE((dx == 0.5 && dy == 0.5) || (dx == 1.0 && dy == 0.0) || (dx == 0.0 && dy == 1.0))
        << a.x() << "," << a.y() << " - " << b.x() << "," << b.y();
      EXPECT_TRUE(used.insert(edge(a, b)).second) << "a segment was walked twice";
    }
  }
}

TEST(IsodoseContours, SmallGridsAreNeitherSmoothedNorContoured)
{
  const DoseGrid twoRows = {{0, 1, 0}, {1, 5, 1}};
  EXPECT_EQ(smoothDoseGrid(twoRows, 3, 2), twoRows);
  EXPECT_TRUE(isodoseChains(DoseGrid{{0, 1, 0}}, 3, 1, 0.5).isEmpty());
  EXPECT_TRUE(isodoseChains(DoseGrid{{0}, {1}, {0}}, 1, 3, 0.5).isEmpty());

  const DoseGrid grid = {{9, 0, 0}, {0, 0, 0}, {0, 0, 0}};
  const DoseGrid smoothed = smoothDoseGrid(grid, 3, 3);
  EXPECT_DOUBLE_EQ(smoothed[1][1], 1.0);  // the mean of the nine inputs
  EXPECT_DOUBLE_EQ(smoothed[0][0], 9.0);  // borders keep their values
}

TEST(IsodoseContours, CurvePassesThroughEveryPoint)
{
  const QVector<QPointF> points = {{0, 0}, {2, 0}, {2, 2}, {0, 2}};
  const QPainterPath open = contourPathFromPoints(points, false, 0.5);
  ASSERT_EQ(open.elementCount(), 1 + 3 * 3);
  for (int i = 0; i < points.size(); ++i)
    EXPECT_EQ(QPointF(open.elementAt(3 * i)), points[i]) << i;
  const QPainterPath closed = contourPathFromPoints(points, true, 0.5);
  EXPECT_EQ(closed.currentPosition(), points.first());
  EXPECT_TRUE(contourPathFromPoints({QPointF(1, 1)}, false, 0.5).isEmpty());
}

TEST(IsodoseContours, LinesAndLabelsReplaceThoseOfTheLastDraw)
{
  QGraphicsScene scene;
  QList<QGraphicsItem*> items;
  const DoseGrid grid = gaussianPeak(31, 5.0);
  const QVector<double> levels = {0.2, 0.5, 0.8};
  drawIsodoseContours(&scene, grid, levels, DoseColor::Viridis, 31, 31, 1.0, 4.0, true, &items, true);
  ASSERT_EQ(items.size(), 6);  // a line and its label for each level
  const int firstCount = scene.items().size();

  const double expected[3] = {std::log10(2.8), std::log10(5.5), std::log10(8.2)};
  int line = 0;
  for (QGraphicsItem* item : items) {
    auto* path = dynamic_cast<QGraphicsPathItem*>(item);
    ASSERT_NE(path, nullptr);
    if (path->zValue() == 2.0)
      continue;  // a label
    EXPECT_TRUE(path->pen().isCosmetic());
    EXPECT_EQ(path->pen().color(),
              ThemeManager::instance()->doseColorLookup(DoseColor::Viridis, expected[line]));
    EXPECT_EQ(path->pos(), QPointF(-15.5, -15.0));
    ++line;
  }
  EXPECT_EQ(line, 3);

  drawIsodoseContours(&scene, grid, levels, DoseColor::Viridis, 31, 31, 1.0, 4.0, true, &items, false);
  EXPECT_EQ(items.size(), 6);
  EXPECT_EQ(scene.items().size(), firstCount);
  for (QGraphicsItem* item : items) {
    auto* path = static_cast<QGraphicsPathItem*>(item);
    const QColor colour = path->zValue() == 2.0 ? path->brush().color() : path->pen().color();
    EXPECT_EQ(colour, QColor(Qt::white));
  }
}
