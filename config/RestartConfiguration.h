#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// Carries runConfiguration into a new instance of the program: the
// configuration is written to a new restart file, the program is started again
// with the restore option and that file, and this process quits.

// Returns true once the new process has been started and quitting has been
// asked for. When the restart file cannot be written or the process cannot be
// started, the user is told, nothing is left behind and the program goes on.
bool restartWithCurrentConfiguration();

// Where restart files are written: the program's local data directory, made
// when missing.
QString restartFileDirectory();

// True for a regular file in restartFileDirectory() whose name follows the
// restart files' pattern; only such a file is deleted after it was restored.
bool isRestartFile(const QString& path);

// The path following the first "--restore-runconfig" in the arguments (the
// program's name at index 0 is skipped); empty when there is none.
QString restorePathFromArguments(const QStringList& arguments);

// Start-up: applies the file to runConfiguration when it holds a JSON object
// whose values the kernel can run with, and then deletes it if it is a restart
// file; any other file is left where it is. Nothing is shown either way.
// Returns whether the configuration was applied.
bool restoreRunConfiguration(const QString& path);

// Seam for tests: what starts the program detached and what quits this one.
// Empty members stand for QProcess::startDetached and QCoreApplication::quit.
struct RestartActions
{
  std::function<bool(const QString& program, const QStringList& arguments)> startDetached;
  std::function<void()> quit;
};
void setRestartActions(RestartActions actions);
