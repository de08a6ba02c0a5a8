#pragma once

#include "CustomParticle.h"
#include "UserDataArrayFile.h"

#include <QHash>
#include <QJsonObject>
#include <QList>

#include <QString>
#include <QVector>

// The user's particles, kept between sessions in "custom_particles.json" of
// the application data directory. Read once, on first use; every change
// rewrites the file whole. It validates nothing and shows no message: a file
// it cannot write leaves the change in memory and a warning in the log. A file
// it cannot read is moved aside before the first save (problem() says where),
// and keys or entries it does not understand are written back as they were.
class CustomParticleStore
{
public:
  static CustomParticleStore& instance();

  // A store that has not read its file yet. The program uses instance(); a
  // second store stands for a later session reading the same file.
  CustomParticleStore() = default;

  // Makes the application data directory when missing.
  static QString filePath();

  void load();
  void ensureLoaded();
  QVector<CustomParticle> particles();
  void save();

  // Updates the first entry with the particle's id or appends the particle.
  void addOrUpdate(const CustomParticle& particle);
  // Removes every entry with the id; saves even when none was there.
  void remove(const QString& id);
  // Renames the first entry with the id; writes nothing when there is none.
  // Works on the list in memory without loading it.
  void rename(const QString& id, const QString& displayName);

  // Empty while the file reads and writes well; otherwise what went wrong.
  QString problem() const { return m_file.problem(); }

private:
  QVector<CustomParticle> m_particles;
  QHash<QString, QJsonObject> m_originals;  // by id, as read
  QList<QJsonObject> m_unusable;            // incomplete entries, kept as read
  UserDataArrayFile m_file{QString(), QString()};
  bool m_loaded = false;
};
