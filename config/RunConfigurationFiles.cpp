/*
 * Saves the run configuration to a JSON file and loads it back, with a file dialog and a warning
 * box for each kind of failure. Loading works on a copy: the bytes are read, parsed, checked for
 * list sizes, member kinds, values and materials, offered to the caller's accept function, and
 * only then assigned to the caller's record. The physics list is kept in step with
 * PhysicsListManager through the global runConfiguration, which is updated before a save and read
 * after a load.
 */
#include "RunConfigurationFiles.h"

#include "JsonFile.h"
#include "PhysicsListManager.h"
#include "RunConfiguration.h"
#include "RunConfigurationValidation.h"
#include "TavoMessageBox.h"

#include <QFileDialog>
#include <QJsonDocument>

namespace {

const QString errorTitle = QStringLiteral("Error");
const QString fileFilter = QStringLiteral("JSON Files (*.json)");

// The function-local static is built on the first call, so an asker can be set at any time, even
// during static initialisation. Returning a reference lets the setter assign to the same object
// that askFileName reads.
RunConfigurationFileAsker& fileAsker()
{
  static RunConfigurationFileAsker asker;
  return asker;
}

QString askFileName(QWidget* parent, const QString& caption, bool forSaving)
{
  if (fileAsker())
    return fileAsker()(parent, caption, fileFilter, forSaving);
  if (forSaving)
    return QFileDialog::getSaveFileName(parent, caption, QString(), fileFilter);
  return QFileDialog::getOpenFileName(parent, caption, QString(), fileFilter);
}

} // namespace

void setRunConfigurationFileAsker(RunConfigurationFileAsker asker)
{
  fileAsker() = std::move(asker);
}

bool saveRunConfigurationToFile(const RunConfiguration& configuration, QWidget* parent)
{
  // This happens before the dialog, so runConfiguration takes the selection even when the user
  // cancels. The file carries it when configuration refers to that same global object.
  runConfiguration.physicsListType = PhysicsListManager::instance()->type();

  const QString path = askFileName(parent, QStringLiteral("Save Run Configuration"), true);
  if (path.isEmpty())
    return false;

  QString reason;
  switch (writeJsonFile(path, QJsonDocument(configuration.toJson()), &reason)) {
  case JsonFileWrite::Written:
    return true;
  case JsonFileWrite::OpenFailed:
    TavoMessageBox::warning(parent, errorTitle, QStringLiteral("Failed to open file for writing."));
    return false;
  case JsonFileWrite::WriteFailed:
    TavoMessageBox::warning(parent, errorTitle, QStringLiteral("Failed to write file.\n%1").arg(reason));
    return false;
  }
  return false;
}

bool loadRunConfigurationFromFile(RunConfiguration& configuration, QWidget* parent,
                                  const std::function<bool(const RunConfiguration& loaded)>& accept)
{
  const QString path = askFileName(parent, QStringLiteral("Load Run Configuration"), false);
  if (path.isEmpty())
    return false;

  const JsonFileBytes read = readJsonFileBytes(path);
  if (read.status == JsonFileBytes::OpenFailed) {
    TavoMessageBox::warning(parent, errorTitle, QStringLiteral("Failed to open file for reading."));
    return false;
  }
  if (read.status == JsonFileBytes::Refused) {
    TavoMessageBox::warning(parent, errorTitle, QStringLiteral("The file %1; nothing was loaded.").arg(read.problem));
    return false;
  }
  const QJsonDocument document = QJsonDocument::fromJson(read.bytes);
  if (!document.isObject()) {
    TavoMessageBox::warning(parent, errorTitle, QStringLiteral("Invalid JSON format."));
    return false;
  }
  // Runs on the raw JSON, before fromJson builds any list from it.
  const QString tooLong = RunConfiguration::listSizeProblem(document.object());
  if (!tooLong.isEmpty()) {
    TavoMessageBox::warning(parent, errorTitle, QStringLiteral("The file %1; nothing was loaded.").arg(tooLong));
    return false;
  }

  // Starting from the current record means that members absent from the file keep their present
  // values.
  RunConfiguration loaded = configuration;
  ConfigurationProblem problem = firstMemberKindProblem(document.object());
  if (problem.isNull()) {
    loaded.fromJson(document.object());
    problem = firstConfigurationProblem(loaded);
  }
  if (!problem.isNull()) {
    TavoMessageBox::warning(parent, errorTitle,
                            QStringLiteral("The file holds an invalid value for %1 (allowed: %2); nothing was loaded.")
                              .arg(problem.member, problem.allowed));
    return false;
  }
  // Comes last of the checks because it may register materials with the library. Those stay
  // registered even if accept then refuses the result.
  const UnknownMaterial unknown = firstUnknownMaterial(document.object(), loaded);
  if (!unknown.isNull()) {
    // The two-argument form of arg substitutes both texts in one pass, so a "%2" inside a material
    // name stays as it is.
    TavoMessageBox::warning(parent, errorTitle,
                            QStringLiteral("The file names a material that is not known here, \"%1\" (%2); "
                                           "nothing was loaded. Define the material first, or choose another in the file.")
                              .arg(unknown.name.isEmpty() ? QStringLiteral("(no name)") : unknown.name, unknown.member));
    return false;
  }
  if (accept && !accept(loaded))
    return false;
  configuration = loaded;

  PhysicsListManager::instance()->setType(runConfiguration.physicsListType);
  return true;
}
