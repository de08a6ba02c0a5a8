/*
 * Drives the settings dialog with simulated clicks and keys and checks where a choice lands: the
 * settings file, the global variables and the theme manager. The fixture starts each test without
 * a settings file and puts globals and theme back afterwards, since these outlive a dialog. Tests
 * prepare stored values before open(), then compare settingsDump() with the exact text expected.
 */
#include "PrimaryButton.h"
#include "RunNavigation.h"
#include "Screenshots.h"
#include "SettingsDialog.h"
#include "SettingsFile.h"
#include "ShellTestSupport.h"
#include "TavoCheckBox.h"
#include "ThemeManager.h"

#include <QComboBox>
#include <QFile>
#include <QSettings>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace
{
class SettingsDialogTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    useOwnSettings();
    QFile::remove(settingsFilePath());
  }
  void TearDown() override
  {
    dialog.reset();
    QFile::remove(settingsFilePath());
    defaultResultViewer = 0;
    selectedDoseColor = 0;
    ThemeManager::instance()->setTheme(2);
    // Removed a second time in case setting the theme back has written the file again.
    QFile::remove(settingsFilePath());
  }
  void open()
  {
    dialog = std::make_unique<SettingsDialog>();
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
  }
  static void store(const QString& key, const QVariant& value)
  {
    // The temporary QSettings is destroyed at the end of the statement, which writes the value to
    // disk for the next reader.
    QSettings(settingsFilePath(), QSettings::IniFormat).setValue(key, value);
  }
  // Moves a list to the entry with the keyboard.
  static void choose(QComboBox* list, int index)
  {
    // The index must be an existing entry, or the loops below never end. Each key press moves by
    // one, so going from 0 to 3 selects 1 and 2 on the way. With nothing selected, Home lands on
    // entry 0 first.
    list->setFocus();
    if (list->currentIndex() < 0) QTest::keyClick(list, Qt::Key_Home);
    while (list->currentIndex() < index) QTest::keyClick(list, Qt::Key_Down);
    while (list->currentIndex() > index) QTest::keyClick(list, Qt::Key_Up);
  }

  std::unique_ptr<SettingsDialog> dialog;
};
} // namespace

TEST_F(SettingsDialogTest, ShowsTheNavigationARunWillTake)
{
  // -1 absent; the choice shown is the page a finished run opens.
  const struct
  {
    int sim;
    int results;
    // Results outranks simulation: {1, 1} expects the results page, and the simulation page needs
    // {1, 0}. A missing results key counts as on, so {0, -1} still expects the results page.
    RunNavigation navigation;
  } cases[] = {
    {-1, -1, RunNavigation::ResultsPage}, {1, 0, RunNavigation::SimulationPage},
    {0, 1, RunNavigation::ResultsPage},   {0, 0, RunNavigation::Stay},
    {1, 1, RunNavigation::ResultsPage},   {0, -1, RunNavigation::ResultsPage},
  };
  for (const auto& c : cases) {
    QFile::remove(settingsFilePath());
    if (c.sim >= 0) store(autoNavToSimKey, c.sim == 1);
    if (c.results >= 0) store(autoNavToResultsKey, c.results == 1);
    // Taken before both runNavigationSetting() and the dialog run, so the comparison below covers
    // writes by either.
    const QString before = settingsDump();
    EXPECT_EQ(runNavigationSetting(), c.navigation);
    open();
    EXPECT_EQ(dialog->autoNavToResultsChoice()->isChecked(), c.navigation == RunNavigation::ResultsPage);
    EXPECT_EQ(dialog->autoNavToSimChoice()->isChecked(), c.navigation == RunNavigation::SimulationPage);
    EXPECT_EQ(dialog->noAutoNavChoice()->isChecked(), c.navigation == RunNavigation::Stay);
    // Merely opening writes nothing.
    EXPECT_EQ(settingsDump(), before);
    dialog.reset();
  }
}

