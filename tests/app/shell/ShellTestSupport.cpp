/*
 * Shares one main window, built on first use, among the tests of a process, and keeps that
 * process's settings apart by putting its process id into the application name. shellWindow() sets
 * the name before building the window, then resets page, size and settings on each call. waitFor()
 * and settingsDump() let tests await and read the effects.
 */
#include "ShellTestSupport.h"

#include "ButtonWidget.h"
#include "MainWidget.h"
#include "SettingsFile.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMainWindow>
#include <QSettings>
#include <QStackedWidget>
#include <QTest>

void useOwnSettings()
{
  static const bool done = [] {
    QCoreApplication::setApplicationName(QStringLiteral("sorvik-shell-test-%1").arg(QCoreApplication::applicationPid()));
    return true;
  }();
  Q_UNUSED(done);
}

QMainWindow* shellWindow()
{
  useOwnSettings();
  static QMainWindow* window = [] {
    auto* w = new QMainWindow;
    w->setWindowTitle(QStringLiteral("Sorvik"));
    w->setCentralWidget(new MainWidget(w));
    w->resize(1200, 800);
    w->show();
    if (!QTest::qWaitForWindowExposed(w)) qFatal("the main window was never shown");
    return w;
  }();
  QFile::remove(settingsFilePath());
  auto* main = static_cast<MainWidget*>(window->centralWidget());
  main->pageStack()->setCurrentWidget(main->homePage());
  window->resize(1200, 800);
  QTest::qWait(20);
  return window;
}

// Goes through shellWindow(), so each call also returns to the home page and deletes the settings
// file; within a test, keep the pointer.
MainWidget* shellMainWidget() { return static_cast<MainWidget*>(shellWindow()->centralWidget()); }

bool waitFor(const std::function<bool()>& condition, int timeoutMs)
{
  QElapsedTimer timer;
  timer.start();
  // The condition is tested before the clock, so one that already holds succeeds even with a
  // timeout of 0.
  while (!condition()) {
    if (timer.elapsed() > timeoutMs) return false;
    QTest::qWait(10);
  }
  return true;
}

QString settingsDump()
{
  if (!QFile::exists(settingsFilePath())) return QString();
  const QSettings settings(settingsFilePath(), QSettings::IniFormat);
  QStringList lines;
  for (const QString& key : settings.allKeys()) lines << key + QLatin1Char('=') + settings.value(key).toString();
  return lines.join(QLatin1Char('\n'));
}
