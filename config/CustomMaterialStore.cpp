#include "CustomMaterialStore.h"

#include "JsonFile.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QStandardPaths>
#include <QtDebug>

#include <algorithm>

CustomMaterialStore& CustomMaterialStore::instance()
{
  static CustomMaterialStore store;
  return store;
}

QString CustomMaterialStore::filePath()
{
  return userDataFilePath(QStringLiteral("custom_materials.json"));
}

void CustomMaterialStore::load()
{
  m_definitions.clear();
  for (const QJsonObject& object : readJsonObjectArray(filePath())) {
    const CustomMaterialDefinition definition = CustomMaterialDefinition::fromJson(object);
    if (!definition.name.isEmpty())
      m_definitions.append(definition);
  }
}

void CustomMaterialStore::ensureLoaded()
{
  if (m_loaded)
    return;
  load();
  m_loaded = true;
}

QVector<CustomMaterialDefinition> CustomMaterialStore::definitions()
{
  ensureLoaded();
  return m_definitions;
}

void CustomMaterialStore::save()
{
  QJsonArray array;
  for (const CustomMaterialDefinition& definition : m_definitions)
    array.append(definition.toJson());
  const QString path = filePath();
  QString error;
  if (writeJsonFile(path, QJsonDocument(array), &error) != JsonFileWrite::Written)
    qWarning().noquote() << "Custom materials not saved to" << path << ":" << error;
}

void CustomMaterialStore::upsert(const CustomMaterialDefinition& definition)
{
  ensureLoaded();
  if (definition.name.isEmpty())
    return;
  auto existing = std::find_if(m_definitions.begin(), m_definitions.end(),
                               [&](const CustomMaterialDefinition& entry) { return entry.name == definition.name; });
  if (existing != m_definitions.end())
    *existing = definition;
  else
    m_definitions.append(definition);
  save();
}

void CustomMaterialStore::remove(const QString& name)
{
  ensureLoaded();
  m_definitions.erase(std::remove_if(m_definitions.begin(), m_definitions.end(),
                                     [&](const CustomMaterialDefinition& entry) { return entry.name == name; }),
                      m_definitions.end());
  save();
}

void CustomMaterialStore::rename(const QString& oldName, const QString& newName)
{
  ensureLoaded();
  for (CustomMaterialDefinition& entry : m_definitions) {
    if (entry.name == oldName) {
      entry.name = newName;
      save();
      return;
    }
  }
}
