/*
 * Follows a restart through both halves without starting a process.
 * restartWithCurrentConfiguration() writes runConfiguration to a new file and passes its path to
 * the start action; restorePathFromArguments() then finds that path again, and
 * restoreRunConfiguration() applies the file. The fixture replaces the start and quit actions with
 * lambdas that record their calls, and collects message boxes. Whether the file is deleted
 * afterwards depends on its name and place and on whether it could be applied.
 */
#include "AppInfo.h"
#include "ConfigTestSupport.h"
#include "RestartConfiguration.h"
#include "RunConfiguration.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>

#include <gtest/gtest.h>

namespace {

class RestartConfigurationTest : public IsolatedDirectoriesTest
{
protected:
  void SetUp() override
  {
    IsolatedDirectoriesTest::SetUp();
    m_saved = runConfiguration;
    // The lambdas hold a pointer to this fixture, so TearDown() has to replace them before the
    // object goes away. m_startSucceeds is read at the time of the call, so a test can change it
    // after SetUp().
    setRestartActions({[this](const QString& program, const QStringList& arguments) {
                         m_program = program;
                         m_arguments = arguments;
                         return m_startSucceeds;
                       },
                       [this] { ++m_quits; }});
  }

  void TearDown() override
  {
    // Undoes SetUp() in reverse order, with the base class last.
    setRestartActions({});
    runConfiguration = m_saved;
    IsolatedDirectoriesTest::TearDown();
  }

  static void writeFile(const QString& path, const QByteArray& content)
  {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
  }

  bool m_startSucceeds = true;
  QString m_program;
  QStringList m_arguments;
  int m_quits = 0;
  MessageBoxRecorder m_boxes;

private:
  RunConfiguration m_saved;
};

} // namespace

TEST_F(RestartConfigurationTest, WritesAPrivateFileAndStartsTheProgramWithIt)
{
  runConfiguration.eventCount = 1234;
  runConfiguration.sceneObjects = {ZTRObjectConfiguration()};
  // Remembered now because runConfiguration is reset below; the same uuid afterwards shows that
  // the object was restored and not created afresh.
  const QString uuid = runConfiguration.sceneObjects[0].uuid;

  ASSERT_TRUE(restartWithCurrentConfiguration());
  EXPECT_EQ(m_quits, 1);
  EXPECT_TRUE(m_boxes.boxes().isEmpty());
  EXPECT_EQ(m_program, QCoreApplication::applicationFilePath());
  ASSERT_EQ(m_arguments.size(), 2);
  EXPECT_EQ(m_arguments[0], AppInfo::restoreConfigOption);

  const QString path = m_arguments[1];
  const QFileInfo info(path);
  // Canonical paths resolve links, so one directory reached by two spellings still compares equal.
  EXPECT_EQ(QFileInfo(info.absolutePath()).canonicalFilePath(), QFileInfo(restartFileDirectory()).canonicalFilePath());
  EXPECT_TRUE(info.fileName().startsWith(AppInfo::shortName));
  // The mask keeps the read and write bits of group and others, and the result is empty only if
  // none of them is set: mode 0600 passes, 0640 does not.
  EXPECT_EQ(info.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
            QFile::Permissions());
  EXPECT_TRUE(isRestartFile(path));
  // Nothing half-written is left beside it.
  EXPECT_EQ(QDir(restartFileDirectory()).entryList(QDir::Files).size(), 1);

  // The next process restores it and removes it.
  runConfiguration = RunConfiguration();
  // The recorded arguments leave out the program name, which a started process sees at index 0, so
  // it is put in front here.
  EXPECT_TRUE(restoreRunConfiguration(restorePathFromArguments(QStringList{QStringLiteral("sorvik")} + m_arguments)));
  EXPECT_EQ(runConfiguration.eventCount, 1234);
  ASSERT_EQ(runConfiguration.sceneObjects.size(), 1);
  EXPECT_EQ(runConfiguration.sceneObjects[0].uuid, uuid);
  EXPECT_FALSE(QFileInfo::exists(path));
}

TEST_F(RestartConfigurationTest, EveryRestartWritesANewFile)
{
  ASSERT_TRUE(restartWithCurrentConfiguration());
  const QString first = m_arguments.value(1);
  ASSERT_TRUE(restartWithCurrentConfiguration());
  EXPECT_NE(m_arguments.value(1), first);
  // A second restart neither overwrites nor clears away the file of the first, which may still be
  // waiting to be read.
  EXPECT_TRUE(QFileInfo::exists(first));
}

TEST_F(RestartConfigurationTest, FailedStartIsReportedAndTheProgramGoesOn)
{
  m_startSucceeds = false;
  EXPECT_FALSE(restartWithCurrentConfiguration());
  EXPECT_EQ(m_quits, 0);
  ASSERT_EQ(m_boxes.boxes().size(), 1);
  EXPECT_EQ(m_boxes.boxes()[0].title, QStringLiteral("Restart Failed"));
  EXPECT_EQ(m_boxes.boxes()[0].message, QStringLiteral("Sorvik could not be started again."));
  // The start action was called and recorded the path before it reported failure. With no new
  // process to read the file, it must be removed.
  EXPECT_FALSE(QFileInfo::exists(m_arguments.value(1)));
}

