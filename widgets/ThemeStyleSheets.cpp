/*
 * Turns the current theme's three colours into Qt style sheet text, one function per kind of
 * widget. Each call reads ThemeManager afresh and caches nothing, so a returned sheet is a
 * snapshot: a widget has to fetch and set it again after a theme change, as
 * TavoVector3Control::applyTheme does. Placeholders are numbered by their position in that
 * function's own arg() list, so %1 is the primary colour in many sheets but not in all. Check the
 * list at the end before reusing a number.
 */
#include "ThemeStyleSheets.h"

#include "ThemeManager.h"

#include <algorithm>
#include <cmath>

namespace ThemeStyleSheets {

// A negative alpha keeps the colour's own; 0 is a real value and makes it fully transparent.
QString colorName(QColor color, int alpha)
{
  if (alpha >= 0)
    color.setAlpha(alpha);
  // The long form puts alpha first: #CCCCCC with alpha 30 becomes "#1ecccccc". Opaque colours keep
  // the short form.
  return color.alpha() < 255 ? color.name(QColor::HexArgb) : color.name(QColor::HexRgb);
}

namespace {

// Relative luminance of a colour on a screen, from its sRGB channels.
double luminance(const QColor& color)
{
  // Undoes the sRGB encoding, so that the weights below apply to amounts of light; very dark
  // channels use the straight-line part of the curve.
  const auto linear = [](double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
  };
  // The weights add up to 1, so black gives 0 and white gives 1. Alpha plays no part.
  return 0.2126 * linear(color.redF()) + 0.7152 * linear(color.greenF()) + 0.0722 * linear(color.blueF());
}

// The order of the arguments does not matter. The result runs from 1 for equal luminance to 1.05 /
// 0.05 = 21 for black on white, and the 0.05 keeps the divisor above zero.
double contrastRatio(const QColor& a, const QColor& b)
{
  const double la = luminance(a);
  const double lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace

// Picks a mark that can be seen on the primary background. Tertiary wins when its contrast is at
// least 3; below that the stronger of tertiary and secondary is taken, and a tie stays with
// tertiary. In Classic Black tertiary reaches about 7.8 and is kept, while in Vintage Journal it
// has only about 1.9 against 4.5 for secondary, so secondary is used.
QColor checkMarkColor()
{
  const ThemeManager* theme = ThemeManager::instance();
  const double accent = contrastRatio(theme->tertiary(), theme->primary());
  if (accent >= 3.0)
    return theme->tertiary();
  return contrastRatio(theme->secondary(), theme->primary()) > accent ? theme->secondary() : theme->tertiary();
}

namespace {

QString primary(int alpha = 255)
{
  return colorName(ThemeManager::instance()->primary(), alpha);
}

QString secondary(int alpha = 255)
{
  return colorName(ThemeManager::instance()->secondary(), alpha);
}

QString tertiary(int alpha = 255)
{
  return colorName(ThemeManager::instance()->tertiary(), alpha);
}

// The integer and the decimal spin box share one look.
QString spinBoxOf(const QString& widgetClass)
{
  // The class name goes in as %5, so each rule, including those for the up and down buttons,
  // matches that spin box type only. All arguments are replaced in one pass.
  return QStringLiteral(
      "%5::up-button { min-width: 25px; min-height: 15px; padding: 4px; }\n"
      "%5::down-button { min-width: 25px; min-height: 15px; padding: 4px; }\n"
      "%5 {\n"
      "  border: 1px solid %2;\n"
      "  border-radius: 4px;\n"
      "  background-color: %4;\n"
      "  color: %2;\n"
      "  min-height: 30px;\n"
      "  selection-color: %1;\n"
      "  selection-background-color: %3;\n"
      "  font-size: 14px;\n"
      "}\n")
      .arg(primary(), secondary(), tertiary(), secondary(30), widgetClass);
}

} // namespace

// A bare declaration without a selector: it also reaches the children of the widget it is set on,
// and it cannot be joined with sheets made of rules.
QString background()
{
  return QStringLiteral("background-color: %1;").arg(primary());
}

QString doubleSpinBox()
{
  return spinBoxOf(QStringLiteral("QDoubleSpinBox"));
}

QString spinBox()
{
  return spinBoxOf(QStringLiteral("QSpinBox"));
}

// The popup list of a combo box is a view of its own, so it needs the QAbstractItemView rule
// besides the one for QComboBox. The QListView rules are not tied to a combo box and reach other
// list views below the styled widget.
QString labelAndComboBox()
{
  return QStringLiteral(
      "QLabel { color: %2; background-color: %1; font-weight: normal; }\n"
      "QComboBox { border: 1px solid %2; color: %2; background-color: %1; font-weight: normal; }\n"
      "QComboBox QAbstractItemView {\n"
      "  background-color: %1;\n"
      "  color: %2;\n"
      "  selection-background-color: %3;\n"
      "  selection-color: %2;\n"
      "  font-weight: normal;\n"
      "}\n"
      "QComboBox::down-arrow, QComboBox::up-arrow { selection-background-color: %1; selection-color: %2; }\n"
      "QListView { background-color: %1; }\n"
      "QListView::viewport { background-color: %1; }\n")
      .arg(primary(), secondary(), tertiary());
}

// The notes inside the string are style sheet comments, which Qt's parser skips. The separator has
// no border; its line is a 1px high box filled with the text colour.
QString menu()
{
  return QStringLiteral(
      "QMenu {\n"
      "  background-color: %1; /* Primary: background */\n"
      "  color: %2; /* Secondary: text */\n"
      "  border: 1px solid %2;\n"
      "  padding: 4px;\n"
      "}\n"
      "QMenu::item { padding: 6px 20px; background-color: transparent; }\n"
      "QMenu::item:selected {\n"
      "  background-color: %3; /* Tertiary: highlight */\n"
      "  color: %1;\n"
      "}\n"
      "QMenu::separator { height: 1px; background: %2; margin: 4px 0; }\n")
      .arg(primary(), secondary(), tertiary());
}

// The indicator is 8px plus a 2px border on both sides, 12px in all, so a radius of 6px makes it a
// circle. Change these numbers together, and in both states, or the button changes shape when
// checked.
QString radioButton()
{
  return QStringLiteral(
      "QRadioButton { color: %2; }\n"
      "QRadioButton::indicator {\n"
      "  width: 8px; height: 8px; border-radius: 6px;\n"
      "  border: 2px solid %2; background-color: %1;\n"
      "}\n"
      "QRadioButton::indicator:checked {\n"
      "  width: 8px; height: 8px; border-radius: 6px;\n"
      "  border: 2px solid %2; background-color: %3;\n"
      "}\n")
      .arg(primary(), secondary(), colorName(checkMarkColor()));
}

// The background is the text colour at alpha 30 of 255, about 12 percent, so whatever lies behind
// the field shows through.
QString lineEdit()
{
  return QStringLiteral(
      "QLineEdit {\n"
      "  background-color: %1;\n"
      "  border: 1px solid %2;\n"
      "  color:%2;\n"
      "  border-radius: 4px;\n"
      "  padding: 4px;\n"
      "}\n")
      .arg(secondary(30), secondary());
}

// The zero-sized add-line and sub-line rules remove the arrow buttons of the scroll bars. Here %4
// is primary, used for selected text on the tertiary highlight.
QString plainTextEdit()
{
  return QStringLiteral(
      "QPlainTextEdit {\n"
      "  background-color: %1;\n"
      "  border: 1px solid %2;\n"
      "  color: %2;\n"
      "  selection-background-color: %3;\n"
      "  selection-color: %4;\n"
      "  border-radius: 4px;\n"
      "  padding: 4px;\n"
      "}\n"
      "QPlainTextEdit QScrollBar:vertical { border: none; background: %1; width: 8px; margin: 0px 0px 0px 0px; }\n"
      "QPlainTextEdit QScrollBar::handle:vertical { background: %2; min-height: 20px; border-radius: 4px; }\n"
      "QPlainTextEdit QScrollBar::add-line:vertical, QPlainTextEdit QScrollBar::sub-line:vertical { height: 0px; }\n"
      "QPlainTextEdit QScrollBar::add-page:vertical, QPlainTextEdit QScrollBar::sub-page:vertical { background: none; }\n"
      "QPlainTextEdit QScrollBar:horizontal { border: none; background: %1; height: 8px; margin: 0px 0px 0px 0px; }\n"
      "QPlainTextEdit QScrollBar::handle:horizontal { background: %2; min-width: 20px; border-radius: 4px; }\n"
      "QPlainTextEdit QScrollBar::add-line:horizontal, QPlainTextEdit QScrollBar::sub-line:horizontal { height: 0px; }\n"
      "QPlainTextEdit QScrollBar::add-page:horizontal, QPlainTextEdit QScrollBar::sub-page:horizontal { background: none; }\n")
      .arg(secondary(30), secondary(), tertiary(), primary());
}

// The QWidget rule matches every widget inside the area, scroll bars included. The scroll bar
// rules carry an orientation, which makes them more specific, so their transparent track wins.
QString scrollArea()
{
  return QStringLiteral(
      "QScrollArea { color: %3; border: 1px solid %3; }\n"
      "QScrollArea QWidget { background-color: %1; color: %3; }\n"
      "QScrollArea QScrollBar:horizontal { background: transparent; height: 8px; }\n"
      "QScrollArea QScrollBar::handle:horizontal { border: 1px solid %3; background: %2; border-radius: 0px; }\n"
      "QScrollArea QScrollBar:vertical { background: transparent; width: 8px; }\n"
      "QScrollArea QScrollBar::handle:vertical { border: 1px solid %3; background: %2; border-radius: 0px; }\n")
      .arg(primary(), secondary(100), secondary());
}

// The handle is 18px across a 4px groove, and the margin of -7px lets it stand out on both sides:
// 4 + 7 + 7 = 18. A new groove or handle size needs a new margin.
QString slider()
{
  return QStringLiteral(
      "QSlider::handle:horizontal {\n"
      "  background: %1; border: 2px solid %2;\n"
      "  width: 18px; height: 18px; margin: -7px 0px; border-radius: 0px;\n"
      "}\n"
      "QSlider::handle:vertical {\n"
      "  background: %1; border: 2px solid %2;\n"
      "  width: 18px; height: 18px; margin: 0px -7px; border-radius: 0px;\n"
      "}\n"
      "QSlider::groove:horizontal { border: none; height: 4px; background: %3; margin: 0px 0px; }\n"
      "QSlider::groove:vertical { border: none; width: 4px; background: %3; margin: 0px 0px; }\n")
      .arg(primary(), secondary(), secondary(100));
}

// In a left-to-right horizontal slider, sub-page is the part before the handle and add-page the
// part after it, so colouring add-page fills the right side. The groove is as high as the handle,
// so no negative margin is needed.
QString sliderFillRight()
{
  return QStringLiteral(
      "QSlider { padding: 2px 0px 2px 2px; }\n"
      "QSlider::handle:horizontal {\n"
      "  background: %1; border: 2px solid %2;\n"
      "  width: 18px; height: 18px; border-radius: 0px;\n"
      "}\n"
      "QSlider::groove:horizontal { border: none; height: 18px; background: %3; padding: 0px; }\n"
      "QSlider::sub-page:horizontal { background: transparent; border: none; height: 18px; border-radius: 0px; }\n"
      "QSlider::add-page:horizontal { background: %4; border: none; height: 18px; border-radius: 0px; }\n")
      .arg(primary(), secondary(), secondary(100), tertiary());
}

// Mirror image of sliderFillRight, with the coloured page and the unpadded side swapped; keep
// sizes equal in both.
QString sliderFillLeft()
{
  return QStringLiteral(
      "QSlider { padding: 2px 2px 2px 0px; }\n"
      "QSlider::handle:horizontal {\n"
      "  background: %1; border: 2px solid %2;\n"
      "  width: 18px; height: 18px; border-radius: 0px;\n"
      "}\n"
      "QSlider::groove:horizontal { border: none; height: 18px; background: %3; padding: 0px; }\n"
      "QSlider::sub-page:horizontal { background: %4; border: none; height: 18px; border-radius: 0px; }\n"
      "QSlider::add-page:horizontal { background: transparent; border: none; height: 18px; border-radius: 0px; }\n")
      .arg(primary(), secondary(), secondary(100), tertiary());
}

QString messageDialog()
{
  return QStringLiteral(
      "QPushButton { background-color: %2; font-weight: bold; padding: 10px; color: %1; }\n"
      "QPushButton:hover { background-color: %3; }\n"
      "QLabel { color: %2; }\n"
      "QDialog { background-color: %1; color: %2; }\n")
      .arg(primary(), secondary(), tertiary(128));
}

// The pressed rule must stay after the hover rule: a handle under the mouse button matches both
// with equal weight, and the later one wins. The handle thus goes from faint secondary to faint
// tertiary to full tertiary.
QString scrollBar()
{
  return QStringLiteral(
      "QScrollBar:horizontal { border: 1px solid %3; background: %1; height: 12px; padding: 0px; }\n"
      "QScrollBar:vertical { border: 1px solid %3; background: %1; width: 12px; padding: 0px; }\n"
      "QScrollBar::handle:vertical, QScrollBar::handle:horizontal {\n"
      "  border: 1px solid %2; background: %3; border-radius: 0px; padding: 0px;\n"
      "}\n"
      "QScrollBar::add-line:horizontal, QScrollBar::sub-line:horizontal,\n"
      "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical {\n"
      "  border: none; background: none; height: 0px; padding: 0px;\n"
      "}\n"
      "QScrollBar::handle:horizontal:hover, QScrollBar::handle:vertical:hover { background-color: %4; }\n"
      "QScrollBar::handle:horizontal:pressed, QScrollBar::handle:vertical:pressed { background-color: %5; }\n"
      "QScrollBar { background-color: %1; border: none; }\n"
      "QAbstractScrollArea::corner { background-color: %1; border: none; }\n")
      .arg(primary(), secondary(), secondary(100), tertiary(100), tertiary());
}

// The pane moves up by 1px to overlap the edge of the tab bar, and the selected tab's bottom
// border takes the pane's colour, so the two look joined. The selected rule follows the hover rule
// so that a selected tab keeps its full colour under the mouse.
QString tabWidget()
{
  return QStringLiteral(
      "QTabWidget::pane {\n"
      "  border: 1px solid %2; border-radius: 0px; background: %1;\n"
      "  position: absolute; top: -1px;\n"
      "}\n"
      "QTabBar::tab {\n"
      "  background: %1; color: %2; font-weight: bold;\n"
      "  border: 1px solid %2; border-radius: 0px;\n"
      "  padding-left: 16px; padding-right: 16px; padding-top: 8px; padding-bottom: 8px;\n"
      "  min-width: 100px;\n"
      "}\n"
      "QTabBar::tab:hover { background: %3; color: %2; }\n"
      "QTabBar::tab:selected { background: %4; color: %2; border-bottom-color: %1; }\n")
      .arg(primary(), secondary(), tertiary(125), tertiary());
}

// Here %1 is secondary, not primary. No normal background is set, and selected again comes after
// hover.
QString listWidget()
{
  return QStringLiteral(
      "QListWidget { border: 1px solid %1; border-radius: 0px; }\n"
      "QListWidget::item:hover { background-color: %2; }\n"
      "QListWidget::item:selected { background-color: %3; color: %1; }\n")
      .arg(secondary(), tertiary(125), tertiary());
}

// The numbering differs here too: %1 is secondary, %2 its translucent form and %3 primary.
// Horizontal header sections drop their left border because the right border of the section before
// already draws that line; the first section has none before it and gets its own.
QString tableWidget()
{
  return QStringLiteral(
      "QTableWidget { background-color: %3; color: %1; gridline-color: %1; border: 1px solid %1; }\n"
      "QTableWidget::item:selected { background-color: %2; color: %3; }\n"
      "QHeaderView { background-color: %3; border: 1px solid %1; }\n"
      "QHeaderView::section:horizontal {\n"
      "  background-color: %3; color: %1; padding: 4px; border: 1px solid %1; border-left: none;\n"
      "}\n"
      "QHeaderView::section:horizontal:first { border-left: 1px solid %1; }\n"
      "QHeaderView::section:horizontal:selected, QHeaderView::section:horizontal:checked {\n"
      "  background-color: %2; color: %3;\n"
      "}\n"
      "QHeaderView::section:vertical { background-color: %3; color: %1; padding: 4px; border: 1px solid %1; }\n"
      "QHeaderView::section:vertical:first { border-top: 1px solid %1; }\n"
      "QHeaderView::section:vertical:selected, QHeaderView::section:vertical:checked {\n"
      "  background-color: %2; color: %3;\n"
      "}\n")
      .arg(secondary(), secondary(100), primary());
}

} // namespace ThemeStyleSheets
