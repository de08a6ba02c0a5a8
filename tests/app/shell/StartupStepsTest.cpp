#include "CustomMaterialStore.h"
#include "CustomParticleStore.h"
#include "PhysicsListManager.h"
#include "RestartConfiguration.h"
#include "RunConfiguration.h"
#include "SettingsFile.h"
#include "ShellTestSupport.h"
#include "StartupSteps.h"
#include "ThemeManager.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace
{
class StartupStepsTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    useOwnSettings();
    QFile::remove(settingsFilePath());
    runConfiguration = RunConfiguration();
  }
  void TearDown() override
  {
    QFile::remove(settingsFilePath());
    runConfiguration = RunConfiguration();
    ThemeManager::instance()->setTheme(2);
  }

  static QString writeFile(const QString& path, const QByteArray& content)
  {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
    return path;
  }
  static QString restartFile(const QString& name, const QByteArray& content)
  {
    return writeFile(QDir(restartFileDirectory()).filePath(name), content);
  }
  static QByteArray configurationWithEvents(int events)
  {
    RunConfiguration configuration;
    configuration.eventCount = events;
    return QJsonDocument(configuration.toJson()).toJson();
  }
  static QStringList args(const QStringList& rest) { return QStringList{QStringLiteral("sorvik")} + rest; }
};
} // namespace

TEST_F(StartupStepsTest, RestoresOnlyTheProgramsOwnRestartFiles)
{
  const int defaultEvents = RunConfiguration().eventCount;
  QString path;

  // No option, or the option as the last argument: nothing to do.
  EXPECT_EQ(restoreFromArguments(args({}), &path), RestoreOutcome::NotRequested);
  EXPECT_EQ(restoreFromArguments(args({"--restore-runconfig"})), RestoreOutcome::NotRequested);

  // A JSON object elsewhere is neither read nor deleted, and the user is told.
  QTemporaryDir elsewhere;
  const QString foreign = writeFile(elsewhere.filePath(QStringLiteral("config.json")), configurationWithEvents(41));
  EXPECT_EQ(restoreFromArguments(args({"--restore-runconfig", foreign}), &path), RestoreOutcome::NotARestartFile);
  EXPECT_TRUE(QFile::exists(foreign));
  EXPECT_EQ(runConfiguration.eventCount, defaultEvents);
  EXPECT_TRUE(restoreOutcomeMessage(RestoreOutcome::NotARestartFile, path).contains(QStringLiteral("config.json")));

  // Broken restart files: not JSON, not an object, or values the kernel
  // cannot run with. Nothing changes, the file stays, the failure is told.
  const QByteArray broken[] = {"{ not json", "[1, 2, 3]", configurationWithEvents(-5)};
  for (const QByteArray& content : broken) {
    const QString file = restartFile(QStringLiteral("SorvApp-restart-broken.json"), content);
    EXPECT_EQ(restoreFromArguments(args({"--restore-runconfig", file})), RestoreOutcome::Failed) << content.constData();
    EXPECT_TRUE(QFile::exists(file));
    EXPECT_EQ(runConfiguration.eventCount, defaultEvents);
    QFile::remove(file);
  }
  EXPECT_FALSE(restoreOutcomeMessage(RestoreOutcome::Failed, path).isEmpty());

  // A good restart file is applied and deleted; only the first option counts.
  const QString good = restartFile(QStringLiteral("SorvApp-restart-good.json"), configurationWithEvents(37));
  EXPECT_EQ(restoreFromArguments(args({"--restore-runconfig", good, "--restore-runconfig", foreign}), &path),
            RestoreOutcome::Restored);
  EXPECT_EQ(path, good);
  EXPECT_EQ(runConfiguration.eventCount, 37);
  EXPECT_FALSE(QFile::exists(good));
  EXPECT_TRUE(restoreOutcomeMessage(RestoreOutcome::Restored, path).isEmpty());
}

TEST_F(StartupStepsTest, SettingsReadAtStart)
{
  // No file: the defaults.
  StartupSettings values = readStartupSettings();
  EXPECT_EQ(values.theme, 2);
  EXPECT_EQ(values.defaultResultViewer, 0);
  EXPECT_EQ(values.doseColor, 0);
  EXPECT_EQ(values.physicsList, 1);

  // Out-of-range and unreadable values are taken as they read.
  {
    QSettings settings(settingsFilePath(), QSettings::IniFormat);
    settings.setValue(themeSelectedKey, 40);
    settings.setValue(defaultResultViewerKey, 7);
    settings.setValue(doseColorKey, QStringLiteral("blue"));
    settings.setValue(physicsListSelectedKey, 99);
  }
  values = readStartupSettings();
  EXPECT_EQ(values.theme, 40);
  EXPECT_EQ(values.defaultResultViewer, 7);
  EXPECT_EQ(values.doseColor, 0);
  EXPECT_EQ(values.physicsList, 99);

  // Applied: the physics list falls back to one the kernel can build and
  // replaces a restored configuration's; the selection is written back.
  runConfiguration.physicsListType = PhysicsList::LBE;
  applyStartupSettings(values);
  EXPECT_EQ(ThemeManager::instance()->currentTheme(), 40);
  EXPECT_EQ(defaultResultViewer, 7);
  EXPECT_EQ(runConfiguration.physicsListType, PhysicsListManager::instance()->type());
  EXPECT_EQ(PhysicsListManager::instance()->type(), PhysicsList::QGSP_BERT);
  EXPECT_EQ(QSettings(settingsFilePath(), QSettings::IniFormat).value(physicsListSelectedKey).toInt(),
            int(PhysicsList::QGSP_BERT));
  defaultResultViewer = 0;
}

