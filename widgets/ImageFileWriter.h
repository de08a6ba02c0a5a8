#pragma once

#include <QString>

class QImage;

// Saves a picture the way every other file is saved: encoded in memory first,
// then written through the atomic writer, so that a full disk keeps an older
// file of that name whole and the failure says why.
class ImageFileWriter
{
public:
  // The format is a Qt image format name ("PNG", "jpg", ...).
  static bool save(const QImage& image, const QString& path, const char* format, QString* error = nullptr);
};
