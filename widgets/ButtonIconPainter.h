#pragma once

#include <QColor>

class QPainter;
class QWidget;

// The small vector icons of the program's buttons, drawn in code.
enum class ButtonIcon : int {
  Plus = 0,
  Minus = 1,
  Left = 2,
  Right = 3,
  Minimum = 4,
  Maximum = 5,
  Focus = 6,
  Discard = 7,
  Save = 8,
  Load = 9,
  Settings = 10,
};

// Draws a ButtonIcon into its owner button, scaled to the button's size at the
// moment of painting. Load and Settings ignore the colour passed in and use the
// theme colours; Save and Focus use them beside it.
class ButtonIconPainter
{
public:
  explicit ButtonIconPainter(QWidget* owner);

  // Values outside the enumeration draw nothing.
  void paint(QPainter& painter, ButtonIcon icon, const QColor& color) const;

private:
  QWidget* m_owner;
};
