/*
 * Hands the running configuration to a fresh process through a JSON file, and reads it back there.
 * The old process writes the file, starts the program with its path and only then quits; the new
 * one takes the path from its arguments, checks the content and replaces runConfiguration in one
 * assignment. The file is deleted by the new process once applied, or by the old one if the start
 * fails.
 */
#include "RestartConfiguration.h"

#include "AppInfo.h"
#include "JsonFile.h"
#include "RunConfiguration.h"
#include "RunConfigurationValidation.h"
#include "TavoMessageBox.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace {

// Both members start empty; passing an empty RestartActions to the setter brings the defaults
// back.
RestartActions& restartActions()
{
  static RestartActions actions;
  return actions;
}

QString restartFilePrefix()
{
  return AppInfo::shortName + QStringLiteral("-restart-");
}

const QString restartFileSuffix = QStringLiteral(".json");
const QString partialFileSuffix = QStringLiteral(".part");

void tellRestartFailed(const QString& message)
{
  TavoMessageBox::warning(QApplication::activeWindow(), QStringLiteral("Restart Failed"), message);
}

// Writes the document under a temporary name (a new file, readable only by
// the user) and gives it its final name only when it is complete. Returns the
// final path, or an empty text with *error set.
QString writeRestartFile(const QByteArray& content, QString* error)
{
  const QDir directory(restartFileDirectory());
  QTemporaryFile file(directory.filePath(restartFilePrefix() + QStringLiteral("XXXXXX") + partialFileSuffix));
  if (!file.open()) {
    *error = file.errorString();
    return QString();
  }
  // The flush brings out errors of buffered writes, such as a full disk, before the file gets its
  // final name. On each early return the temporary file deletes itself.
  if (file.write(content) != content.size() || !file.flush()) {
    *error = file.errorString();
    return QString();
  }
  QString finalPath = file.fileName();
  // Swaps the suffix only: a name ending in "-restart-Ab3dEf.part" becomes "-restart-Ab3dEf.json".
  // The random part was unique among .part names, not among .json ones, hence the check that
  // follows.
  finalPath.chop(partialFileSuffix.size());
  finalPath += restartFileSuffix;
  if (QFileInfo::exists(finalPath)) {
    *error = QStringLiteral("%1 exists already").arg(finalPath);
    return QString();
  }
  if (!file.rename(finalPath)) {
    *error = file.errorString();
    return QString();
  }
  // Must come after the rename; otherwise the destructor would delete the finished file on return.
  file.setAutoRemove(false);
  return finalPath;
}

} // namespace

void setRestartActions(RestartActions actions)
{
  restartActions() = std::move(actions);
}

QString restartFileDirectory()
{
  const QString directory = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
  QDir().mkpath(directory);
  return directory;
}

bool isRestartFile(const QString& path)
{
  const QFileInfo info(path);
  // isFile follows links, so a link to a regular file has to be excluded separately.
  if (!info.isFile() || info.isSymLink())
    return false;
  static const QRegularExpression pattern(QStringLiteral("^%1[A-Za-z0-9]+%2$")
                                            .arg(QRegularExpression::escape(restartFilePrefix()),
                                                 QRegularExpression::escape(restartFileSuffix)));
  if (!pattern.match(info.fileName()).hasMatch())
    return false;
  // Canonical paths make the comparison hold for relative paths and for directories reached
  // through links.
  return QFileInfo(info.absolutePath()).canonicalFilePath()
         == QFileInfo(restartFileDirectory()).canonicalFilePath();
}

bool restartWithCurrentConfiguration()
{
  QString error;
  const QString path =
    writeRestartFile(QJsonDocument(runConfiguration.toJson()).toJson(QJsonDocument::Indented), &error);
  if (path.isEmpty()) {
    tellRestartFailed(QStringLiteral("The configuration could not be saved for the restart (%1).").arg(error));
    return false;
  }

  const QString program = QCoreApplication::applicationFilePath();
  const QStringList arguments{AppInfo::restoreConfigOption, path};
  const RestartActions& actions = restartActions();
  const bool started =
    actions.startDetached ? actions.startDetached(program, arguments) : QProcess::startDetached(program, arguments);
  if (!started) {
    QFile::remove(path);
    tellRestartFailed(QStringLiteral("%1 could not be started again.").arg(AppInfo::productName));
    return false;
  }

  // The file is left in place, because the new process may not have read it yet.
  if (actions.quit)
    actions.quit();
  else
    QCoreApplication::quit();
  return true;
}

QString restorePathFromArguments(const QStringList& arguments)
{
  // The search starts at 1; an option that comes last has no path after it and yields an empty
  // text.
  const int option = arguments.indexOf(AppInfo::restoreConfigOption, 1);
  if (option < 0 || option + 1 >= arguments.size())
    return QString();
  return arguments.at(option + 1);
}

bool restoreRunConfiguration(const QString& path)
{
  if (path.isEmpty())
    return false;
  const JsonFileBytes read = readJsonFileBytes(path);
  if (read.status != JsonFileBytes::Read)
    return false;
  const QJsonDocument document = QJsonDocument::fromJson(read.bytes);
  // The size is checked on the raw JSON, before fromJson decodes any scene object.
  if (!document.isObject() || !RunConfiguration::listSizeProblem(document.object()).isEmpty())
    return false;

  // Works on a copy, so members absent from the file keep their current values and a refused file
  // changes nothing.
  RunConfiguration restored = runConfiguration;
  restored.fromJson(document.object());
  if (!firstInvalidMember(restored).isEmpty())
    return false;
  runConfiguration = restored;

  // Reached only after applying, so a refused restart file stays on disk.
  if (isRestartFile(path))
    QFile::remove(path);
  return true;
}
