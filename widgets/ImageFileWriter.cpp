/*
 * Encodes an image into memory and hands the finished bytes to the atomic writer; when encoding
 * fails, save returns before the path is touched.
 */
#include "ImageFileWriter.h"

#include "AtomicFileWriter.h"

#include <QBuffer>
#include <QImage>

bool ImageFileWriter::save(const QImage& image, const QString& path, const char* format, QString* error)
{
  QByteArray encoded;
  QBuffer buffer(&encoded);
  if (image.isNull() || !buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, format)) {
    if (error != nullptr)
      *error = QStringLiteral("The picture could not be encoded as %1.").arg(QString::fromLatin1(format).toUpper());
    return false;
  }
  return AtomicFileWriter::save(path, encoded, error);
}
