/*
 * Exercises the colour legend through its labels, its tick list, its gradient stops and finally
 * its painted pixels. Most of the tests set a range and read the result straight from the widget's
 * members, without showing it. Tests that depend on painting use ShownLegend, which puts the
 * legend in an exposed window, and PaintCounter, which counts repaints. Orientation 0 is the
 * vertical legend and 1 the horizontal one. Paint events arrive through the event loop, so
 * processEvents() has to run between a change and any check of its effect on screen.
 */
#include "ColorLegend.h"
#include "Screenshots.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Counts the paints of one widget.
class PaintCounter : public QObject
{
public:
  explicit PaintCounter(QWidget* watched) { watched->installEventFilter(this); }
  int paints = 0;

protected:
  // Returning false passes the event on, so the watched widget still paints as usual.
  bool eventFilter(QObject*, QEvent* event) override
  {
    if (event->type() == QEvent::Paint)
      ++paints;
    return false;
  }
};

// A vertical legend inside a visible black window. The frame is declared first because the
// legend's initializer takes it as parent, and as parent it also deletes the legend.
struct ShownLegend
{
  QWidget frame;
  ColorLegend* legend;
  explicit ShownLegend(bool logScale)
    : legend(new ColorLegend(0, logScale, &frame, 0.0, 0.0))
  {
    frame.setStyleSheet(QStringLiteral("background: black;"));
    frame.resize(120, 320);
    legend->setGeometry(0, 0, 98, 300);
    frame.show();
    // Paint events reach only an exposed window. The call after this one works off those from
    // showing it.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&frame));
    QApplication::processEvents();
  }
};

TEST(ColorLegendTest, RangeLabelsFollowTheScaleThatWasActiveAtTheLastRangeChange)
{
  ColorLegend linear(0, false, nullptr, 0.0, 0.0);
  linear.setRange(0.5, 800.25);
  // On the linear scale the large value loses its decimals while the small one keeps its own; the
  // logarithmic legend below shows 800.25 in full.
  EXPECT_EQ(linear.maxLabel->text(), "800");
  EXPECT_EQ(linear.minLabel->text(), "0.5");

  ColorLegend logarithmic(0, true, nullptr, 0.0, 0.0);
  logarithmic.setRange(0.5, 800.25);
  EXPECT_EQ(logarithmic.maxLabel->text(), "800.25");
  EXPECT_EQ(logarithmic.minLabel->text(), "0.5");

  // Switching the scale alone keeps the old precision until the range moves.
  linear.setLogScale(true);
  EXPECT_EQ(linear.maxLabel->text(), "800");
  linear.setRange(0.5, 800.5);
  EXPECT_EQ(linear.maxLabel->text(), "800.5");
}

TEST(ColorLegendTest, UnchangedValuesNeitherRelabelNorRepaint)
{
  ShownLegend shown(false);
  ColorLegend& legend = *shown.legend;
  legend.setRange(1.0, 2.0);
  // Delivers the repaint caused by the first range before the counter is attached, so that it is
  // not counted.
  QApplication::processEvents();
  PaintCounter counter(legend.spectrum);

  // Any relabelling would overwrite this text, which makes a needless update visible.
  legend.maxLabel->setText(QStringLiteral("marker"));
  // The shift of 1e-14 is a different double from 1.0, so the range must be compared with a
  // tolerance to count as unchanged.
  legend.setRange(1.0 + 1e-14, 2.0);
  legend.setColors(QVector<QColor>(legend.colors));
  legend.setLogScale(false);
  QApplication::processEvents();
  EXPECT_EQ(counter.paints, 0);
  EXPECT_EQ(legend.maxLabel->text(), "marker");

  legend.setRange(1.0, 3.0);
  QApplication::processEvents();
  // At least one, because the window system may ask for further paints of its own.
  EXPECT_GE(counter.paints, 1);
  EXPECT_EQ(legend.maxLabel->text(), "3");
}

TEST(ColorLegendTest, TitleIsShownOnlyWhileItHasText)
{
  ColorLegend legend(0, false, nullptr, 0.0, 0.0);
  EXPECT_TRUE(legend.titleLabel->isHidden());
  legend.setTitle(QStringLiteral("<html>E<sub>dep</sub> (MeV)</html>"));
  EXPECT_FALSE(legend.titleLabel->isHidden());
  legend.setTitle(QString());
  EXPECT_TRUE(legend.titleLabel->isHidden());
  EXPECT_EQ(legend.sizeHint(), QSize(98, 300));
  EXPECT_EQ(ColorLegend(1, false, nullptr, 0, 0).sizeHint(), QSize(300, 85));
}

TEST(ColorLegendTest, LogarithmicTicksSitAtTheirDecadePositions)
{
  ColorLegend legend(0, true, nullptr, 0.0, 0.0);
  legend.setRange(1e-3, 1.0);
  // With a height of 101 the bottom is y = 100, as a QRect's bottom is its top plus height minus
  // 1.
  const QRect bar(10, 0, 20, 101);
  QFont font;
  font.setPointSize(8);
  const QFontMetrics metrics(font);
  const auto ticks = legend.spectrum->ticks(bar, metrics);

  QVector<double> values;
  for (const auto& tick : ticks)
    values.append(tick.value);
  // The end values carry no tick: their labels show them.
  for (double v : values) {
    EXPECT_NE(v, 1e-3);
    EXPECT_NE(v, 1.0);
  }
  auto at = [&](double value) {
    for (const auto& tick : ticks)
      if (qFuzzyCompare(tick.value, value))
        return tick.y;
    // Marks a value without a tick.
    return -1;
  };
  ASSERT_NE(at(0.01), -1);
  // 0.01 is one of three decades up: 101 / 3 = 33.67, which rounds to 34 pixels above the bottom.
  EXPECT_EQ(bar.bottom() - at(0.01), 34);
}

