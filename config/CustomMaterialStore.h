#pragma once

#include "CustomMaterialDefinition.h"
#include "UserDataArrayFile.h"

#include <QHash>
#include <QJsonObject>
#include <QList>

#include <QString>
#include <QVector>

// The user's material definitions, kept between sessions in
// "custom_materials.json" of the application data directory. The file is read
// once, on first use; from then on the list in memory is the truth and every
// change rewrites the file whole. The store builds no material and shows no
// message: a file it cannot write leaves the change in memory and a warning
// in the log, and the next successful save writes it. A file it cannot read
// is moved aside before the first save (problem() says where), and keys or
// entries it does not understand are written back as they were.
class CustomMaterialStore
{
public:
  static CustomMaterialStore& instance();

  // A store that has not read its file yet. The program uses instance(); a
  // second store stands for a later session reading the same file.
  CustomMaterialStore() = default;

  // Makes the application data directory when missing.
  static QString filePath();

  void load();
  void ensureLoaded();
  QVector<CustomMaterialDefinition> definitions();
  void save();

  // Replaces the first definition of that name or appends it; a definition
  // without a name is ignored.
  void upsert(const CustomMaterialDefinition& definition);
  // Removes every definition of that name; saves even when none was there.
  void remove(const QString& name);
  // Renames the first definition of that name; writes nothing when there is none.
  void rename(const QString& oldName, const QString& newName);

  // Empty while the file reads and writes well; otherwise what went wrong.
  QString problem() const { return m_file.problem(); }

private:
  QVector<CustomMaterialDefinition> m_definitions;
  QHash<QString, QJsonObject> m_originals;  // by name, as read
  QList<QJsonObject> m_unusable;            // entries without a name, kept as read
  UserDataArrayFile m_file{QString(), QString()};
  bool m_loaded = false;
};
