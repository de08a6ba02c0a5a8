#pragma once

#include "AtomicFileWriter.h"

#include <QByteArray>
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

// The largest JSON file the program reads: far beyond any real configuration
// or store, and small enough that a file made huge is refused before a byte
// of it is read.
constexpr qint64 maxJsonFileBytes = qint64(16) << 20;
// The most entries a user-data store keeps.
constexpr int maxJsonArrayEntries = 10000;

// A JSON file read whole, or why it was not.
struct JsonFileBytes
{
  enum Status { Read, OpenFailed, Refused };
  Status status = Read;
  QByteArray bytes;
  QString problem;  // what follows "the file": "is not a regular file", "holds ..."
};

// Reads a JSON file whole. A path that is not a regular file (a device such
// as /dev/zero, a FIFO, a folder) or a file larger than maxJsonFileBytes is
// Refused before anything is read; one that cannot be opened is OpenFailed.
JsonFileBytes readJsonFileBytes(const QString& path);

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
// or parsed, is refused by readJsonFileBytes, is not an array or has more
// than maxJsonArrayEntries entries, is Unreadable: its owner must not write over
// it, since the user's entries may still be in it.
JsonArrayFile readJsonArrayFile(const QString& path);

// Moves an unreadable user-data file aside to a new name beside it, so that a
// fresh file can be written without losing what the old one held. Returns the
// new path, or an empty string when the file could not be moved.
QString keepUnreadableFile(const QString& path);

