#include "ExportFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

void setError(QString* error, const QString& text)
{
  if (error != nullptr)
    *error = text;
}

} // namespace

bool writeFileAtomically(const QString& path, const QByteArray& data, QString* error)
{
  return writeFileAtomically(
      path, [&](QIODevice& device) { return device.write(data) == data.size(); }, error);
}

bool writeFileAtomically(const QString& path, const std::function<bool(QIODevice& device)>& write, QString* error)
{
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) {
    setError(error, file.errorString());
    return false;
  }
  if (!write(file)) {
    setError(error, file.errorString());
    file.cancelWriting();
    return false;
  }
  if (!file.commit()) {
    setError(error, file.errorString());
    return false;
  }
  return true;
}

bool replaceFileAtomically(const QString& path, const std::function<bool(const QString& temporaryPath)>& writeTo,
                           QString* error)
{
  const QFileInfo target(path);
  QTemporaryFile temporary(target.absoluteDir().filePath(QStringLiteral(".%1.XXXXXX.part").arg(target.fileName())));
  if (!temporary.open()) {
    setError(error, temporary.errorString());
    return false;
  }
  const QString temporaryPath = temporary.fileName();
  temporary.close();

  if (!writeTo(temporaryPath)) {
    if (error != nullptr && error->isEmpty())
      *error = QStringLiteral("The file could not be written.");
    return false;  // the temporary file goes with its object
  }

  // A temporary file is private to its owner; the export should read like
  // any other file the user saves (an existing file keeps its permissions).
  QFile::setPermissions(temporaryPath, target.exists() ? QFile::permissions(path)
                                                       : QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup
                                                             | QFile::ReadOther);
  // rename() replaces the target in one step, so readers see the old file or
  // the new one, never a mixture.
  if (std::rename(QFile::encodeName(temporaryPath).constData(), QFile::encodeName(target.absoluteFilePath()).constData())
      != 0) {
    setError(error, QString::fromLocal8Bit(std::strerror(errno)));
    return false;
  }
  temporary.setAutoRemove(false);
  return true;
}

QString withExtension(const QString& fileName, const QString& extension)
{
  if (fileName.endsWith(extension, Qt::CaseInsensitive))
    return fileName;
  return fileName + extension;
}
