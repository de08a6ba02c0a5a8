/*
 * Holds the user's particles in a list backed by a JSON array file and identifies them by id, so
 * display names may repeat. Loading sets incomplete entries aside and keeps the raw object of each
 * usable one; saving merges the two back into a single array. Adding and removing load the list on
 * demand and then write the file.
 */
#include "CustomParticleStore.h"

#include "JsonFile.h"
#include "JsonNumbers.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <QtDebug>

#include <algorithm>

CustomParticleStore& CustomParticleStore::instance()
{
  static CustomParticleStore store;
  return store;
}

QString CustomParticleStore::filePath()
{
  return userDataFilePath(QStringLiteral("custom_particles.json"));
}

void CustomParticleStore::load()
{
  m_particles.clear();
  m_originals.clear();
  m_unusable.clear();
  m_file = UserDataArrayFile(filePath(), QStringLiteral("Custom particles"));
  for (const QJsonObject& object : m_file.load()) {
    CustomParticle particle;
    particle.id = object.value(QStringLiteral("id")).toString();
    particle.displayName = object.value(QStringLiteral("displayName")).toString();
    particle.geant4Spec = object.value(QStringLiteral("geant4Spec")).toString();
    // A missing, fractional or non-numeric charge reads as -1, meaning none given, and does not
    // make the entry unusable.
    particle.charge = wholeNumberOr(object.value(QStringLiteral("charge")), -1);
    // All three texts are required. An entry that lacks one never reaches particles(), but save()
    // still writes it back.
    if (particle.id.isEmpty() || particle.displayName.isEmpty() || particle.geant4Spec.isEmpty()) {
      m_unusable.append(object);
      continue;
    }
    m_particles.append(particle);
    // With a repeated id the first raw object wins, in line with addOrUpdate(), which replaces the
    // first match.
    if (!m_originals.contains(particle.id))
      m_originals.insert(particle.id, object);
  }
}

void CustomParticleStore::ensureLoaded()
{
  if (m_loaded)
    return;
  load();
  m_loaded = true;
}

QVector<CustomParticle> CustomParticleStore::particles()
{
  ensureLoaded();
  return m_particles;
}

void CustomParticleStore::save()
{
  // Must name the same keys as the object written below; a key added there belongs here too.
  static const QStringList knownKeys{QStringLiteral("id"), QStringLiteral("displayName"),
                                     QStringLiteral("geant4Spec"), QStringLiteral("charge")};
  QJsonArray array;
  for (const CustomParticle& particle : m_particles) {
    const QJsonObject written{{QStringLiteral("id"), particle.id},
                              {QStringLiteral("displayName"), particle.displayName},
                              {QStringLiteral("geant4Spec"), particle.geant4Spec},
                              {QStringLiteral("charge"), particle.charge}};
    // A particle added since the file was read has no raw object, so the lookup gives an empty one
    // and there are no unknown keys to carry over.
    array.append(UserDataArrayFile::withUnknownKeys(written, m_originals.value(particle.id), knownKeys));
  }
  for (const QJsonObject& entry : m_unusable)
    array.append(entry);
  // The file object has an empty path until load() or this line gives it the real one.
  if (m_file.path().isEmpty())
    m_file = UserDataArrayFile(filePath(), QStringLiteral("Custom particles"));
  m_file.save(array);
}

void CustomParticleStore::addOrUpdate(const CustomParticle& particle)
{
  ensureLoaded();
  auto existing = std::find_if(m_particles.begin(), m_particles.end(),
                               [&](const CustomParticle& entry) { return entry.id == particle.id; });
  if (existing != m_particles.end())
    *existing = particle;
  else
    m_particles.append(particle);
  save();
}

void CustomParticleStore::remove(const QString& id)
{
  ensureLoaded();
  // remove_if moves the entries to keep forward in their order, and erase cuts off the rest, so
  // repeated ids go in one pass.
  m_particles.erase(std::remove_if(m_particles.begin(), m_particles.end(),
                                   [&](const CustomParticle& entry) { return entry.id == id; }),
                    m_particles.end());
  save();
}

void CustomParticleStore::rename(const QString& id, const QString& displayName)
{
  // On a store not yet read the list is empty, so nothing matches and save() is not reached with
  // an empty list. The raw objects are keyed by id and need no change here.
  for (CustomParticle& entry : m_particles) {
    if (entry.id == id) {
      entry.displayName = displayName;
      save();
      return;
    }
  }
}