TEST(ColorLegendTest, TickRangeRulesForZeroMinimumWideRangesAndHorizontalBars)
{
  QFont font;
  font.setPointSize(8);
  const QFontMetrics metrics(font);
  const QRect tall(10, 0, 20, 4001);

  ColorLegend fromZero(0, true, nullptr, 0.0, 0.0);
  fromZero.setRange(0.0, 10.0);
  auto ticks = fromZero.spectrum->ticks(tall, metrics);
  ASSERT_FALSE(ticks.isEmpty());
  EXPECT_DOUBLE_EQ(ticks.first().value, 1e-7);  // ten times 1e-8 of the maximum
  // The tick at 1 lies 7/8 of the way up a scale from 1e-7 to 10.
  for (const auto& tick : ticks) {
    if (tick.value == 1.0) {
      EXPECT_EQ(tall.bottom() - tick.y, static_cast<int>(4001 * 7.0 / 8.0 + 0.5));
    }
  }

  ColorLegend wide(0, true, nullptr, 0.0, 0.0);
  // The range covers 20 decades, but ticks stop 15 decades below the maximum. The factor 0.999
  // below allows for rounding in the tick values.
  wide.setRange(1e-20, 1.0);
  for (const auto& tick : wide.spectrum->ticks(tall, metrics))
    EXPECT_GE(tick.value, 1e-15 * 0.999);

  ColorLegend horizontal(1, true, nullptr, 0.0, 0.0);
  horizontal.setRange(1e-3, 1.0);
  EXPECT_TRUE(horizontal.spectrum->ticks(tall, metrics).isEmpty());
}

TEST(ColorLegendTest, LogarithmicColourMappingAndDegenerateInputs)
{
  ColorLegend legend(0, true, nullptr, 0.0, 0.0);
  // Eleven colours put colour i at position i / 10, and each has its own red value, so a stop can
  // be traced to its index.
  QVector<QColor> ramp;
  for (int i = 0; i < 11; ++i)
    ramp.append(QColor(i * 20, 0, 0));
  legend.setColors(ramp);
  legend.setRange(1.0, 1000.0);
  // Stops are evenly spaced along the bar and each takes the colour of the value found there. For
  // the second stop, 0.668 * 10 = 6.68 goes to the nearest colour, 7.
  const QVector<QColor> stops = legend.spectrum->gradientStops();
  ASSERT_EQ(stops.size(), 11);
  EXPECT_EQ(stops.first(), ramp.first());
  EXPECT_EQ(stops.last(), ramp.last());
  // Position 0.1 holds the value 100.9, whose logarithmic place is
  // ln(100.9) / ln(1000) = 0.668: colour 7 of 0..10.
  EXPECT_EQ(stops.at(1), ramp.at(7));

  // A non-positive minimum falls back to the linear mapping.
  legend.setRange(0.0, 1000.0);
  EXPECT_EQ(legend.spectrum->gradientStops(), ramp);

  // Degenerate inputs paint without trouble: one colour, none, a range that
  // is not positive on a log scale.
  ShownLegend shown(true);
  // A single colour leaves no interval to blend over. The event calls here make each degenerate
  // state go through a real paint.
  shown.legend->setColors({QColor(Qt::red)});
  shown.legend->setRange(-5.0, -1.0);
  QApplication::processEvents();
  shown.legend->setColors({});
  shown.legend->setRange(0.0, 0.0);
  QApplication::processEvents();
  EXPECT_TRUE(shown.legend->spectrum->ticks(QRect(0, 0, 20, 300), QFontMetrics(QFont())).isEmpty());
}

TEST(ColorLegendTest, PaintsAGradientBarWithTicks)
{
  ShownLegend shown(true);
  shown.legend->setTitle(QStringLiteral("<html>D (Gy)</html>"));
  shown.legend->setRange(1e-3, 10.0);
  QApplication::processEvents();
  const QImage image = shown.frame.grab().toImage();
  QFont tickFont;
  tickFont.setPointSize(8);
  // The bar's place depends on the width of the labels, so the same 8-point font is needed. Adding
  // the spectrum's position gives frame coordinates because the legend sits at the frame's origin.
  const QRect bar = shown.legend->spectrum->paintedBarRect(QFontMetrics(tickFont)).translated(shown.legend->spectrum->pos());
  // The tick labels fit beside the bar.
  EXPECT_GE(bar.left() - shown.legend->spectrum->pos().x(), QFontMetrics(tickFont).horizontalAdvance("0.005") + 11);
  // The top of the bar in the last colour of the map; the bottom, where the
  // logarithmic colours climb fast, well apart from it.
  const QColor bottom = image.pixelColor(bar.center().x(), bar.bottom() - 2);
  // Two pixels inside the bar, to stay off its edge.
  const QColor top = image.pixelColor(bar.center().x(), bar.top() + 2);
  const QColor last = shown.legend->colors.last();
  EXPECT_LT(std::abs(top.red() - last.red()) + std::abs(top.green() - last.green()), 20);
  EXPECT_GT(std::abs(bottom.green() - top.green()) + std::abs(bottom.red() - top.red()), 60);
  saveScreenshot(&shown.frame, QStringLiteral("color_legend_log.png"));
}

} // namespace
