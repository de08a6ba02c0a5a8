/*
 * Draws the button icons from plain shapes whose sizes are fractions of the button's shorter side.
 * paint sets up the painter with no pen and a solid brush, measures the owner into an IconFrame
 * and hands both to one draw function. Functions that need more colours take them from
 * ThemeManager and change the brush as they go, so the order of their steps decides both the
 * colour of a shape and what lies on top.
 */
#include "ButtonIconPainter.h"

#include "ThemeManager.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygon>
#include <QPolygonF>
#include <QWidget>
#include <QtMath>

#include <algorithm>
#include <cmath>

namespace {

// Geometry of one paint: the owner's size and the derived measures. Most
// coordinates are computed in floating point and truncated toward zero, so
// that the icons land on the same pixels at every size.
struct IconFrame
{
  // The members are initialised in the order of their declaration, and half needs s to be set
  // before it. A button of 24 by 24 gives s 24, half 12.0 and cx and cy 11, the integer centre of
  // pixels 0 to 23.
  IconFrame(int width, int height)
    : w(width), h(height), s(std::min(width, height)), half(s / 2.0),
      cx((width - 1) / 2), cy((height - 1) / 2)
  {
  }

  int w;
  int h;
  int s;       // side of the square the icons are laid out in
  double half; // its half, real
  int cx;      // integer centre of the button
  int cy;
};

int trunc(double value)
{
  return static_cast<int>(value);
}

void fillTriangle(QPainter& painter, const QPolygon& triangle)
{
  painter.drawPolygon(triangle, Qt::OddEvenFill);
}

void fillTriangle(QPainter& painter, const QPolygonF& triangle)
{
  painter.drawPolygon(triangle, Qt::OddEvenFill);
}

void drawPlus(QPainter& p, const IconFrame& f)
{
  // Both bars share the length a and have a quarter of it as thickness. For s 40, a is 24 and the
  // centre 19, so the upright bar is 6 by 24 at (16, 7) and the level one 24 by 6 at (7, 16).
  const int a = trunc(0.6 * f.s);
  p.drawRect(QRect(f.cx - a / 8, f.cy - a / 2, a / 4, a));
  p.drawRect(QRect(f.cx - a / 2, f.cy - a / 8, a, a / 4));
}

void drawMinus(QPainter& p, const IconFrame& f)
{
  const int a = trunc(0.6 * f.s);
  p.drawRect(QRect(f.cx - a / 2, f.cy - a / 8, a, a / 4));
}

void drawLeft(QPainter& p, const IconFrame& f)
{
  const double h = f.half;
  const double s = f.s;
  // The corners stay real numbers here. For s 40 the tip is at x 12, the base at x 28, and the
  // base runs from y 8 to y 32.
  fillTriangle(p, QPolygonF({QPointF(h - 0.2 * s, h), QPointF(h + 0.2 * s, h - 0.3 * s),
                             QPointF(h + 0.2 * s, h + 0.3 * s)}));
}

void drawRight(QPainter& p, const IconFrame& f)
{
  const double h = f.half;
  const double s = f.s;
  fillTriangle(p, QPolygonF({QPointF(h + 0.2 * s, h), QPointF(h - 0.2 * s, h - 0.3 * s),
                             QPointF(h - 0.2 * s, h + 0.3 * s)}));
}

void drawMinimum(QPainter& p, const IconFrame& f)
{
  const double h = f.half;
  const double s = f.s;
  fillTriangle(p, QPolygon({QPoint(trunc(h - 0.15 * s), trunc(h)),
                            QPoint(trunc(h + 0.25 * s), trunc(h - 0.3 * s)),
                            QPoint(trunc(h + 0.25 * s), trunc(h + 0.3 * s))}));
  // The bar ends where the triangle's tip begins: for s 40 it covers x 10 to 14 and the tip is at
  // 14.
  p.drawRect(QRect(trunc(h - 0.15 * s - 0.1 * s), trunc(h - 0.3 * s), trunc(0.1 * s), trunc(0.6 * s)));
}

void drawMaximum(QPainter& p, const IconFrame& f)
{
  const double h = f.half;
  const double s = f.s;
  fillTriangle(p, QPolygon({QPoint(trunc(h + 0.15 * s), trunc(h)),
                            QPoint(trunc(h - 0.25 * s), trunc(h - 0.3 * s)),
                            QPoint(trunc(h - 0.25 * s), trunc(h + 0.3 * s))}));
  // Mirror image of drawMinimum, so the bar starts at the tip: x 26 for s 40.
  p.drawRect(QRect(trunc(h + 0.15 * s), trunc(h - 0.3 * s), trunc(0.1 * s), trunc(0.6 * s)));
}

void drawFocus(QPainter& p, const IconFrame& f, const QColor& color)
{
  const ThemeManager* theme = ThemeManager::instance();
  // rgb() leaves out the alpha value, so a translucent primary still counts as primary. The disc
  // takes the opposite colour of the ring, which keeps the two apart.
  const bool onPrimary = color.rgb() == theme->primary().rgb();
  const QColor ringColor = onPrimary ? theme->primary() : theme->secondary();
  const QColor discColor = onPrimary ? theme->secondary() : theme->primary();

  const double s = f.s;
  const double x0 = f.half;
  const double y0 = f.half + 1;

  // Crosshair.
  p.drawRect(QRect(trunc(x0 - 0.025 * s), trunc(y0 - 0.375 * s), trunc(0.05 * s), trunc(0.75 * s)));
  p.drawRect(QRect(trunc(x0 - 0.375 * s), trunc(y0 - 0.025 * s), trunc(0.75 * s), trunc(0.05 * s)));

  // Ring, outline only.
  p.setPen(QPen(ringColor, 0.05 * s, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
  // Without this the ring would be filled with the brush left from the crosshair. The pen is taken
  // away again afterwards, since the disc and the dot must have no outline.
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(QRect(trunc(x0 - 0.275 * s), trunc(y0 - 0.275 * s), trunc(0.55 * s), trunc(0.55 * s)),
                    0.275 * s, 0.275 * s);
  p.setPen(Qt::NoPen);

  // The disc comes after the crosshair and hides its middle. Its corner radius is half its side,
  // which turns the rounded rectangle into a circle; the ring and the dot do the same.
  p.setBrush(discColor);
  p.drawRoundedRect(QRect(trunc(x0 - 0.175 * s), trunc(y0 - 0.175 * s), trunc(0.35 * s), trunc(0.35 * s)),
                    0.175 * s, 0.175 * s);

  p.setBrush(ringColor);
  p.drawRoundedRect(QRect(trunc(x0 - 0.025 * s), trunc(y0 - 0.025 * s), trunc(0.05 * s), trunc(0.05 * s)),
                    0.025 * s, 0.025 * s);
}

void drawDiscard(QPainter& p, const IconFrame& f)
{
  // All measures of the bin follow from b in whole pixels. For s 50, b is 30, e is 3 and m is 6,
  // and the centre is 24.
  const int b = trunc(0.6 * f.s);
  const int e = b / 10;
  const int m = b / 5;
  const int cx = f.cx;
  const int cy = f.cy;

  QPainterPath bin;
  // Body and lid overlap, for b 30 between y 17 and y 20. The default odd-even rule would leave
  // that strip empty.
  bin.setFillRule(Qt::WindingFill);
  bin.addRect(QRectF(trunc(cx - 4.5 * e), cy - b / 4, 9 * e, trunc(b / 1.15)));  // body
  bin.addRect(QRectF(trunc(cx - 5.5 * e), cy - b / 3, 11 * e, m));              // lid
  bin.addRect(QRectF(cx - e, cy - b / 3 - m, m, m));                            // handle

  // Three slots of width e, set 2 * e apart. For b 30 they start at x 16, 22 and 28 and run from y
  // 20, the lid's lower edge, for 16 pixels.
  QPainterPath cuts;
  const int slotHeight = trunc(b / 1.8);
  const int slotTop = cy - b / 7;
  for (const double offset : {-2.0 * e, 0.0, 2.0 * e})
    cuts.addRect(QRectF(trunc(cx - 0.5 * e + offset), slotTop, e, slotHeight));

  // Subtracting the slots leaves real holes, so the button's background shows through whatever its
  // colour.
  p.drawPath(bin.subtracted(cuts));
}

void drawSave(QPainter& p, const IconFrame& f)
{
  const ThemeManager* theme = ThemeManager::instance();
  const double s = f.s;
  const int cx = f.cx;
  const int cy = f.cy;

  p.drawRect(QRect(trunc(cx - 0.25 * s), trunc(cy - 0.25 * s), trunc(0.55 * s), trunc(0.55 * s)));

  const QColor tertiary = theme->tertiary();
  // The body above still has the colour passed to paint. The corner is painted over in tertiary,
  // not cut away, so it looks bevelled on a tertiary background.
  p.setBrush(tertiary);
  const int top = trunc(cy - 0.25 * s);
  fillTriangle(p, QPolygon({QPoint(trunc(cx + 0.2 * s), top), QPoint(trunc(cx + 0.3 * s), top),
                            QPoint(trunc(cx + 0.3 * s), trunc(cy - 0.15 * s))}));
  p.fillRect(QRect(trunc(cx - 0.12 * s), trunc(cy - 0.21 * s), trunc(0.3 * s), trunc(0.18 * s)), tertiary);
  p.drawRoundedRect(QRectF(trunc(cx - 0.06 * s), cy, trunc(0.18 * s), trunc(0.18 * s)), 0.1 * s, 0.1 * s);

  p.setBrush(theme->secondary());
  const QRect shutter(trunc(cx + 0.08 * s), trunc(cy - 0.19 * s), trunc(0.06 * s), trunc(0.13 * s));
  // bottomRight of a QRect lies one pixel inside width and height, so a shutter 3 pixels wide has
  // polygon corners 2 apart.
  p.drawPolygon(QPolygon({shutter.topLeft(), shutter.topRight(), shutter.bottomRight(), shutter.bottomLeft()}),
                Qt::OddEvenFill);
}

void drawLoad(QPainter& p, const IconFrame& f)
{
  const ThemeManager* theme = ThemeManager::instance();
  const double h = f.half;
  const double s = f.s;

  p.setBrush(theme->secondary());
  p.drawRoundedRect(QRect(trunc(h - 0.35 * s), trunc(h - 0.15 * s), trunc(0.7 * s), trunc(0.4 * s)),
                    0.05 * s, 0.05 * s);
  // The tab reaches 0.1 * s down into the folder, which hides its lower rounded corners.
  p.drawRoundedRect(QRect(trunc(h - 0.25 * s), trunc(h - 0.25 * s), trunc(0.3 * s), trunc(0.2 * s)),
                    0.05 * s, 0.05 * s);

  // Upward arrow over the folder's middle.
  p.setBrush(theme->tertiary());
  // g lies slightly below the middle of the folder's front. For s 40 it is 14 + 8 + 0.6 = 22.6,
  // which puts m at 20, the arrow's tip at 16 and the shaft's end at 28.
  const double g = trunc(h - 0.15 * s) + 0.5 * trunc(0.4 * s) + 0.05 * (0.2 * s + 0.1 * s);
  // Shaft and head share this rounded height, so no gap can open between them.
  const int m = trunc(g - 0.06 * s);
  p.drawRect(QRect(trunc(h - 0.05 * s), m, trunc(0.1 * s), trunc(0.2 * s)));
  fillTriangle(p, QPolygon({QPoint(trunc(h - 0.1 * s), m), QPoint(trunc(h), trunc(g - 0.16 * s)),
                            QPoint(trunc(h + 0.1 * s), m)}));
}

void drawSettings(QPainter& p, const IconFrame& f)
{
  const ThemeManager* theme = ThemeManager::instance();
  const double centreX = f.w / 2.0;
  const double centreY = f.h / 2.0;
  const double c = std::min(0.75 * f.w, 0.75 * f.h);
  const double outer = 0.45 * c;
  const double inner = 0.38 * c;
  const double hole = 0.11 * c;
  const auto at = [&](double radius, double angle) {
    return QPointF(centreX + radius * std::cos(angle), centreY + radius * std::sin(angle));
  };

  // Sixteen teeth fill the circle, one every 22.5 degrees, and each tooth takes 45 percent of its
  // step.
  const double step = M_PI / 8;
  const double tooth = 0.45 * step;
  QPainterPath gear;
  gear.moveTo(at(outer, 0));
  // Each turn runs along the tooth's top, drops to the inner radius and follows the valley to the
  // next tooth; the next turn's first line climbs back. After the last turn closeSubpath draws
  // that climb. In a 40 by 40 button the outer radius is 13.5 and the inner one 11.4.
  for (int i = 0; i < 16; ++i) {
    const double theta = i * step;
    gear.lineTo(at(outer, theta));
    gear.lineTo(at(outer, theta + tooth));
    gear.lineTo(at(inner, theta + tooth));
    gear.lineTo(at(inner, theta + step));
  }
  gear.closeSubpath();

  p.setBrush(theme->primary());
  p.drawPath(gear);
  // The hub is a disc painted over the gear, not a hole, so it must come last.
  p.setBrush(theme->secondary());
  p.drawEllipse(QRectF(centreX - hole, centreY - hole, 2 * hole, 2 * hole));
}

} // namespace

ButtonIconPainter::ButtonIconPainter(QWidget* owner)
  : m_owner(owner)
{
}

void ButtonIconPainter::paint(QPainter& painter, ButtonIcon icon, const QColor& color) const
{
  // The painter's state is not saved, so pen, brush and antialiasing stay changed for the caller.
  painter.setPen(Qt::NoPen);
  painter.setBrush(QBrush(color, Qt::SolidPattern));
  painter.setRenderHint(QPainter::Antialiasing);

  const IconFrame frame(m_owner->width(), m_owner->height());
  // A new ButtonIcon value needs its own case here.
  switch (icon) {
  case ButtonIcon::Plus: drawPlus(painter, frame); break;
  case ButtonIcon::Minus: drawMinus(painter, frame); break;
  case ButtonIcon::Left: drawLeft(painter, frame); break;
  case ButtonIcon::Right: drawRight(painter, frame); break;
  case ButtonIcon::Minimum: drawMinimum(painter, frame); break;
  case ButtonIcon::Maximum: drawMaximum(painter, frame); break;
  case ButtonIcon::Focus: drawFocus(painter, frame, color); break;
  case ButtonIcon::Discard: drawDiscard(painter, frame); break;
  case ButtonIcon::Save: drawSave(painter, frame); break;
  case ButtonIcon::Load: drawLoad(painter, frame); break;
  case ButtonIcon::Settings: drawSettings(painter, frame); break;
  }
}
