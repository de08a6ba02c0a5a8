#pragma once

#include "DoseColor.h"
#include "Theme.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <QVector>

// The one holder of the current colour theme and of the dose colour maps.
// Widgets read the colours when they style or paint themselves and restyle on
// themeChanged. GUI thread only.
class ThemeManager : public QObject
{
  Q_OBJECT

public:
  static ThemeManager* instance();

  // Selects a theme and, when it differs from the current one, signals the
  // change and stores it in the settings file.
  void setTheme(int index);

  // Index of the current theme as last given to setTheme (2 before that).
  int currentTheme() const { return m_currentTheme; }

  QColor primary() const { return m_primary; }
  QColor secondary() const { return m_secondary; }
  QColor tertiary() const { return m_tertiary; }

  // Even mix of Secondary and Tertiary: the pressed colour of primary buttons.
  QColor blendedColor() const;

  // Colour of a value x in 0..1 of a dose colour map; x is clamped, a NaN
  // counts as 0, and a type outside the maps gives Viridis.
  QColor doseColorLookup(DoseColor::Type type, double x) const;
  // Table of the map in selectedDoseColor.
  QVector<QColor> currentDoseColorTable() const;
  QVector<QColor> doseColorTable(DoseColor::Type type) const;

signals:
  void themeChanged(Theme newTheme);

private:
  explicit ThemeManager(QObject* parent = nullptr);

  void applyPalette();

  int m_currentTheme = static_cast<int>(defaultTheme);
  QColor m_primary;
  QColor m_secondary;
  QColor m_tertiary;
};

// "#rrggbb" to "r g b" as fractions of 255, the form of the kernel's background
// command. Pairs that are missing or not hexadecimal read as 0.
QString hexToRgbTriplet(const QString& hex);
