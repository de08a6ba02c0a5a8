#pragma once

#include <QString>

class QJsonDocument;

enum class JsonFileWrite { Written, OpenFailed, WriteFailed };

// Writes the document, indented, through a QSaveFile: the file at the path is
// replaced only once the whole document is on disk, so a failed or
// interrupted write leaves what was there before. On failure, *error (when
// given) receives the reason.
JsonFileWrite writeJsonFile(const QString& path, const QJsonDocument& document, QString* error = nullptr);
