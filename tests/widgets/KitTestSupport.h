/*
 * Shared ground for the widget tests: a fixture that pins the process-wide theme, and helpers that
 * render a widget to an image and compare its colours. The theme lives in a singleton and outlasts
 * a single test, so the fixture sets index 2 both before and after the body. A test grabs an
 * image, reads a pixel and hands it to colourIs(), which decides through near() and names both
 * colours on failure.
 */
#pragma once

#include "ThemeManager.h"

#include <QColor>
#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdlib>

// Widget-kit tests start from the default theme, "Classic Black".
class ThemedWidgetTest : public ::testing::Test
{
protected:
  void SetUp() override { ThemeManager::instance()->setTheme(2); }
  void TearDown() override { ThemeManager::instance()->setTheme(2); }

  static QColor primary() { return ThemeManager::instance()->primary(); }
  static QColor secondary() { return ThemeManager::instance()->secondary(); }
  static QColor tertiary() { return ThemeManager::instance()->tertiary(); }
};

inline QImage grabImage(QWidget& widget)
{
  return widget.grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

inline QColor pixel(const QImage& image, int x, int y)
{
  return image.pixelColor(x, y);
}

// Equal up to antialiasing and rounding in blending.
inline bool near(const QColor& a, const QColor& b, int tolerance = 3)
{
  // Compared channel by channel with alpha ignored; at tolerance 3, a channel of 229 accepts 226
  // to 232.
  return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
         && std::abs(a.blue() - b.blue()) <= tolerance;
}

// The even mix of two colours, as a half-opaque paint over a background gives.
inline QColor halfway(const QColor& over, const QColor& under)
{
  // Integer division drops the half: 229 over 10 gives 119.
  return QColor((over.red() + under.red()) / 2, (over.green() + under.green()) / 2,
                (over.blue() + under.blue()) / 2);
}

inline ::testing::AssertionResult colourIs(const QColor& actual, const QColor& expected, int tolerance = 3)
{
  if (near(actual, expected, tolerance))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "colour " << actual.name().toStdString() << ", expected "
                                       << expected.name().toStdString();
}
