#pragma once

#include <QString>

#include <functional>

class QWidget;
class RunConfiguration;

// The save and load actions of the run-setup panel. Both ask for a file name
// with a dialog on the given parent and report their failures in a warning
// box; they return true only when the file was written or applied.

// Stores the current physics-list selection in runConfiguration, then writes
// the given record. The file is replaced only once all of it is written.
bool saveRunConfigurationToFile(const RunConfiguration& configuration, QWidget* parent);

// Applies the file's members to a copy of the record, checks the copy and only
// then replaces the record; the loaded physics list becomes the selection. A
// file that cannot be read, holds no JSON object, would leave an unusable
// configuration or names a material that cannot be made changes nothing, and
// the warning names the first bad member (and the material). A member of the
// wrong kind (text in a number field, a shape that does not exist) is a bad
// member too, never skipped. When given, accept sees the checked result
// before anything changes; false leaves everything as it was.
bool loadRunConfigurationFromFile(RunConfiguration& configuration, QWidget* parent,
                                  const std::function<bool(const RunConfiguration& loaded)>& accept = {});

// Seam for tests: while set, asks for the file name instead of Qt's file
// dialogs (an empty name means cancelled). An empty function restores them.
using RunConfigurationFileAsker =
  std::function<QString(QWidget* parent, const QString& caption, const QString& filter, bool forSaving)>;
void setRunConfigurationFileAsker(RunConfigurationFileAsker asker);
