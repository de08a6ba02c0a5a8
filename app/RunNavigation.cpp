#include "RunNavigation.h"

#include "SettingsFile.h"

#include <QSettings>

RunNavigation runNavigationSetting()
{
  const QSettings settings(settingsFilePath(), QSettings::IniFormat);
  // Read as the integer 1 when absent, then as a boolean, as every reader does.
  if (settings.value(autoNavToResultsKey, 1).toBool()) return RunNavigation::ResultsPage;
  if (settings.value(autoNavToSimKey, 1).toBool()) return RunNavigation::SimulationPage;
  return RunNavigation::Stay;
}
