/*
 * Reads and writes JSON files within fixed limits. Reading comes in two layers:
 * readJsonFileBytes() settles file type and size, then readJsonArrayFile() parses the bytes and
 * collects the object entries. A failure comes back as a status with a phrase that continues "the
 * file". A caller that wants to write after an Unreadable result first moves the old file away
 * with keepUnreadableFile().
 */
#include "JsonFile.h"
#include <QStandardPaths>
#include <QJsonArray>
#include <QFile>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QJsonParseError>

#include <QJsonDocument>

JsonFileWrite writeJsonFile(const QString& path, const QJsonDocument& document, QString* error)
{
  return AtomicFileWriter::write(path, document.toJson(QJsonDocument::Indented), error);
}

JsonFileBytes readJsonFileBytes(const QString& path)
{
  JsonFileBytes result;
  const QFileInfo info(path);
  // The exists() test lets a missing path go on to open(), so it is reported as OpenFailed and not
  // as Refused.
  if (info.exists() && !info.isFile()) {
    result.status = JsonFileBytes::Refused;
    result.problem = QStringLiteral("is not a regular file");
    return result;
  }
  if (info.size() > maxJsonFileBytes) {
    result.status = JsonFileBytes::Refused;
    result.problem = QStringLiteral("holds %1 bytes, more than the %2 bytes a file of this kind may hold")
                       .arg(info.size())
                       .arg(maxJsonFileBytes);
    return result;
  }
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    result.status = JsonFileBytes::OpenFailed;
    result.problem = QStringLiteral("cannot be opened: %1").arg(file.errorString());
    return result;
  }
  // Read no further than the cap, should the file have grown since.
  result.bytes = file.read(maxJsonFileBytes + 1);
  // The read asks for one byte beyond the cap to tell a full file from an oversized one: 16777216
  // bytes are accepted, 16777217 are not.
  if (result.bytes.size() > maxJsonFileBytes) {
    result.status = JsonFileBytes::Refused;
    result.problem = QStringLiteral("holds more than the %1 bytes a file of this kind may hold").arg(maxJsonFileBytes);
    // A refused result carries no partial content.
    result.bytes.clear();
  }
  return result;
}

QString userDataFilePath(const QString& fileName)
{
  const QString directory = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
  // Makes missing parent directories too, and does nothing when the directory is already there.
  QDir().mkpath(directory);
  return directory + QLatin1Char('/') + fileName;
}

JsonArrayFile readJsonArrayFile(const QString& path)
{
  JsonArrayFile result;
  if (!QFileInfo::exists(path))
    return result;
  // Set ahead of the checks, so an early return below needs to fill in only the problem. Read is
  // set for a blank file and after the last check.
  result.status = JsonArrayFile::Unreadable;
  const JsonFileBytes read = readJsonFileBytes(path);
  if (read.status != JsonFileBytes::Read) {
    result.problem = read.problem;
    return result;
  }
  const QByteArray& bytes = read.bytes;
  // An empty file is what an interrupted first write of an older version
  // left behind: nothing in it to lose.
  if (bytes.trimmed().isEmpty()) {
    result.status = JsonArrayFile::Read;
    return result;
  }
  QJsonParseError parseError;
  const QJsonDocument document = QJsonDocument::fromJson(bytes, &parseError);
  if (parseError.error != QJsonParseError::NoError) {
    result.problem = QStringLiteral("is not valid JSON (%1 at byte %2)")
                       .arg(parseError.errorString())
                       .arg(parseError.offset);
    return result;
  }
  if (!document.isArray()) {
    result.problem = QStringLiteral("does not hold a JSON array");
    return result;
  }
  // Counts all entries, also those that are no objects and are left out below. 10000 entries pass,
  // 10001 do not.
  if (document.array().size() > maxJsonArrayEntries) {
    result.problem = QStringLiteral("holds %1 entries, more than the %2 kept")
                       .arg(document.array().size())
                       .arg(maxJsonArrayEntries);
    return result;
  }
  result.status = JsonArrayFile::Read;
  for (const QJsonValue& element : document.array()) {
    if (element.isObject())
      result.objects.append(element.toObject());
  }
  return result;
}

QString keepUnreadableFile(const QString& path)
{
  const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss"));
  QString kept = path + QStringLiteral(".unreadable-") + stamp;
  // The stamp counts whole seconds, so a second file moved within the same second needs a suffix:
  // "-2", then "-3". QFile::rename() does not replace an existing file, and a taken name would
  // make it fail.
  for (int n = 2; QFileInfo::exists(kept); ++n)
    kept = path + QStringLiteral(".unreadable-%1-%2").arg(stamp).arg(n);
  return QFile::rename(path, kept) ? kept : QString();
}

