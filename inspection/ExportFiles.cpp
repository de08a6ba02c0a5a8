/*
 * Passes both forms of write on to AtomicFileWriter, whose bool answer goes straight back to the
 * caller, and completes a chosen file name with its extension.
 */
#include "ExportFiles.h"

#include "AtomicFileWriter.h"

bool writeFileAtomically(const QString& path, const QByteArray& data, QString* error)
{
  return AtomicFileWriter::save(path, data, error);
}

bool writeFileAtomically(const QString& path, const std::function<bool(QIODevice& device)>& write, QString* error)
{
  return AtomicFileWriter::save(path, write, error);
}

QString withExtension(const QString& fileName, const QString& extension)
{
  if (fileName.endsWith(extension, Qt::CaseInsensitive))
    return fileName;
  return fileName + extension;
}
