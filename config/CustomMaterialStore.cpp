/*
 * Keeps the material definitions in memory and mirrors them to a JSON array file. Loading splits
 * the entries into usable definitions, the raw objects they came from and nameless leftovers;
 * saving joins the three again. The methods that change the list load it first when needed and
 * write the file afterwards. Raw objects are found by name, so a change of name has to move them
 * too.
 */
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
  // Emptied first, so that loading again replaces the lists instead of adding to them.
  m_definitions.clear();
  m_originals.clear();
  m_unusable.clear();
  m_file = UserDataArrayFile(filePath(), QStringLiteral("Custom materials"));
  for (const QJsonObject& object : m_file.load()) {
    const CustomMaterialDefinition definition = CustomMaterialDefinition::fromJson(object);
    if (definition.name.isEmpty()) {
      m_unusable.append(object);
      continue;
    }
    m_definitions.append(definition);
    // Entries that share a name all stay in the list, but the first raw object is the one kept,
    // just as upsert() and rename() act on the first match.
    if (!m_originals.contains(definition.name))
      m_originals.insert(definition.name, object);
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
  // Lists each key that toJson() can write for any kind, so that a baseMaterialName left over from
  // an earlier kind does not pass for an unknown key.
  static const QStringList knownKeys{QStringLiteral("name"), QStringLiteral("kind"),
                                     QStringLiteral("density_g_cm3"), QStringLiteral("baseMaterialName"),
                                     QStringLiteral("components")};
  QJsonArray array;
  for (const CustomMaterialDefinition& definition : m_definitions)
    array.append(UserDataArrayFile::withUnknownKeys(definition.toJson(), m_originals.value(definition.name),
                                                    knownKeys));
  // Nameless entries go to the end: a file holding A, a nameless entry and B is written back as A,
  // B and the nameless entry.
  for (const QJsonObject& entry : m_unusable)
    array.append(entry);
  // Without a load() the file object still has the empty path it was made with.
  if (m_file.path().isEmpty())
    m_file = UserDataArrayFile(filePath(), QStringLiteral("Custom materials"));
  m_file.save(array);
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
      // The raw object moves to the new key, or the next save would no longer find the unknown
      // keys that belong to this definition.
      m_originals.insert(newName, m_originals.take(oldName));
      save();
      return;
    }
  }
}
