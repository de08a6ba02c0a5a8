#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

class QJsonDocument;

enum class JsonFileWrite { Written, OpenFailed, WriteFailed };

// Writes the document, indented, through a QSaveFile: the file at the path is
// replaced only once the whole document is on disk, so a failed or
// interrupted write leaves what was there before. On failure, *error (when
// given) receives the reason.
JsonFileWrite writeJsonFile(const QString& path, const QJsonDocument& document, QString* error = nullptr);

// The path of a user-data file in the application data directory, which is
// created when missing.
QString userDataFilePath(const QString& fileName);

// The objects of a file holding a JSON array; a missing or unreadable file,
// or one that is not an array, gives none. Non-object entries are skipped.
QList<QJsonObject> readJsonObjectArray(const QString& path);
