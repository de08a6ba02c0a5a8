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

QString userDataFilePath(const QString& fileName)
{
  const QString directory = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
  QDir().mkpath(directory);
  return directory + QLatin1Char('/') + fileName;
}

JsonArrayFile readJsonArrayFile(const QString& path)
{
  JsonArrayFile result;
  if (!QFileInfo::exists(path))
    return result;
  result.status = JsonArrayFile::Unreadable;
  QFile file(path);
  if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
    result.problem = QStringLiteral("cannot be opened: %1").arg(file.errorString());
    return result;
  }
  const QByteArray bytes = file.readAll();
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
  for (int n = 2; QFileInfo::exists(kept); ++n)
    kept = path + QStringLiteral(".unreadable-%1-%2").arg(stamp).arg(n);
  return QFile::rename(path, kept) ? kept : QString();
}

