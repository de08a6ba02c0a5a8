/*
 * Checks the theme singleton: its colours, the order of signal and file write, its handling of
 * unknown indices, and the conversion of hex colours to number triplets. The fixture renames the
 * application for each test, which moves the settings file to a directory of its own. The manager
 * itself survives from test to test, so tests begin with startFrom() to reach a known theme
 * without a file, and end with startFrom(2) to hand over the default.
 */
#include "ThemeManager.h"

#include "SettingsFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Every test gets its own, empty configuration directory, so that what the
// manager writes is seen alone and parallel test processes do not meet.
class ThemeManagerTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    m_savedName = QCoreApplication::applicationName();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The config location is derived from the application name, so this has to come before the
    // first access to the settings file.
    QCoreApplication::setApplicationName(
        QStringLiteral("sorvik-theme-%1").arg(QString::fromLatin1(info->name())));
    // An earlier run that was aborted may have left its directory behind.
    removeConfigDirectory();
  }

  void TearDown() override
  {
    // Must come before the name is restored; afterwards the path would point to the directory of
    // the original application name, and that would be deleted.
    removeConfigDirectory();
    QCoreApplication::setApplicationName(m_savedName);
  }

  // Puts the manager into a known theme without leaving a trace in the file.
  static void startFrom(int index)
  {
    // A switch to a different index writes the file, hence the removal afterwards.
    ThemeManager::instance()->setTheme(index);
    QFile::remove(settingsFilePath());
  }

  static QVariant stored(const QString& key)
  {
    // Yields an invalid QVariant when the key is not in the file, which the tests use to tell "not
    // written" from a stored 0.
    return QSettings(settingsFilePath(), QSettings::IniFormat).value(key);
  }

private:
  static void removeConfigDirectory()
  {
    QDir(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)).removeRecursively();
  }

  QString m_savedName;
};

} // namespace

TEST_F(ThemeManagerTest, SwitchingSignalsOnceAfterTheColoursAndBeforeTheWrite)
{
  startFrom(2);
  ThemeManager* manager = ThemeManager::instance();
  std::vector<Theme> received;
  QColor primaryInSlot;
  QVariant storedInSlot;
  // Records what a listener can see at the moment of the signal: the colours are already new,
  // while the file has no entry yet.
  const auto connection = QObject::connect(manager, &ThemeManager::themeChanged, [&](Theme theme) {
    received.push_back(theme);
    primaryInSlot = manager->primary();
    storedInSlot = stored(themeSelectedKey);
  });

  manager->setTheme(0);
  // The manager outlives the test, so a connection left open would call a lambda whose captured
  // locals no longer exist. It also keeps the closing startFrom(2) from adding to the record.
  QObject::disconnect(connection);

  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received.front(), Theme::CleanLabWhite);
  EXPECT_EQ(primaryInSlot, QColor(255, 255, 255));
  EXPECT_FALSE(storedInSlot.isValid());
  EXPECT_EQ(manager->currentTheme(), 0);
  EXPECT_EQ(manager->primary().name(), QStringLiteral("#ffffff"));
  EXPECT_EQ(manager->secondary().name(), QStringLiteral("#1f1f1f"));
  EXPECT_EQ(manager->tertiary().name(), QStringLiteral("#999aa9"));
  EXPECT_EQ(stored(themeSelectedKey).toInt(), 0);
  startFrom(2);
}

TEST_F(ThemeManagerTest, SameIndexSignalsNothingAndWritesNothing)
{
  startFrom(5);
  ThemeManager* manager = ThemeManager::instance();
  int emitted = 0;
  const auto connection =
      QObject::connect(manager, &ThemeManager::themeChanged, [&emitted](Theme) { ++emitted; });

  manager->setTheme(5);
  QObject::disconnect(connection);

  EXPECT_EQ(emitted, 0);
  // startFrom() removed the file, so its absence shows that nothing was written for an unchanged
  // index.
  EXPECT_FALSE(QFileInfo::exists(settingsFilePath()));
  EXPECT_EQ(manager->primary(), QColor(QStringLiteral("#e5e2b9")));
  startFrom(2);
}

