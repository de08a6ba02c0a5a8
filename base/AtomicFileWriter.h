#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

class QIODevice;

// Every file the program saves for the user goes through here: the bytes go
// to a temporary file beside the target, are flushed and checked, and only
// then take the target's name in one step. A failed save (a full disk, a
// file-size limit, a folder that cannot be written) leaves the old file as it
// was and says why in the system's words ("No space left on device").
class AtomicFileWriter
{
public:
  enum class Status { Written, OpenFailed, WriteFailed };
  // Writes the content into the device; false when the device refused it or
  // the content could not be made. Every write to the device is whole or
  // refused: a short count never needs to be handled.
  using Producer = std::function<bool(QIODevice& device)>;

  static Status write(const QString& path, const QByteArray& bytes, QString* error = nullptr);
  static Status write(const QString& path, const Producer& produce, QString* error = nullptr);

  // The same, true when written, for callers that need no distinction.
  static bool save(const QString& path, const QByteArray& bytes, QString* error = nullptr)
  {
    return write(path, bytes, error) == Status::Written;
  }
  static bool save(const QString& path, const Producer& produce, QString* error = nullptr)
  {
    return write(path, produce, error) == Status::Written;
  }
};
