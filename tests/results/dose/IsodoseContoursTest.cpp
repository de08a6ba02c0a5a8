#include "IsodoseContours.h"
#include "ThemeManager.h"

#include <QGraphicsPathItem>
#include <QGraphicsScene>
#include <QPen>

#include <gtest/gtest.h>

#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>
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

// An edge between two neighbouring samples: (row, column) of its first
// sample and whether it runs along the row.
using SampleEdge = std::tuple<int, int, bool>;

// Checks that the lines of one level pass between every pair of neighbouring
// samples of which one lies above the level and the other not, crossing each
// such edge once at the point where the straight interpolation of the two
// samples' own values equals the level, and nowhere else.
void expectLinesBetweenSamples(const DoseGrid& grid, double level, const char* name)
{
  const int nr = static_cast<int>(grid.size());
  const int nc = static_cast<int>(grid.front().size());
  std::set<SampleEdge> expected;
  for (int r = 0; r < nr; ++r) {
    for (int c = 0; c < nc; ++c) {
      if (c + 1 < nc && (grid[r][c] > level) != (grid[r][c + 1] > level))
        expected.insert({r, c, true});
      if (r + 1 < nr && (grid[r][c] > level) != (grid[r + 1][c] > level))
        expected.insert({r, c, false});
    }
  }
  std::set<SampleEdge> crossed;
  for (const IsodoseChain& chain : isodoseChains(grid, nc, nr, level)) {
    EXPECT_EQ(chain.closed, chain.points.first() == chain.points.last()) << name;
    std::set<std::pair<double, double>> seen;
    for (int i = 0; i < chain.points.size(); ++i) {
      const QPointF p = chain.points[i];
      if (!(chain.closed && i == chain.points.size() - 1))
        EXPECT_TRUE(seen.insert({p.x(), p.y()}).second) << name << ": a line turns back at " << p.x() << "," << p.y();
      // Sample (c, r) stands at (c + 0.5, r).
      const double x = p.x() - 0.5;
      const double y = p.y();
      const bool alongRow = std::abs(y - std::round(y)) < 1e-9;
      const int r = static_cast<int>(alongRow ? std::round(y) : std::floor(y));
      const int c = static_cast<int>(alongRow ? std::floor(x) : std::round(x));
      ASSERT_TRUE(r >= 0 && c >= 0 && r < nr && c < nc) << name;
      const int r2 = alongRow ? r : r + 1;
      const int c2 = alongRow ? c + 1 : c;
      ASSERT_TRUE(r2 < nr && c2 < nc) << name << ": " << p.x() << "," << p.y();
      const double t = alongRow ? x - c : y - r;
      const double a = grid[r][c];
      const double b = grid[r2][c2];
      EXPECT_NE(a > level, b > level) << name << ": a point between two samples on one side, at " << p.x() << ","
                                      << p.y();
      EXPECT_NEAR(a + t * (b - a), level, 1e-9) << name << " at " << p.x() << "," << p.y();
      crossed.insert({r, c, alongRow});
    }
  }
  EXPECT_EQ(crossed, expected) << name << " at level " << level;
}

// A step from 10 % to 60 % of the maximum, and a one-voxel peak of 100 %
// standing among 60 % voxels: a 3 x 3 mean would lower the peak to 64 %.
DoseGrid stepAndPeak()
{
  DoseGrid grid(10, std::vector<double>(12, 0.1));
  for (auto& row : grid) {
    for (int c = 6; c < 12; ++c)
      row[c] = 0.6;
  }
  grid[4][8] = 1.0;
  return grid;
}

} // namespace

TEST(IsodoseContours, LinesRunBetweenSamplesAboveAndBelowTheirLevel)
{
  DoseGrid sparse(9, std::vector<double>(9, 0.0));
  sparse[0][0] = 1.0;  // in a corner
  sparse[4][8] = 0.7;  // on the border
  sparse[4][4] = 0.9;  // alone
  sparse[6][2] = 0.3;
  sparse[7][3] = 0.55;  // touching the last one at a corner only
  const DoseGrid saddles = {{1, 0, 1, 0}, {0, 1, 0, 1}, {1, 0, 1, 0}};
  const struct
  {
    const char* name;
    DoseGrid grid;
  } cases[] = {
    {"step and peak", stepAndPeak()},
    {"sparse", sparse},
    {"saddles", saddles},
    {"gaussian", gaussianPeak(21, 3.0)},
  };
  for (const auto& c : cases) {
    for (double level : {0.2, 0.5, 0.8})
      expectLinesBetweenSamples(c.grid, level, c.name);
  }
}

