#pragma once

#include <QJsonArray>

#include <utility>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

// A user-data file holding a JSON array of entries (custom materials,
// custom particles). A file that exists but cannot be read is never written
// over: before the first save it is moved aside under a new name, and when
// even that fails the save is refused. Either way problem() says what
// happened, so that the user's definitions are never silently lost.
class UserDataArrayFile
{
public:
  // The label names the file's contents in messages ("Custom materials").
  UserDataArrayFile(QString path, QString label) : m_path(std::move(path)), m_label(std::move(label)) {}

  const QString& path() const { return m_path; }

  // The file's object entries; none for a missing or unreadable file.
  QList<QJsonObject> load();
  // Writes the array whole and atomically; false (with problem()) when not written.
  bool save(const QJsonArray& entries);

  // Empty while all is well; otherwise one sentence for the user.
  const QString& problem() const { return m_problem; }

  // The written entry with the keys of the entry as it was read that this
  // version does not know, so that a newer version's fields survive a save.
  static QJsonObject withUnknownKeys(QJsonObject written, const QJsonObject& original,
                                     const QStringList& knownKeys);

private:
  QString m_path;
  QString m_label;
  QString m_problem;
  bool m_unreadable = false;
};
