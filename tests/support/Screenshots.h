#pragma once

#include <QString>

class QWidget;

// Where tests leave pictures for a person to look at: <build>/screenshots.
QString screenshotPath(const QString& fileName);

// Grabs the widget as it is painted now (OpenGL children included) and writes
// it as a PNG under the screenshot folder; false when nothing could be written.
bool saveScreenshot(QWidget* widget, const QString& fileName);