TEST_F(ThemeManagerTest, EveryThemeHasItsColours)
{
  struct Row {
    const char* name;
    const char* primary;
    const char* secondary;
    const char* tertiary;
  };
  // The position of a row is the theme index, which is also the number stored in the settings, so
  // the order matters as much as the colours.
  const Row rows[themeCount] = {
    {"Clean Lab White", "#ffffff", "#1f1f1f", "#999aa9"},
    {"Solenoid Gray", "#606153", "#cccccc", "#141414"},
    {"Classic Black", "#0a0a0a", "#e5e5e5", "#10b981"},
    {"Ruby Moon", "#7b1432", "#ec9d9d", "#ff2222"},
    {"Mars Station", "#a2723b", "#c5bbb0", "#644e07"},
    {"Vintage Journal", "#e5e2b9", "#646801", "#afa70c"},
    {"Clean Lab Blue", "#1e3a8a", "#cbd5e1", "#10b981"},
    {"Luxe Blue", "#1a1f4c", "#a1c4fd", "#3d48da"},
    {"Electric River", "#200630", "#90caf9", "#ee3bcd"},
    {"Neon City", "#303951", "#46db5f", "#c8157e"},
    {"Blacktron", "#151515", "#fff200", "#e51e36"},
    {"Iron Star", "#181b36", "#ff8c00", "#6079cb"},
  };
  ThemeManager* manager = ThemeManager::instance();
  for (int index = 0; index < themeCount; ++index) {
    SCOPED_TRACE(index);
    manager->setTheme(index);
    EXPECT_STREQ(themeColors(index).name, rows[index].name);
    EXPECT_EQ(manager->primary().name(), QLatin1String(rows[index].primary));
    EXPECT_EQ(manager->secondary().name(), QLatin1String(rows[index].secondary));
    EXPECT_EQ(manager->tertiary().name(), QLatin1String(rows[index].tertiary));
    // name() leaves out the alpha, so opacity needs a check of its own.
    EXPECT_EQ(manager->primary().alpha(), 255);
    EXPECT_EQ(stored(themeSelectedKey).toInt(), index);
  }
  startFrom(2);
}

// A hand-edited index is kept and written back as the settings file had it,
// but the colours come from the default theme instead of staying stale or
// invalid.
TEST_F(ThemeManagerTest, IndexOutsideTheTableGetsTheDefaultColours)
{
  ThemeManager* manager = ThemeManager::instance();
  // 12 is the first index past the table of 0 to 11, 42 lies well beyond it and -1 below it.
  for (const int index : {12, 42, -1}) {
    SCOPED_TRACE(index);
    // Theme 0 is white, so colours left over from it cannot be mistaken for the black default
    // expected below.
    startFrom(0);
    int emitted = 0;
    const auto connection =
        QObject::connect(manager, &ThemeManager::themeChanged, [&emitted](Theme) { ++emitted; });
    manager->setTheme(index);
    QObject::disconnect(connection);

    EXPECT_EQ(emitted, 1);
    EXPECT_EQ(manager->currentTheme(), index);
    EXPECT_EQ(stored(themeSelectedKey).toInt(), index);
    EXPECT_EQ(manager->primary(), QColor(QStringLiteral("#0A0A0A")));
    EXPECT_EQ(manager->secondary(), QColor(QStringLiteral("#E5E5E5")));
    EXPECT_EQ(manager->tertiary(), QColor(QStringLiteral("#10b981")));
  }
  startFrom(2);
}

TEST_F(ThemeManagerTest, BlendedColourTruncatesTheHalves)
{
  startFrom(2);
  // Secondary (229, 229, 229) and Tertiary (16, 185, 129) average to 122.5, 207 and 179; the half
  // is dropped.
  EXPECT_EQ(ThemeManager::instance()->blendedColor(), QColor(122, 207, 179, 255));
  startFrom(0);
  // (31 + 153) / 2, (31 + 154) / 2 = 92.5, (31 + 169) / 2
  EXPECT_EQ(ThemeManager::instance()->blendedColor(), QColor(92, 92, 100, 255));
  startFrom(2);
}

TEST(HexToRgbTripletTest, Conversions)
{
  struct Case {
    const char* hex;
    const char* triplet;
  };
  // Each pair of hex digits is divided by 255 and written with up to six significant digits: 10 is
  // 16 / 255 = 0.0627451. In "#ff00f" the last part is the single digit f, 15 / 255 = 0.0588235. A
  // part that is no valid hex number, or is negative like "-1", becomes 0.
  const Case cases[] = {
    {"#000000", "0 0 0"},
    {"#ffffff", "1 1 1"},
    {"#10b981", "0.0627451 0.72549 0.505882"},
    {"#FF8000", "1 0.501961 0"},
    // Short or broken texts still give three numbers.
    {"#ff00f", "1 0 0.0588235"},
    {"#1", "0.00392157 0 0"},
    {"", "0 0 0"},
    {"#zz00ff", "0 0 1"},
    {"#-10000", "0 0 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hex);
    EXPECT_EQ(hexToRgbTriplet(QString::fromLatin1(c.hex)), QLatin1String(c.triplet));
  }
}
