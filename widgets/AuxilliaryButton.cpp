/*
 * Paints a flat button in theme colours. updateStyle puts them into the tool tip's style sheet and
 * the palette, and paintEvent draws the icon over what the base class painted. A theme change and
 * a new icon both lead back to updateStyle, which reads the theme afresh.
 */
#include "AuxilliaryButton.h"

#include "ThemeManager.h"
#include "ThemeStyleSheets.h"

#include <QPainter>

AuxilliaryButton::AuxilliaryButton(QWidget* parent, bool accent, bool inverted)
  : QPushButton(parent), m_accent(accent), m_inverted(inverted), m_iconPainter(this)
{
  setAutoFillBackground(true);
  setFlat(true);
  setAttribute(Qt::WA_Hover);
  connect(ThemeManager::instance(), &ThemeManager::themeChanged, this, &AuxilliaryButton::updateStyle);
  updateStyle();
}

void AuxilliaryButton::setIconId(ButtonIcon icon)
{
  m_icon = icon;
  updateStyle();
}

QColor AuxilliaryButton::iconColor() const
{
  const ThemeManager* theme = ThemeManager::instance();
  // Accent wins over inverted, as in updateStyle: with both set, the icon is secondary on
  // tertiary. An inverted button has primary on secondary, a plain one secondary on primary.
  return (m_inverted && !m_accent) ? theme->primary() : theme->secondary();
}

void AuxilliaryButton::updateStyle()
{
  using ThemeStyleSheets::colorName;
  const ThemeManager* theme = ThemeManager::instance();
  setStyleSheet(QStringLiteral("QToolTip { color: %1; background-color: %2; border: 2px solid %3; "
                               "font-weight: bold; font-weight: 900; padding: 0px; margin: 0px; "
                               "opacity: 0.9; }")
                  .arg(colorName(theme->primary(), 220))
                  .arg(colorName(theme->secondary(), 65))
                  .arg(colorName(theme->primary(), 100)));

  QColor background = theme->primary();
  if (m_accent)
    background = theme->tertiary();
  else if (m_inverted)
    background = theme->secondary();
  QPalette palette = this->palette();
  palette.setColor(QPalette::Button, background);
  palette.setColor(QPalette::ButtonText, iconColor());
  setPalette(palette);
  update();
}

void AuxilliaryButton::paintEvent(QPaintEvent* event)
{
  // The base class paints first, or its background would cover the icon.
  QPushButton::paintEvent(event);
  QPainter painter(this);
  // The opacity belongs to this second painter, so only the icon fades.
  if (!isEnabled())
    painter.setOpacity(0.5);
  m_iconPainter.paint(painter, m_icon, iconColor());
}