TEST_F(SettingsDialogTest, EachChangeWritesExactlyItsKeys)
{
  open();
  EXPECT_EQ(settingsDump(), QString());
  EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Settings"));
  EXPECT_EQ(dialog->themeList()->count(), 12);
  EXPECT_EQ(dialog->resultViewerList()->count(), 2);
  EXPECT_EQ(dialog->doseColorList()->itemText(6), QStringLiteral("Jet (legacy)"));

  QTest::mouseClick(dialog->noAutoNavChoice(), Qt::LeftButton);
  // Both keys are stored, the refused ones as false: with the results key left out,
  // runNavigationSetting() would fall back to the results page.
  EXPECT_EQ(settingsDump(), QStringLiteral("AutoNavToResults=false\nAutoNavToSim=false"));
  EXPECT_EQ(runNavigationSetting(), RunNavigation::Stay);
  QTest::mouseClick(dialog->autoNavToSimChoice(), Qt::LeftButton);
  EXPECT_EQ(settingsDump(), QStringLiteral("AutoNavToResults=false\nAutoNavToSim=true"));
  EXPECT_EQ(runNavigationSetting(), RunNavigation::SimulationPage);
  QTest::mouseClick(dialog->autoNavToResultsChoice(), Qt::LeftButton);
  EXPECT_EQ(settingsDump(), QStringLiteral("AutoNavToResults=true\nAutoNavToSim=false"));
  // Clicking the checked choice again changes nothing.
  QTest::mouseClick(dialog->autoNavToResultsChoice(), Qt::LeftButton);
  EXPECT_TRUE(dialog->autoNavToResultsChoice()->isChecked());

  // Cleared so that the next dump holds just the key of the next change, without the navigation
  // keys.
  QFile::remove(settingsFilePath());
  choose(dialog->resultViewerList(), 1);
  EXPECT_EQ(settingsDump(), QStringLiteral("DefaultResultViewer=1"));
  EXPECT_EQ(defaultResultViewer, 1);

  QFile::remove(settingsFilePath());
  choose(dialog->doseColorList(), 3);
  EXPECT_EQ(settingsDump(), QStringLiteral("DoseColor=3"));
  EXPECT_EQ(selectedDoseColor, 3);

  QFile::remove(settingsFilePath());
  choose(dialog->themeList(), 5);
  EXPECT_EQ(settingsDump(), QStringLiteral("ThemeSelected=5"));
  EXPECT_EQ(ThemeManager::instance()->currentTheme(), 5);
  // The dialog follows the theme it set.
  EXPECT_TRUE(dialog->styleSheet().contains(ThemeManager::instance()->primary().name()));
}

TEST_F(SettingsDialogTest, StoredValuesWithoutAnEntryShowNone)
{
  // The viewer list has two entries, so 7 matches none, and neither does -1. No settings file
  // exists here, so the lists must take these values from the globals.
  defaultResultViewer = 7;
  selectedDoseColor = -1;
  open();
  EXPECT_EQ(dialog->resultViewerList()->currentIndex(), -1);
  EXPECT_EQ(dialog->doseColorList()->currentIndex(), -1);
  EXPECT_EQ(dialog->themeList()->currentIndex(), 2);
  EXPECT_EQ(settingsDump(), QString());
  choose(dialog->resultViewerList(), 0);
  EXPECT_EQ(settingsDump(), QStringLiteral("DefaultResultViewer=0"));
}

TEST_F(SettingsDialogTest, Screenshot)
{
  // Set before opening, so that the dialog is built in this theme.
  ThemeManager::instance()->setTheme(7);
  open();
  dialog->adjustSize();
  QTest::qWait(50);
  EXPECT_TRUE(saveScreenshot(dialog.get(), QStringLiteral("settings_dialog.png")));
  // Without a configured address there is nothing to mail to.
  EXPECT_EQ(dialog->supportButton()->text(), QStringLiteral("Support \u2794 "));
}
