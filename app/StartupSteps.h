#pragma once

#include <QRect>
#include <QString>
#include <QStringList>

// The steps of start-up that depend on the environment, the settings file
// and the command line, apart so that they can be tried one by one.

// What became of a "--restore-runconfig" request.
enum class RestoreOutcome {
  NotRequested,     // no option, or no path after it
  Restored,         // the restart file was applied and deleted
  NotARestartFile,  // the path is not one of this program's restart files: neither read nor deleted
  Failed,           // a restart file that could not be read or applied: nothing changed, the file stays
};

// Reads the restore option from the arguments and, for one of the program's
// own restart files, applies it to runConfiguration. Only a whole, valid
// configuration is ever applied.
RestoreOutcome restoreFromArguments(const QStringList& arguments, QString* path = nullptr);
// The sentence that tells the user what went wrong; empty for the good cases.
QString restoreOutcomeMessage(RestoreOutcome outcome, const QString& path);

// The stored preferences as start-up uses them; absent keys give defaults and
// text that is not a number reads as 0.
struct StartupSettings
{
  int theme = 2;
  int defaultResultViewer = 0;
  int doseColor = 0;
  int physicsList = 1;
};
StartupSettings readStartupSettings();

// Puts the settings in force: the theme, the two process-wide values and the
// physics list, whose data-path variables are set and which replaces the one
// of a restored configuration. Returns the lines to print about data sets
// that are missing.
QStringList applyStartupSettings(const StartupSettings& settings);

// The DICOM data dictionary shipped below the executable's directory.
QString bundledDicomDictionary(const QString& applicationDir);
// Points the DICOM library at the bundled dictionary, but only when the
// environment names none and the file is there; otherwise the library keeps
// its own. Returns a line to print when the environment names a dictionary
// that cannot be read, else an empty text.
QString configureDicomDictionary(const QString& applicationDir);

// What the stores of the user's custom materials and particles have to say
// once they have read their files (a damaged file that will be moved aside,
// say), one paragraph each; empty when all is well.
QString savedDefinitionsNotice();

// The main window's place and size: at (0, 0), 90 % of the available area's
// width and height, truncated.
QRect mainWindowGeometry(const QRect& availableGeometry);