TEST_F(StartupStepsTest, MissingDataSetsAreToldInOneLineEach)
{
  StartupSettings values;
  values.physicsList = PhysicsList::QGSP_BIC_AllHP;
  const QStringList lines = applyStartupSettings(values);
  // This installation ships no data sets: two variables, two lines, no crash.
  ASSERT_EQ(lines.size(), 2);
  EXPECT_TRUE(lines[0].contains(QStringLiteral("G4NEUTRONHPDATA")));
  EXPECT_TRUE(lines[1].contains(QStringLiteral("G4PARTICLEHPDATA")));
  EXPECT_EQ(runConfiguration.physicsListType, PhysicsList::QGSP_BIC_AllHP);
  values.physicsList = PhysicsList::QGSP_BERT;
  EXPECT_TRUE(applyStartupSettings(values).isEmpty());
}

TEST_F(StartupStepsTest, DicomDictionaryIsSetOnlyWhenUnsetAndPresent)
{
  const QByteArray saved = qgetenv("DCMDICTPATH");
  const bool wasSet = qEnvironmentVariableIsSet("DCMDICTPATH");
  QTemporaryDir appDir;

  // Unset and no bundled file: the library keeps its own dictionary.
  qunsetenv("DCMDICTPATH");
  EXPECT_EQ(configureDicomDictionary(appDir.path()), QString());
  EXPECT_FALSE(qEnvironmentVariableIsSet("DCMDICTPATH"));

  // Unset with the bundled file: pointed at it.
  const QString bundled = bundledDicomDictionary(appDir.path());
  QDir().mkpath(QFileInfo(bundled).absolutePath());
  writeFile(bundled, "dictionary");
  EXPECT_EQ(configureDicomDictionary(appDir.path()), QString());
  EXPECT_EQ(qEnvironmentVariable("DCMDICTPATH"), bundled);

  // Set by the user: kept; a file that cannot be read gives one line.
  qputenv("DCMDICTPATH", "/nowhere/dicom.dic");
  const QString line = configureDicomDictionary(appDir.path());
  EXPECT_TRUE(line.contains(QStringLiteral("/nowhere/dicom.dic")));
  EXPECT_FALSE(line.contains(QLatin1Char('\n')));
  EXPECT_EQ(qEnvironmentVariable("DCMDICTPATH"), QStringLiteral("/nowhere/dicom.dic"));

  if (wasSet)
    qputenv("DCMDICTPATH", saved);
  else
    qunsetenv("DCMDICTPATH");
}

TEST(MainWindowGeometryTest, NinetyPercentOfTheAvailableAreaAtTheOrigin)
{
  const struct
  {
    QRect available;
    QRect expected;
  } cases[] = {
    {QRect(0, 0, 1920, 1040), QRect(0, 0, 1728, 936)},
    {QRect(0, 0, 1366, 738), QRect(0, 0, 1229, 664)},
    {QRect(100, 30, 2560, 1410), QRect(0, 0, 2304, 1269)},
  };
  for (const auto& c : cases) EXPECT_EQ(mainWindowGeometry(c.available), c.expected);
}

TEST_F(StartupStepsTest, DamagedStoresAreReportedOnceTheWindowShows)
{
  // A data folder of this test's own: the stores' files are not shared.
  const QString applicationName = QCoreApplication::applicationName();
  QCoreApplication::setApplicationName(QStringLiteral("sorvik-startup-notice-%1").arg(QCoreApplication::applicationPid()));
  CustomMaterialStore::instance().load();
  CustomParticleStore::instance().load();
  EXPECT_EQ(savedDefinitionsNotice(), QString());

  QFile damaged(CustomParticleStore::filePath());
  ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
  damaged.write("[{\"id\": ");
  damaged.close();
  CustomParticleStore::instance().load();
  const QString notice = savedDefinitionsNotice();
  EXPECT_TRUE(notice.startsWith(QStringLiteral("Custom particles file %1 is not valid JSON").arg(damaged.fileName())))
    << notice.toStdString();
  EXPECT_TRUE(notice.contains(QStringLiteral("it will be kept under another name")));

  QDir(QFileInfo(damaged.fileName()).path()).removeRecursively();
  CustomParticleStore::instance().load();
  QCoreApplication::setApplicationName(applicationName);
}
