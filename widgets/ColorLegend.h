#pragma once

#include <QColor>
#include <QVector>
#include <QWidget>

class QLabel;
class QFontMetrics;

// A colour-scale legend: title, maximum, colour bar and minimum from top to
// bottom (left to right when horizontal). Translucent, white text, meant to
// float over a dark view. The bar runs linearly in value; in logarithmic mode
// its colours follow the logarithm of the value and a vertical bar carries
// ticks at 1, 2 and 5 times each power of ten.
class ColorLegend : public QWidget
{
public:
  // Orientation 0 is vertical, anything else horizontal.
  ColorLegend(int orientation, bool logScale, QWidget* parent, double minValue, double maxValue);

  // Repaints the bar only when the flag changes; the labels keep their
  // precision until the next range change.
  void setLogScale(bool on);
  // Does nothing when both values equal the stored ones within a relative
  // 1e-12; otherwise relabels (6 significant digits in log mode, else 3)
  // and repaints the bar.
  void setRange(double minValue, double maxValue);
  // Colour stops, lowest value first; repaints only when they differ.
  void setColors(const QVector<QColor>& colors);
  // Rich text is allowed; an empty title hides the title label.
  void setTitle(const QString& title);

  QSize sizeHint() const override;

  // The bar; reads the legend's values at every paint.
  class SpectrumWidget : public QWidget
  {
  public:
    explicit SpectrumWidget(QWidget* parent);

    // The bar inside the widget's contents rectangle.
    QRect barRect() const;
    // Where the bar is painted: barRect, moved right when the tick labels
    // (in the font of these metrics) would not fit on its left.
    QRect paintedBarRect(const QFontMetrics& metrics) const;
    // Colour of each gradient stop, stop i at position i / (n - 1).
    QVector<QColor> gradientStops() const;

    struct Tick
    {
      double value;
      int y;
    };
    // Ticks of a vertical logarithmic bar in paint order; empty otherwise.
    QVector<Tick> ticks(const QRect& bar, const QFontMetrics& metrics) const;

    ColorLegend* legend = nullptr;

  protected:
    void paintEvent(QPaintEvent* event) override;
  };

  QVector<QColor> colors;
  double minValue = 0.0;
  double maxValue = 0.0;
  bool logScale = false;
  int orientation = 0;
  QLabel* titleLabel = nullptr;
  QLabel* minLabel = nullptr;
  QLabel* maxLabel = nullptr;
  SpectrumWidget* spectrum = nullptr;

private:
  bool isVertical() const { return orientation == 0; }
};
