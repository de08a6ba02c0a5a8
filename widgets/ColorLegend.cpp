/*
 * Shows a colour scale with labels for its ends and, when it is vertical and logarithmic, ticks
 * beside the bar. The setters for range, colours and scale change fields of ColorLegend and ask
 * spectrum to repaint. SpectrumWidget reads those fields through legend on each paint. paintEvent
 * places the bar first, then computes the ticks and gradient stops for it.
 */
#include "ColorLegend.h"

#include "ThemeManager.h"

#include <QBoxLayout>
#include <QFontMetrics>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace {

// A logarithmic scale gets six significant digits instead of three: 1234.5 reads "1234.5" there
// and "1.23e+03" on a linear one.
QString rangeLabel(double value, bool logScale)
{
  return QString::number(value, 'g', logScale ? 6 : 3);
}

// The comparison is relative, to about twelve digits, so zero equals only zero and even a tiny
// step away from it counts as a change.
bool sameValue(double a, double b)
{
  return qFuzzyCompare(a, b);
}

} // namespace

// The colour table is read from the theme once, here; later ones arrive through setColors.
ColorLegend::ColorLegend(int orientation, bool logScale, QWidget* parent, double minValue, double maxValue)
  : QWidget(parent)
  , colors(ThemeManager::instance()->currentDoseColorTable())
  , minValue(minValue)
  , maxValue(maxValue)
  , logScale(logScale)
  , orientation(orientation)
{
  setAutoFillBackground(false);
  setAttribute(Qt::WA_TranslucentBackground);

  auto* layout = new QBoxLayout(isVertical() ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
  layout->setContentsMargins(10, 10, 10, 10);
  layout->setSpacing(4);

  titleLabel = new QLabel(this);
  titleLabel->setAlignment(Qt::AlignCenter);
  titleLabel->hide();
  layout->addWidget(titleLabel);

  maxLabel = new QLabel(QString::number(maxValue, 'g', 3), this);
  maxLabel->setAlignment(Qt::AlignCenter);
  layout->addWidget(maxLabel);

  spectrum = new SpectrumWidget(this);
  spectrum->setMinimumSize(isVertical() ? QSize(24, 120) : QSize(120, 24));
  // The stretch factor gives all spare length to the bar, while the labels keep their natural
  // size.
  layout->addWidget(spectrum, 1);

  minLabel = new QLabel(QString::number(minValue, 'g', 3), this);
  minLabel->setAlignment(Qt::AlignCenter);
  layout->addWidget(minLabel);

  setLayout(layout);
  QPalette pal = palette();
  pal.setBrush(QPalette::All, QPalette::WindowText, QColor(Qt::white));
  setPalette(pal);
  for (QLabel* label : {titleLabel, maxLabel, minLabel})
    label->setStyleSheet(QStringLiteral("color: white;"));
}

void ColorLegend::setLogScale(bool on)
{
  if (on == logScale)
    return;
  logScale = on;
  spectrum->update();
}

void ColorLegend::setRange(double newMin, double newMax)
{
  if (sameValue(newMin, minValue) && sameValue(newMax, maxValue))
    return;
  minValue = newMin;
  maxValue = newMax;
  // The digits follow the scale in force at this call, so setLogScale belongs before setRange when
  // both change.
  minLabel->setText(rangeLabel(minValue, logScale));
  maxLabel->setText(rangeLabel(maxValue, logScale));
  spectrum->update();
}

void ColorLegend::setColors(const QVector<QColor>& newColors)
{
  if (newColors == colors)
    return;
  colors = newColors;
  spectrum->update();
}

void ColorLegend::setTitle(const QString& title)
{
  titleLabel->setText(title);
  // A hidden label takes no room in the layout, so an untitled legend loses no space.
  titleLabel->setVisible(!title.isEmpty());
}

QSize ColorLegend::sizeHint() const
{
  return isVertical() ? QSize(98, 300) : QSize(300, 85);
}

// The cast is unchecked: the parent must be a ColorLegend.
ColorLegend::SpectrumWidget::SpectrumWidget(QWidget* parent)
  : QWidget(parent)
  , legend(static_cast<ColorLegend*>(parent))
{
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

QRect ColorLegend::SpectrumWidget::barRect() const
{
  const QRect contents = contentsRect();
  const int left = static_cast<int>(contents.width() * 0.5 - 10);
  // Both corners are inclusive, so the bar is 20 pixels wide. With contents 78 wide it covers x 29
  // to 48.
  return QRect(QPoint(left, contents.top()), QPoint(left + 19, contents.bottom()));
}

QRect ColorLegend::SpectrumWidget::paintedBarRect(const QFontMetrics& metrics) const
{
  QRect bar = barRect();
  // Tick labels end 11 px left of the bar; a centred bar in a narrow legend
  // would cut them off, so the bar moves right as far as the widget allows.
  int widest = 0;
  // ticks uses only the top and bottom of the bar, so moving it sideways afterwards leaves the
  // tick list valid.
  for (const Tick& tick : ticks(bar, metrics))
    widest = std::max(widest, metrics.horizontalAdvance(QString::number(tick.value, 'g', 2)));
  // With a widest label of 25 and the bar at 29, 7 pixels are missing and the bar moves to 36. In
  // contents only 24 wide there is room for just 2.
  const int shortfall = widest + 11 - bar.left();
  if (shortfall > 0)
    bar.translate(std::min(shortfall, std::max(0, contentsRect().right() - bar.right())), 0);
  return bar;
}

QVector<QColor> ColorLegend::SpectrumWidget::gradientStops() const
{
  const QVector<QColor>& colors = legend->colors;
  const int n = colors.size();
  QVector<QColor> stops;
  if (n == 0)
    return stops;
  // A single colour would make the division by n - 1 below a division by zero.
  if (n == 1)
    return {colors.first()};
  const double minValue = legend->minValue;
  const double maxValue = legend->maxValue;
  // The logarithm needs a positive, increasing range; without one the colours keep their order.
  const bool logMapping = legend->logScale && minValue > 0.0 && minValue < maxValue;
  stops.reserve(n);
  for (int i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / (n - 1);
    int k = i;
    if (logMapping) {
      // Stop i stands for a value spaced evenly over the range, and that value's logarithmic
      // position selects the colour. For a range of 1 to 100 and five colours, stop 1 has v 25.75
      // and u about 0.71, so it takes colour 3.
      const double v = minValue + (maxValue - minValue) * t;
      double u = (std::log(v) - std::log(minValue)) / (std::log(maxValue) - std::log(minValue));
      u = std::clamp(u, 0.0, 1.0);
      k = std::clamp(static_cast<int>(std::lround((n - 1) * u)), 0, n - 1);
    }
    stops.append(colors.at(k));
  }
  return stops;
}

QVector<ColorLegend::SpectrumWidget::Tick> ColorLegend::SpectrumWidget::ticks(const QRect& bar,
                                                                             const QFontMetrics& metrics) const
{
  QVector<Tick> result;
  const double minValue = legend->minValue;
  const double maxValue = legend->maxValue;
  // A scale without a positive, increasing range has no decades to mark.
  if (!legend->logScale || !legend->isVertical() || !(maxValue > minValue) || !(maxValue > 0.0)
      || !std::isfinite(minValue) || !std::isfinite(maxValue))
    return result;

  // A minimum of zero or less has no logarithm, so the scale starts eight decades below the
  // maximum instead, but not under 1e-12.
  const double lo = minValue > 0.0 ? minValue : std::max(1e-12, maxValue * 1e-8);
  const int a = static_cast<int>(std::floor(std::log10(lo)));
  const int b = static_cast<int>(std::ceil(std::log10(maxValue)));
  QVector<double> candidates;
  // At most sixteen powers of ten are tried, counted down from the top. A range of 3 to 40 tries 1
  // to 100 and keeps 5, 10 and 20.
  for (int p = std::max(a, b - 15); p <= b; ++p) {
    for (double mantissa : {1.0, 2.0, 5.0}) {
      const double v = mantissa * std::pow(10.0, p);
      if (minValue <= v && v <= maxValue)
        candidates.append(v);
    }
  }

  const double base = minValue > 0.0 ? minValue : lo;
  const int ascent = metrics.ascent();
  const int height = metrics.height();
  for (double v : qAsConst(candidates)) {
    // The ends already have their own labels above and below the bar.
    if (sameValue(v, minValue) || sameValue(v, maxValue))
      continue;
    // f runs from 0 at the base to 1 at the maximum, and y is counted up from the bottom. On a bar
    // from y 0 to y 199 with range 1 to 100, the value 10 has f 0.5 and lands at y 99.
    const double f = (std::log(v) - std::log(base)) / (std::log(maxValue) - std::log(base));
    int y = bar.bottom() - static_cast<int>((bar.bottom() - bar.top() + 1) * f + 0.5);
    // A tick too close to the lower end is set to a fixed height above it. With bottom 200, ascent
    // 11 and height 14, a y of 192 or more becomes 185.
    if (y + ascent / 2 >= bar.bottom() - 3)
      y = bar.bottom() - height / 2 - 8;
    // At the upper end a label that would stick out is dropped, not moved.
    if (y - height / 2 < bar.top())
      continue;
    result.append({v, y});
  }
  return result;
}

void ColorLegend::SpectrumWidget::paintEvent(QPaintEvent*)
{
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QFont tickFont = painter.font();
  tickFont.setPointSize(8);
  // Bar placement and text drawing must measure with the same font, so the metrics come from
  // tickFont and the painter gets that font before the labels.
  const QFontMetrics metrics(tickFont);
  const QRect bar = paintedBarRect(metrics);
  const QVector<Tick> tickList = ticks(bar, metrics);

  // A vertical gradient starts at the bottom, which puts the first colour at the minimum's end.
  QLinearGradient gradient = legend->isVertical() ? QLinearGradient(0, bar.bottom(), 0, bar.top())
                                                  : QLinearGradient(bar.left(), 0, bar.right(), 0);
  const QVector<QColor> stops = gradientStops();
  if (stops.size() == 1) {
    // One colour: a plain bar rather than a stop at 0/0.
    gradient.setColorAt(0.0, stops.first());
    gradient.setColorAt(1.0, stops.first());
  } else {
    for (int i = 0; i < stops.size(); ++i)
      gradient.setColorAt(static_cast<double>(i) / (stops.size() - 1), stops.at(i));
  }
  // Without colours only the white outline is drawn.
  if (!stops.isEmpty())
    painter.fillRect(bar, gradient);
  painter.setPen(QPen(QBrush(Qt::white), 1.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
  painter.drawRect(bar);

  painter.setFont(tickFont);
  for (const Tick& tick : tickList) {
    painter.drawLine(bar.left() - 5, tick.y, bar.left() - 2, tick.y);
    const QString text = QString::number(tick.value, 'g', 2);
    // The gap of 11 must match the one in paintedBarRect, which reserves room for the labels. Text
    // is drawn from its baseline, so half the ascent is added to centre it on the tick.
    const int right = bar.left() - 11;
    painter.drawText(right - metrics.horizontalAdvance(text), tick.y + metrics.ascent() / 2, text);
  }
  painter.setFont(QFont());
}
