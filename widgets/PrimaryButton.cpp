/*
 * Draws a push button in two layers: a style sheet built from the theme colours gives the
 * background and text, and paintEvent lays an optional icon on top. Both constructors go through
 * setUp, which ties updateStyle to theme changes and runs it once. The padding and accent switches
 * set a flag and rebuild the whole sheet.
 */
#include "PrimaryButton.h"

#include "ThemeManager.h"
#include "ThemeStyleSheets.h"

#include <QPainter>

namespace {

// Rule order matters: among rules of equal weight the later one wins, so pressed overrides checked
// and checked overrides hover.
const char* const styleTemplate = R"(
    QPushButton {
        background-color: %2;
        color: %1;
        border: none;
        %8
        font-weight: bold;
    }
    QPushButton:disabled {
        background-color: %5; 
        color: %6;
    }
    QPushButton:hover {
        background-color: %7;
    }
    QPushButton:checked {
        background-color: %3;
    }
    QPushButton:pressed {
        background-color: %4;
    })";

} // namespace

PrimaryButton::PrimaryButton(QWidget* parent)
  : QPushButton(parent)
{
  setUp();
}

PrimaryButton::PrimaryButton(const QString& text, QWidget* parent)
  : QPushButton(text, parent)
{
  setUp();
}

PrimaryButton::~PrimaryButton() = default;

void PrimaryButton::setUp()
{
  setAutoFillBackground(true);
  setFlat(true);
  connect(ThemeManager::instance(), &ThemeManager::themeChanged, this, &PrimaryButton::updateStyle);
  updateStyle();
}

void PrimaryButton::setIconId(ButtonIcon icon)
{
  m_icon = icon;
  // Until this object exists, paintEvent draws no icon, whatever m_icon holds.
  m_iconPainter = std::make_unique<ButtonIconPainter>(this);
}

void PrimaryButton::disablePadding()
{
  m_padded = false;
  updateStyle();
}

void PrimaryButton::setAccent()
{
  m_accent = true;
  updateStyle();
}

void PrimaryButton::updateStyle()
{
  using ThemeStyleSheets::colorName;
  const ThemeManager* theme = ThemeManager::instance();
  // arg() fills the lowest-numbered marker left, so the calls must follow the numbers, not the
  // places in the template: the padding comes last although %8 stands near the top.
  setStyleSheet(QString::fromLatin1(styleTemplate)
                  .arg(colorName(theme->primary(), 255))
                  .arg(colorName(m_accent ? theme->tertiary() : theme->secondary(), 255))
                  .arg(colorName(theme->tertiary(), 255))
                  .arg(colorName(theme->blendedColor(), 255))
                  .arg(colorName(theme->secondary(), 128))
                  .arg(colorName(theme->primary(), 128))
                  .arg(colorName(theme->tertiary(), 128))
                  .arg(m_padded ? QStringLiteral("padding: 10px;") : QString()));
  update();
}

void PrimaryButton::paintEvent(QPaintEvent* event)
{
  QPushButton::paintEvent(event);
  QPainter painter(this);
  // The base class has already painted with its own painter, so this fades just the icon.
  if (!isEnabled())
    painter.setOpacity(0.5);
  if (!m_iconPainter)
    return;
  painter.translate(1, 1);
  m_iconPainter->paint(painter, m_icon, ThemeManager::instance()->primary());
}