TEST(IsodoseContours, EveryLevelThatVoxelsReachHasALineAroundThem)
{
  const DoseGrid grid = stepAndPeak();
  // The 80 % line closes around the 100 % voxel alone.
  const QVector<IsodoseChain> high = isodoseChains(grid, 12, 10, 0.8);
  ASSERT_EQ(high.size(), 1);
  ASSERT_TRUE(high.first().closed);
  const QPolygonF ring(high.first().points);
  EXPECT_TRUE(ring.containsPoint(QPointF(8.5, 4), Qt::OddEvenFill));
  EXPECT_FALSE(ring.containsPoint(QPointF(7.5, 4), Qt::OddEvenFill));
  EXPECT_FALSE(ring.containsPoint(QPointF(8.5, 3), Qt::OddEvenFill));
  // The 50 % line runs down the step, with every 60 % voxel on its high side:
  // between the columns' centres at 5.5 and 6.5, where the interpolation of
  // 10 % and 60 % gives 50 %, at 6.3.
  const QVector<IsodoseChain> middle = isodoseChains(grid, 12, 10, 0.5);
  ASSERT_EQ(middle.size(), 1);
  EXPECT_FALSE(middle.first().closed);
  EXPECT_EQ(middle.first().points.size(), 10);
  for (const QPointF& p : middle.first().points)
    EXPECT_NEAR(p.x(), 6.3, 1e-9);
}

TEST(IsodoseContours, SaddlesFollowTheValueAtTheCellsCentre)
{
  // The centre of the cell holds 0.5: at 0.4 the two high corners join and
  // the lines cut off the low ones, at 0.6 they cut off the high ones.
  const DoseGrid grid = {{1, 0}, {0, 1}};
  const struct
  {
    double level;
    std::set<std::pair<double, double>> firstLowCorner;  // the line next to sample (0, 1)
  } cases[] = {{0.4, {{1.1, 0.0}, {1.5, 0.4}}}, {0.6, {{0.9, 0.0}, {0.5, 0.4}}}};
  for (const auto& c : cases) {
    const QVector<IsodoseChain> chains = isodoseChains(grid, 2, 2, c.level);
    ASSERT_EQ(chains.size(), 2) << c.level;
    bool found = false;
    for (const IsodoseChain& chain : chains) {
      ASSERT_EQ(chain.points.size(), 2);
      std::set<std::pair<double, double>> points;
      for (const QPointF& p : chain.points)
        points.insert({std::round(p.x() * 1e9) / 1e9, std::round(p.y() * 1e9) / 1e9});
      found = found || points == c.firstLowCorner;
    }
    EXPECT_TRUE(found) << c.level;
  }
}

TEST(IsodoseContours, LevelsAtOrAboveTheMaximumAndTinyGridsDrawNothing)
{
  const DoseGrid grid = gaussianPeak(9, 2.0);  // maximum exactly 1 at the centre
  EXPECT_TRUE(isodoseChains(grid, 9, 9, 1.0).isEmpty());  // equal is not above
  EXPECT_TRUE(isodoseChains(grid, 9, 9, 1.5).isEmpty());
  EXPECT_EQ(isodoseChains(grid, 9, 9, 0.999).size(), 1);
  EXPECT_TRUE(isodoseChains(DoseGrid{{0, 1, 0}}, 3, 1, 0.5).isEmpty());
  EXPECT_TRUE(isodoseChains(DoseGrid{{0}, {1}, {0}}, 1, 3, 0.5).isEmpty());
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
  QGraphicsPathItem* lastLine = nullptr;
  for (QGraphicsItem* item : items) {
    auto* path = dynamic_cast<QGraphicsPathItem*>(item);
    ASSERT_NE(path, nullptr);
    if (path->zValue() == 2.0) {
      // A label is centred on a point of the line it names.
      ASSERT_NE(lastLine, nullptr);
      const QPointF centre = path->sceneBoundingRect().center() - lastLine->pos();
      const QPolygonF polyline = lastLine->path().toSubpathPolygons().value(0);
      double nearest = 1e9;
      for (int i = 1; i < polyline.size(); ++i) {
        const QPointF a = polyline[i - 1];
        const QPointF d = polyline[i] - a;
        const double t = std::clamp(QPointF::dotProduct(centre - a, d) / QPointF::dotProduct(d, d), 0.0, 1.0);
        const QPointF gap = a + t * d - centre;
        nearest = std::min(nearest, std::hypot(gap.x(), gap.y()));
      }
      EXPECT_LT(nearest, 1e-6);
      continue;
    }
    lastLine = path;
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
