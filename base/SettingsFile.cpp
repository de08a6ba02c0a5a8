#include "SettingsFile.h"

#include <QDir>
#include <QStandardPaths>

const QString themeSelectedKey = QStringLiteral("ThemeSelected");
const QString physicsListSelectedKey = QStringLiteral("PhysicsListSelected");
const QString autoNavToSimKey = QStringLiteral("AutoNavToSim");
const QString autoNavToResultsKey = QStringLiteral("AutoNavToResults");
const QString defaultResultViewerKey = QStringLiteral("DefaultResultViewer");
const QString doseColorKey = QStringLiteral("DoseColor");

int defaultResultViewer = 0;
int selectedDoseColor = 0;

QString settingsFilePath()
{
  const QString directory = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
  // A directory that cannot be made shows up as a failed write, which the
  // settings tolerate: the values then stay in memory only.
  QDir().mkpath(directory);
  return QDir(directory).filePath(QStringLiteral("settings.ini"));
}
