/*
 * Builds the panel's widgets once and leaves it hidden; the owner then fills it with setTexts and
 * opens it with showAt. That order matters, because showAt works out the position from the size
 * hint, which follows the texts the labels hold at that moment. Colours come from ThemeManager:
 * applyStyle puts them into palettes and style sheets at construction and again at each theme
 * change. The border is drawn by paintEvent, which asks the theme for its colour at each repaint.
 */
#include "PopupBox.h"

#include "ThemeManager.h"
#include "ThemeStyleSheets.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QStyleOption>
#include <QVBoxLayout>

PopupBox::PopupBox(QWidget* parent)
  : QWidget(parent)
{
  setAutoFillBackground(true);

  m_separator = new QFrame(this);
  m_separator->setFrameShape(QFrame::HLine);
  m_separator->setFrameShadow(QFrame::Plain);
  m_separator->setFixedHeight(1);
  m_bullet = new QLabel(QStringLiteral("•"), this);
  m_title = new QLabel(this);
  m_value = new QLabel(this);
  m_detail = new QLabel(this);

  m_detail->setIndent(15);
  m_bullet->setIndent(15);
  m_value->setIndent(15);

  m_layout = new QVBoxLayout(this);
  m_layout->setContentsMargins(8, 8, 16, 16);
  m_layout->setSpacing(0);

  auto* titleRow = new QHBoxLayout;
  titleRow->setSpacing(1);
  titleRow->setContentsMargins(0, 0, 0, 0);
  titleRow->setAlignment(Qt::AlignLeft);
  titleRow->addWidget(m_bullet);
  titleRow->addWidget(m_title);

  m_layout->addLayout(titleRow);
  m_layout->addSpacing(5);
  m_layout->addWidget(m_separator);
  m_layout->addWidget(m_value);
  m_layout->addWidget(m_detail);

  // The signal reports later changes only, so the first colours need the direct call that follows.
  connect(ThemeManager::instance(), &ThemeManager::themeChanged, this, &PopupBox::applyStyle);
  applyStyle();
  // Without an explicit hide, a child made before its parent is shown would appear together with
  // the parent.
  hide();
}

void PopupBox::applyStyle()
{
  const ThemeManager* theme = ThemeManager::instance();

  QPalette boxPalette = palette();
  boxPalette.setBrush(QPalette::Window, theme->primary());
  boxPalette.setBrush(QPalette::WindowText, theme->secondary());
  setPalette(boxPalette);

  QPalette bulletPalette = m_bullet->palette();
  bulletPalette.setBrush(QPalette::WindowText, theme->tertiary());
  m_bullet->setPalette(bulletPalette);

  m_separator->setStyleSheet(QStringLiteral("border: none; margin: 8px 0; background-color: %1;")
                               .arg(ThemeStyleSheets::colorName(theme->secondary(), 120)));
  // Colours go into the style sheets as well: a widget with a style sheet
  // draws its text from the sheet, not from a palette it inherits.
  const QString primary = ThemeStyleSheets::colorName(theme->primary(), 255);
  const QString secondary = ThemeStyleSheets::colorName(theme->secondary(), 255);
  // The class selector keeps this background and border rule off the child labels, which get
  // sheets of their own below.
  setStyleSheet(QStringLiteral("PopupBox { border: 0px; background-color: %1; }").arg(primary));
  m_title->setStyleSheet(
    QStringLiteral("font-size: 16px; font-weight: 600; font-style: italic; background: transparent; color: %1;")
      .arg(secondary));
  m_value->setStyleSheet(
    QStringLiteral("font-size: 45px; font-weight: 600; background: transparent; color: %1;").arg(secondary));
  m_detail->setStyleSheet(QStringLiteral("font-size: 12px; background: transparent; color: %1;").arg(secondary));
  m_bullet->setStyleSheet(QStringLiteral("font-size: 18px; font-weight: 900; padding-right: 0px; color: %1; "
                                         "background: transparent; font-style: bold;")
                            .arg(ThemeStyleSheets::colorName(theme->tertiary(), 255)));
  update();
}

void PopupBox::setTexts(const QString& title, const QString& value, const QString& detail)
{
  m_title->setText(title);
  m_value->setText(value);
  m_detail->setText(detail);
}

void PopupBox::showAt(const QPoint& position)
{
  // Example: with a parent 400 wide and a hint of 150, an x of 300 would end at 450, so x becomes
  // 250. A box wider than its parent gets a negative x: its right edge stays in view and its left
  // part is cut off.
  QPoint point = position;
  if (const QWidget* parent = parentWidget()) {
    const QSize hint = sizeHint();
    if (point.x() + hint.width() > parent->width())
      point.setX(parent->width() - hint.width());
    if (point.y() + hint.height() > parent->height())
      point.setY(parent->height() - hint.height());
  }
  move(point);
  show();
  // Stacks the box above its siblings, which could otherwise cover it.
  raise();
}

void PopupBox::paintEvent(QPaintEvent*)
{
  // A QWidget subclass with its own paintEvent has to draw PE_Widget itself, or the background
  // from its style sheet does not appear. The border comes after it, so that the background cannot
  // cover the line.
  QPainter painter(this);
  QStyleOption option;
  option.initFrom(this);
  style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
  QPen pen(ThemeManager::instance()->secondary(), 1);
  // Square corners; a QPen bevels its joins by default.
  pen.setJoinStyle(Qt::MiterJoin);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(QRect(1, 1, width() - 2, height() - 2));
}
