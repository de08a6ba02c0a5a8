/*
 * Loads and saves a JSON array of user entries without overwriting a file that could not be read.
 * load records whether the file was unreadable, and save acts on that by first moving the file
 * aside, so load has to run before save.
 */
#include "UserDataArrayFile.h"

#include "JsonFile.h"

#include <QJsonDocument>
#include <QtDebug>

QList<QJsonObject> UserDataArrayFile::load()
{
  const JsonArrayFile file = readJsonArrayFile(m_path);
  m_unreadable = file.status == JsonArrayFile::Unreadable;
  m_problem = m_unreadable ? QStringLiteral("%1 file %2 %3; it will be kept under another name before anything is saved.")
                               .arg(m_label, m_path, file.problem)
                           : QString();
  if (m_unreadable)
    qWarning().noquote() << m_problem;
  return file.objects;
}

bool UserDataArrayFile::save(const QJsonArray& entries)
{
  if (m_unreadable) {
    const QString kept = keepUnreadableFile(m_path);
    if (kept.isEmpty()) {
      m_problem = QStringLiteral("%1 not saved to %2: the file could not be read and could not be moved aside.")
                    .arg(m_label, m_path);
      qWarning().noquote() << m_problem;
      return false;
    }
    // Cleared before the write, so a retry after a failed write does not move the file again.
    m_unreadable = false;
    m_problem = QStringLiteral("%1 file %2 could not be read; it was kept as %3.").arg(m_label, m_path, kept);
    qWarning().noquote() << m_problem;
  }
  QString error;
  if (writeJsonFile(m_path, QJsonDocument(entries), &error) != JsonFileWrite::Written) {
    m_problem = QStringLiteral("%1 not saved to %2: %3").arg(m_label, m_path, error);
    qWarning().noquote() << m_problem;
    return false;
  }
  // m_problem is not cleared, so the note about the kept file survives a successful save.
  return true;
}

QJsonObject UserDataArrayFile::withUnknownKeys(QJsonObject written, const QJsonObject& original,
                                               const QStringList& knownKeys)
{
  // A known key missing from written stays out, so a removed field is not brought back from the
  // original.
  for (auto it = original.begin(); it != original.end(); ++it) {
    if (!knownKeys.contains(it.key()) && !written.contains(it.key()))
      written.insert(it.key(), it.value());
  }
  return written;
}