TEST_F(RestartConfigurationTest, UnwritableDirectoryIsReportedAndNothingStarts)
{
  // A plain file where the directory should be: no restart file can be made.
  const QString directory = restartFileDirectory();
  // Blocking the path with a plain file works for every user, while taking away write permission
  // would not stop root.
  QDir(directory).removeRecursively();
  writeFile(directory, "in the way");

  EXPECT_FALSE(restartWithCurrentConfiguration());
  EXPECT_EQ(m_quits, 0);
  // An empty program name shows that the start action was not called at all.
  EXPECT_TRUE(m_program.isEmpty());
  ASSERT_EQ(m_boxes.boxes().size(), 1);
  EXPECT_EQ(m_boxes.boxes()[0].title, QStringLiteral("Restart Failed"));
  EXPECT_TRUE(m_boxes.boxes()[0].message.startsWith(QStringLiteral("The configuration could not be saved")));
  QFile::remove(directory);
}

TEST_F(RestartConfigurationTest, OnlyRestartFilesAreDeletedAfterRestoring)
{
  const QString restartDirectory = restartFileDirectory();
  const QString elsewhere = QDir(restartDirectory).filePath(QStringLiteral("elsewhere"));
  QDir().mkpath(elsewhere);
  // A file with a single setting is enough to be applied.
  const QByteArray content = R"({"eventCount": 321})";
  struct Case
  {
    QString path;
    bool deleted;
  };
  // Deletion needs the right name, the right ending and the right directory. The first case has
  // all three; the others fail by another name, by a trailing .bak, and by lying in a
  // subdirectory.
  const Case cases[] = {
    {QDir(restartDirectory).filePath(AppInfo::shortName + QStringLiteral("-restart-Ab12Cd.json")), true},
    {QDir(restartDirectory).filePath(QStringLiteral("my-settings.json")), false},
    {QDir(restartDirectory).filePath(AppInfo::shortName + QStringLiteral("-restart-Ab12Cd.json.bak")), false},
    {QDir(elsewhere).filePath(AppInfo::shortName + QStringLiteral("-restart-Ab12Cd.json")), false},
  };
  for (const Case& c : cases) {
    writeFile(c.path, content);
    // Reset on each pass, so that 321 must come from this file and not from the one before.
    runConfiguration.eventCount = 1;
    EXPECT_TRUE(restoreRunConfiguration(c.path)) << c.path.toStdString();
    EXPECT_EQ(runConfiguration.eventCount, 321);
    EXPECT_EQ(QFileInfo::exists(c.path), !c.deleted) << c.path.toStdString();
  }

  // A link named like a restart file is not one: the file it points at stays.
  const QString target = QDir(elsewhere).filePath(QStringLiteral("target.json"));
  writeFile(target, content);
  const QString link = QDir(restartDirectory).filePath(AppInfo::shortName + QStringLiteral("-restart-Link00.json"));
  ASSERT_TRUE(QFile::link(target, link));
  EXPECT_TRUE(restoreRunConfiguration(link));
  // exists() follows links, so this would also fail if the link were still there but its target
  // gone.
  EXPECT_TRUE(QFileInfo::exists(link));
  EXPECT_TRUE(QFileInfo::exists(target));
}

TEST_F(RestartConfigurationTest, FilesThatCannotBeAppliedAreKept)
{
  const QString restartDirectory = restartFileDirectory();
  struct Case
  {
    const char* name;
    QByteArray content;
  };
  // In order: valid JSON that is not an object, text that does not parse, and an object whose
  // values are refused.
  const Case cases[] = {
    {"-restart-Array0.json", "[1, 2, 3]"},
    {"-restart-Brokn0.json", "{ not json"},
    {"-restart-Inval0.json", R"({"gridSize": [0, 0, 0]})"},
  };
  for (const Case& c : cases) {
    const QString path = QDir(restartDirectory).filePath(AppInfo::shortName + QString::fromLatin1(c.name));
    writeFile(path, c.content);
    // Comparing the whole configuration shows that a refused file leaves nothing half applied.
    const QJsonObject before = runConfiguration.toJson();
    EXPECT_FALSE(restoreRunConfiguration(path)) << c.name;
    EXPECT_EQ(runConfiguration.toJson(), before);
    EXPECT_TRUE(QFileInfo::exists(path)) << c.name;
  }
  EXPECT_FALSE(restoreRunConfiguration(QDir(restartDirectory).filePath(QStringLiteral("absent.json"))));
  // A failed restore is told only by the return value; the user sees no message box.
  EXPECT_TRUE(m_boxes.boxes().isEmpty());
}

TEST(RestorePathTest, FirstOptionWithAFollowingArgument)
{
  const QString option = AppInfo::restoreConfigOption;
  EXPECT_EQ(restorePathFromArguments({QStringLiteral("sorvik"), option, QStringLiteral("/a.json")}),
            QStringLiteral("/a.json"));
  EXPECT_EQ(restorePathFromArguments({QStringLiteral("sorvik"), option, QStringLiteral("/a.json"), option,
                                      QStringLiteral("/b.json")}),
            QStringLiteral("/a.json"));
  // An option with nothing after it gives an empty path.
  EXPECT_EQ(restorePathFromArguments({QStringLiteral("sorvik"), option}), QString());
  // Index 0 is the program's own name and is skipped, even when it looks like the option.
  EXPECT_EQ(restorePathFromArguments({option, QStringLiteral("/program-name-slot.json")}), QString());
  // The option is matched with its case, so the upper-case spelling is not taken for it.
  EXPECT_EQ(restorePathFromArguments({QStringLiteral("sorvik"), QStringLiteral("--RESTORE-RUNCONFIG"),
                                      QStringLiteral("/a.json")}),
            QString());
}
