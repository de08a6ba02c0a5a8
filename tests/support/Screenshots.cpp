/*
 * Saves a widget's picture as a PNG in a folder created on demand, returning false for a null
 * widget or picture.
 */
#include "Screenshots.h"

#include <QDir>
#include <QPixmap>
#include <QWidget>

QString screenshotPath(const QString& fileName)
{
  const QString folder = QStringLiteral(SORVIK_SCREENSHOT_DIR);
  QDir().mkpath(folder);
  return QDir(folder).filePath(fileName);
}

bool saveScreenshot(QWidget* widget, const QString& fileName)
{
  if (widget == nullptr)
    return false;
  const QPixmap picture = widget->grab();
  return !picture.isNull() && picture.save(screenshotPath(fileName), "PNG");
}
