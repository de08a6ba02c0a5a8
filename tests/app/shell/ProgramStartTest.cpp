/*
 * Launches the built program as a child process and judges it from outside, by its output, its
 * exit code and the files it leaves. Constructing a ProgramRun does the whole run and blocks until
 * the child ends, so a test prepares its files first and reads the results afterwards. Passing in
 * a home lets the test plant files there or inspect what is left.
 */
#include "AppInfo.h"
#include "RunConfiguration.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace
{
// Starts the program for a user with an empty home, in an empty working
// directory; it closes its window once the first frame is painted.
struct ProgramRun
{
  explicit ProgramRun(const QStringList& arguments = {}, QTemporaryDir* existingHome = nullptr)
  {
    QTemporaryDir* homeDir = existingHome != nullptr ? existingHome : &ownHome;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), homeDir->path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), homeDir->filePath(QStringLiteral(".config")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), homeDir->filePath(QStringLiteral(".local/share")));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), homeDir->filePath(QStringLiteral(".cache")));
    environment.insert(QStringLiteral("SORVIK_FIRST_FRAME_PROBE"), QStringLiteral("1"));
    // Removed so that the child picks its platform plugin itself and does not inherit the one set
    // for the test process.
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(workingDir.path());
    process.start(QStringLiteral(SORVIK_PROGRAM), arguments);
    // Waits at most two minutes. On a timeout or a failed start this is false and the output below
    // may be partial, so the tests assert it before anything else.
    finished = process.waitForFinished(120000);
    output = QString::fromLocal8Bit(process.readAllStandardOutput());
    errors = QString::fromLocal8Bit(process.readAllStandardError());
  }

  QTemporaryDir ownHome;
  QTemporaryDir workingDir;
  // Declared after the folders and so destroyed before them: a child still running is killed
  // before ownHome and workingDir are removed.
  QProcess process;
  bool finished = false;
  QString output;
  QString errors;
};

QStringList filesBelow(const QString& directory)
{
  QStringList files;
  // Hidden is needed to list, and to descend into, dot folders such as .config.
  QDirIterator it(directory, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) files << QDir(directory).relativeFilePath(it.next());
  return files;
}
} // namespace

TEST(ProgramStartTest, StartsPaintsAndEndsCleanlyLeavingOnlyItsSettings)
{
  QTemporaryDir home;
  ProgramRun run({}, &home);
  ASSERT_TRUE(run.finished);
  EXPECT_TRUE(run.output.contains(QStringLiteral("first frame painted"))) << run.errors.toStdString();
  EXPECT_EQ(run.process.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(run.process.exitCode(), 0) << run.errors.toStdString();
  EXPECT_TRUE(filesBelow(run.workingDir.path()).isEmpty());
  QStringList own;
  for (const QString& file : filesBelow(home.path()))
    if (!file.startsWith(QStringLiteral(".cache/"))) own << file;  // Qt's shader cache
  EXPECT_EQ(own, QStringList{QStringLiteral(".config/Ovrin/Sorvik/settings.ini")});
}

TEST(ProgramStartTest, RestartFileIsRestoredAndRemoved)
{
  QTemporaryDir home;
  const QString dataDir = home.filePath(QStringLiteral(".local/share/Ovrin/Sorvik"));
  ASSERT_TRUE(QDir().mkpath(dataDir));
  const QString restart = QDir(dataDir).filePath(QStringLiteral("SorvApp-restart-abc123.json"));
  QFile file(restart);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(QJsonDocument(RunConfiguration().toJson()).toJson());
  // Closed before the start, so that the buffered JSON is on disk when the child reads it.
  file.close();

  ProgramRun run({AppInfo::restoreConfigOption, restart}, &home);
  ASSERT_TRUE(run.finished);
  EXPECT_EQ(run.process.exitCode(), 0) << run.errors.toStdString();
  EXPECT_FALSE(QFile::exists(restart));
  EXPECT_FALSE(run.errors.contains(QStringLiteral("restart"))) << run.errors.toStdString();
}
