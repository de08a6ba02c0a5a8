/*
 * Pins the key texts of the settings file and checks that asking for its path creates the
 * directory but not the file.
 */
#include "SettingsFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <gtest/gtest.h>

// The keys are spelled out again on purpose: a changed text would no longer find the values that
// existing settings files hold.
TEST(SettingsFileTest, KeyNames)
{
  EXPECT_EQ(themeSelectedKey, QStringLiteral("ThemeSelected"));
  EXPECT_EQ(physicsListSelectedKey, QStringLiteral("PhysicsListSelected"));
  EXPECT_EQ(autoNavToSimKey, QStringLiteral("AutoNavToSim"));
  EXPECT_EQ(autoNavToResultsKey, QStringLiteral("AutoNavToResults"));
  EXPECT_EQ(defaultResultViewerKey, QStringLiteral("DefaultResultViewer"));
  EXPECT_EQ(doseColorKey, QStringLiteral("DoseColor"));
}

TEST(SettingsFileTest, PathIsInTheConfigDirectoryWhichIsCreated)
{
  const QString savedName = QCoreApplication::applicationName();
  // The application name is part of the configuration path. A name used by this test alone keeps
  // the removal below away from other settings, and starting without the directory proves that
  // settingsFilePath() makes it.
  QCoreApplication::setApplicationName(QStringLiteral("sorvik-settings-path-test"));
  const QString directory = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
  QDir(directory).removeRecursively();
  ASSERT_FALSE(QFileInfo::exists(directory));

  const QString path = settingsFilePath();
  EXPECT_EQ(QFileInfo(path).fileName(), QStringLiteral("settings.ini"));
  EXPECT_EQ(QFileInfo(path).absolutePath(), QDir(directory).absolutePath());
  EXPECT_TRUE(QFileInfo(directory).isDir());
  // The path is only a place: the file is made by the first write.
  EXPECT_FALSE(QFileInfo::exists(path));

  QDir(directory).removeRecursively();
  QCoreApplication::setApplicationName(savedName);
}
