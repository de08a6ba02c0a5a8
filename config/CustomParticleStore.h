#pragma once

#include "CustomParticle.h"

#include <QString>
#include <QVector>

// The user's particles, kept between sessions in "custom_particles.json" of
// the application data directory. Read once, on first use; every change
// rewrites the file whole. It validates nothing and shows no message: a file
// it cannot write leaves the change in memory and a warning in the log.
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

private:
  QVector<CustomParticle> m_particles;
  bool m_loaded = false;
};
