/*
 * Turns the command line, the settings file and the environment into the program's starting state,
 * and hands problems back as text or an outcome instead of printing them, so main decides what
 * goes to the console and what to a dialog. Settings travel in two stages: readStartupSettings
 * fills a plain struct, and applyStartupSettings spreads it over the theme and physics managers,
 * two globals and runConfiguration. restoreFromArguments writes to runConfiguration too, so it has
 * to run before applyStartupSettings. The data-set and dictionary steps work through process
 * environment variables, which they set or check.
 */
#include "StartupSteps.h"

#include "AppInfo.h"
#include "CustomMaterialStore.h"
#include "CustomParticleStore.h"
#include "PhysicsListDataPaths.h"
#include "PhysicsListManager.h"
#include "RestartConfiguration.h"
#include "RunConfiguration.h"
#include "SettingsFile.h"
#include "ThemeManager.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

RestoreOutcome restoreFromArguments(const QStringList& arguments, QString* path)
{
  const QString file = restorePathFromArguments(arguments);
  // Handed out before any check, so that the caller can name the file in the message for a refused
  // or failed restore as well.
  if (path != nullptr) *path = file;
  if (file.isEmpty()) return RestoreOutcome::NotRequested;
  // Restart files are deleted once applied: anything else the option names
  // is not this program's to read or delete.
  if (!isRestartFile(file)) return RestoreOutcome::NotARestartFile;
  return restoreRunConfiguration(file) ? RestoreOutcome::Restored : RestoreOutcome::Failed;
}

QString restoreOutcomeMessage(RestoreOutcome outcome, const QString& path)
{
  // There is no default branch: a compiler that warns about unhandled enumerators then points here
  // when an outcome is added. The good cases leave through the null string below, which main takes
  // as nothing to report.
  switch (outcome) {
  case RestoreOutcome::NotARestartFile:
    return QStringLiteral("%1 is not a restart file of %2; the configuration was not restored from it.")
      .arg(QDir::toNativeSeparators(path), AppInfo::productName);
  case RestoreOutcome::Failed:
    return QStringLiteral("The configuration of the restart could not be restored from %1; "
                          "the default configuration is used and the file is kept.")
      .arg(QDir::toNativeSeparators(path));
  case RestoreOutcome::NotRequested:
  case RestoreOutcome::Restored:
    break;
  }
  return QString();
}

StartupSettings readStartupSettings()
{
  const QSettings settings(settingsFilePath(), QSettings::IniFormat);
  StartupSettings values;
  values.theme = settings.value(themeSelectedKey, defaultThemeSetting).toInt();
  values.defaultResultViewer = settings.value(defaultResultViewerKey, defaultResultViewerSetting).toInt();
  values.doseColor = settings.value(doseColorKey, defaultDoseColorSetting).toInt();
  values.physicsList = settings.value(physicsListSelectedKey, defaultPhysicsListSetting).toInt();
  return values;
}

namespace
{
// A line for each data-set variable that names a directory that is not there.
QStringList missingDataSets(const char* const* variables)
{
  // The array has to end with nullptr, as no length is passed. A variable that is unset or empty
  // gives an empty path, which is no directory, so it is reported too, with nothing after the
  // equals sign.
  QStringList lines;
  for (const char* const* variable = variables; *variable != nullptr; ++variable) {
    const QString path = qEnvironmentVariable(*variable);
    const QFileInfo info(path);
    if (!info.isDir() || !info.isReadable())
      lines << QStringLiteral("%1: data set %2=%3 is missing or unreadable; the physics list runs without it.")
                 .arg(AppInfo::productName, QString::fromLatin1(*variable), path);
  }
  return lines;
}
} // namespace

QStringList applyStartupSettings(const StartupSettings& values)
{
  ThemeManager::instance()->setTheme(values.theme);
  defaultResultViewer = values.defaultResultViewer;
  selectedDoseColor = values.doseColor;
  PhysicsListManager* physics = PhysicsListManager::instance();
  // From here on the type is asked of the manager, not taken from the stored number, so the data
  // paths and runConfiguration follow what the manager really holds.
  physics->setType(static_cast<PhysicsList::Type>(values.physicsList));

  QStringList lines;
  if (physics->type() == PhysicsList::QGSP_BIC_AllHP) {
    // Has to come before the check, which reads the variables back from the environment.
    setHighPrecisionDataPaths();
    static const char* const variables[] = {"G4NEUTRONHPDATA", "G4PARTICLEHPDATA", nullptr};
    lines = missingDataSets(variables);
  } else if (physics->type() == PhysicsList::ShieldingLEND) {
    // This list needs more data than the one above, so four variables are checked instead of two.
    // Other lists are not checked and return no lines.
    setLendDataPaths();
    static const char* const variables[] = {"G4LENDDATA", "G4NEUTRONHPDATA", "G4LEDATA", "G4PARTICLEHPDATA",
                                            nullptr};
    lines = missingDataSets(variables);
  }
  // The stored selection wins over a restored configuration's.
  runConfiguration.physicsListType = physics->type();
  return lines;
}

QString bundledDicomDictionary(const QString& applicationDir)
{
  // Only puts the path together; whether the file exists is tested by configureDicomDictionary.
  return QDir(applicationDir).filePath(QStringLiteral("libs/dcmtk/3.6.9/install/share/dcmtk-3.6.9-DEV/dicom.dic"));
}

QString savedDefinitionsNotice()
{
  CustomMaterialStore& materials = CustomMaterialStore::instance();
  CustomParticleStore& particles = CustomParticleStore::instance();
  // Both stores are loaded before either is asked for its problem, since a problem shows only once
  // the files have been read.
  materials.ensureLoaded();
  particles.ensureLoaded();
  QStringList problems;
  for (const QString& problem : {materials.problem(), particles.problem()}) {
    if (!problem.isEmpty())
      problems << problem;
  }
  // Two problems are parted by a blank line; a single one comes out unchanged, and none gives an
  // empty text.
  return problems.join(QStringLiteral("\n\n"));
}

QString configureDicomDictionary(const QString& applicationDir)
{
  if (!qEnvironmentVariableIsEmpty("DCMDICTPATH")) {
    // The library reads a list of files; each must be there.
    const QStringList files = qEnvironmentVariable("DCMDICTPATH").split(QLatin1Char(':'), Qt::SkipEmptyParts);
    // Stops at the first unreadable entry, so one line is returned even when several are bad. The
    // variable itself is left as the user set it.
    for (const QString& file : files) {
      if (!QFileInfo(file).isReadable())
        return QStringLiteral("%1: DCMDICTPATH names %2, which cannot be read; DICOM export may fail.")
          .arg(AppInfo::productName, file);
    }
    return QString();
  }
  // Set but empty would leave the library with no dictionary at all.
  qunsetenv("DCMDICTPATH");
  const QString bundled = bundledDicomDictionary(applicationDir);
  if (QFileInfo(bundled).isFile()) qputenv("DCMDICTPATH", bundled.toUtf8());
  return QString();
}

QRect mainWindowGeometry(const QRect& availableGeometry)
{
  // In whole numbers: 90 % of 1920 must not come out as 1727.
  return QRect(0, 0, availableGeometry.width() * 9 / 10, availableGeometry.height() * 9 / 10);
}
