/*
 * Replaces a type outside the catalogue with QGSP_BERT before storing it, so memory and the
 * settings file receive the same selectable number.
 */
#include "PhysicsListManager.h"

#include "SettingsFile.h"

#include <QSettings>

PhysicsListManager* PhysicsListManager::instance()
{
  static PhysicsListManager manager;
  return &manager;
}

void PhysicsListManager::setType(PhysicsList::Type type)
{
  m_type = isSelectablePhysicsList(type) ? type : PhysicsList::QGSP_BERT;
  QSettings settings(settingsFilePath(), QSettings::IniFormat);
  settings.setValue(physicsListSelectedKey, static_cast<int>(m_type));
}
