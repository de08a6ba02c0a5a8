#pragma once

#include "AtomicFileWriter.h"

#include <QJsonObject>
#include <QList>
#include <QString>

class QJsonDocument;

using JsonFileWrite = AtomicFileWriter::Status;

// Writes the document, indented, through the atomic writer: the file at the
// path is replaced only once the whole document is on disk, so a failed or
// interrupted write leaves what was there before. On failure, *error (when
// given) receives the reason.
JsonFileWrite writeJsonFile(const QString& path, const QJsonDocument& document, QString* error = nullptr);

// The path of a user-data file in the application data directory, which is
// created when missing.
QString userDataFilePath(const QString& fileName);

// A user-data file holding a JSON array, as read.
struct JsonArrayFile
{
  enum Status { Missing, Read, Unreadable };
  Status status = Missing;
  QList<QJsonObject> objects;  // the array's object entries, in order
  QString problem;             // why an Unreadable file could not be used
};

// Reads a file holding a JSON array. A file that exists but cannot be opened
// or parsed, or is not an array, is Unreadable: its owner must not write over
// it, since the user's entries may still be in it.
JsonArrayFile readJsonArrayFile(const QString& path);

// Moves an unreadable user-data file aside to a new name beside it, so that a
// fresh file can be written without losing what the old one held. Returns the
// new path, or an empty string when the file could not be moved.
QString keepUnreadableFile(const QString& path);

