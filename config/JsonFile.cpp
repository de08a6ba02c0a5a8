#include "JsonFile.h"
#include <QStandardPaths>
#include <QJsonArray>
#include <QFile>
#include <QDir>

#include <QJsonDocument>
#include <QSaveFile>

JsonFileWrite writeJsonFile(const QString& path, const QJsonDocument& document, QString* error)
{
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) {
    if (error)
      *error = file.errorString();
    return JsonFileWrite::OpenFailed;
  }
  const QByteArray bytes = document.toJson(QJsonDocument::Indented);
  // Qt 5's commit does not notice a failure of the final flush of its buffer
  // and would put a truncated file in place: flush first and look.
  if (file.write(bytes) != bytes.size() || !file.flush() || !file.commit()) {
    if (error)
      *error = file.errorString();
    file.cancelWriting();
    return JsonFileWrite::WriteFailed;
  }
  return JsonFileWrite::Written;
}

QString userDataFilePath(const QString& fileName)
{
  const QString directory = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
  QDir().mkpath(directory);
  return directory + QLatin1Char('/') + fileName;
}

QList<QJsonObject> readJsonObjectArray(const QString& path)
{
  QList<QJsonObject> objects;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return objects;
  const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
  if (!document.isArray())
    return objects;
  for (const QJsonValue& element : document.array()) {
    if (element.isObject())
      objects.append(element.toObject());
  }
  return objects;
}
