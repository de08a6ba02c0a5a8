/*
 * Paints the check box by hand: paintEvent asks the current style where the indicator and the
 * label belong, then draws a rounded box, a tick if checked, and the text.
 */
#include "TavoCheckBox.h"

#include "ThemeManager.h"
#include "ThemeStyleSheets.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QStyleOptionButton>

namespace {

// A tick whose short arm runs down from the left to the lowest point and whose
// long arm rises to the upper right, scaled to the indicator.
QPainterPath tickPath(const QRect& indicator)
{
  const double x1 = indicator.left();
  const double y1 = indicator.top();
  const double x2 = indicator.right();
  const double y2 = indicator.bottom();
  // QRect's right and bottom are the last pixels inside, hence the 1: columns 0 to 19 give w = 20.
  const double w = x2 - x1 + 1;
  const double h = y2 - y1 + 1;

  // For a 20 by 20 indicator at the origin the path starts at (4, 8), reaches its lowest point at
  // (8, 15) and rises to (17.5, 4). The fixed offsets that give the arms their thickness do not
  // scale with the indicator.
  QPainterPath path(QPointF(x1 + 0.2 * w, y1 + 0.4 * h));
  path.lineTo(x1 + 0.2 * w + 2, y1 + 0.4 * h + 2);
  path.lineTo(x1 + 0.4 * w, y2 - 0.2 * h);
  path.lineTo(x1 + 0.4 * w + 2, y2 - 0.2 * h - 2);
  path.lineTo(x2 - 0.15 * w + 1.5, y1 + 0.2 * h);
  path.lineTo(x2 - 0.15 * w - 0.5, y1 + 0.2 * h - 2);
  path.lineTo(x1 + 0.4 * w, y2 - 0.2 * h - 4);
  path.closeSubpath();
  return path;
}

} // namespace

TavoCheckBox::TavoCheckBox(const QString& text, QWidget* parent)
  : QCheckBox(text, parent)
{
  applyTransparentBackground();
}

void TavoCheckBox::applyTransparentBackground()
{
  setStyleSheet(QStringLiteral("QCheckBox { background-color: transparent; }"));
}

QSize TavoCheckBox::sizeHint() const
{
  return QCheckBox::sizeHint() + QSize(4, 4);
}

void TavoCheckBox::paintEvent(QPaintEvent* /*event*/)
{
  const ThemeManager* theme = ThemeManager::instance();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);

  QStyleOptionButton option;
  initStyleOption(&option);
  const QRect indicator = style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, this);
  QRect label = style()->subElementRect(QStyle::SE_CheckBoxContents, &option, this);
  // setLeft keeps the right edge, so the label gets 5 pixels narrower instead of moving.
  label.setLeft(label.left() + 5);

  painter.setBrush(theme->primary());
  painter.setPen(QPen(theme->secondary(), 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
  // The 2-pixel pen is centred on the outline; without the inset, half of it would fall outside
  // the indicator.
  painter.drawRoundedRect(indicator.adjusted(1, 1, -1, -1), 3, 3);

  painter.setPen(Qt::NoPen);
  if (isChecked())
    drawTick(painter, indicator);

  // Text is drawn with the pen, so it would be invisible under the NoPen set above.
  painter.setPen(theme->secondary());
  painter.drawText(label, Qt::AlignLeft | Qt::AlignVCenter, text());
}

void TavoCheckBox::drawTick(QPainter& painter, const QRect& indicator) const
{
  painter.setBrush(ThemeStyleSheets::checkMarkColor());
  painter.setPen(Qt::NoPen);
  painter.drawPath(tickPath(indicator));
}
