/*
 * Animates a small atom: a timer advances two angles and asks for a repaint, and paintEvent draws
 * from those angles. The theme's colours are read at each paint, so a theme change shows without a
 * signal connection.
 */
#include "HydrogenAtomWidget.h"

#include "ThemeManager.h"

#include <QPainter>
#include <QTimer>

#include <algorithm>

HydrogenAtomWidget::HydrogenAtomWidget(QWidget* parent) : QWidget(parent)
{
  m_timer = new QTimer(this);
  connect(m_timer, &QTimer::timeout, this, &HydrogenAtomWidget::updateAnimation);
  m_timer->start(16);
}

void HydrogenAtomWidget::updateAnimation()
{
  // At 16 ms a tick, the electron needs 180 ticks, about 2.9 s, for a turn and the nucleus 720,
  // about 11.5 s.
  m_electronAngle += 2.0;
  m_nucleusAngle += 0.5;
  if (m_electronAngle >= 360.0) m_electronAngle -= 360.0;
  if (m_nucleusAngle >= 360.0) m_nucleusAngle -= 360.0;
  update();
}

void HydrogenAtomWidget::paintEvent(QPaintEvent*)
{
  const ThemeManager* theme = ThemeManager::instance();
  const QColor secondary = theme->secondary();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.translate(width() / 2.0, height() / 2.0);
  // The drawing uses a 300-unit square centred on the origin; a 64 x 48 widget gives 48 / 300 =
  // 0.16, so the orbit's radius of 100 becomes 16 pixels.
  const double scale = std::min(width(), height()) / 300.0;
  painter.scale(scale, scale);

  painter.save();
  painter.setPen(QPen(secondary, 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
  painter.setBrush(Qt::NoBrush);
  painter.drawEllipse(QRectF(-100, -100, 200, 200));
  painter.restore();

  painter.save();
  painter.rotate(m_nucleusAngle);
  painter.setBrush(secondary);
  painter.setPen(secondary);
  painter.drawEllipse(QRectF(-20, -20, 40, 40));
  painter.setPen(Qt::NoPen);
  painter.setBrush(theme->primary());
  // This off-centre spot makes the turning visible; the plain disc looks the same at every angle.
  painter.drawEllipse(QRectF(1, 1, 12, 12));
  painter.restore();

  painter.save();
  painter.setBrush(secondary);
  painter.setPen(Qt::NoPen);
  painter.rotate(m_electronAngle);
  // Centred on (100, 0), a point of the orbit, before the rotation carries it round.
  painter.drawEllipse(QRectF(92, -8, 16, 16));
  painter.restore();
}
