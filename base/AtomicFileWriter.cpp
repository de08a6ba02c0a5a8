#include "AtomicFileWriter.h"

#include <QIODevice>
#include <QSaveFile>

namespace {

void setError(QString* error, const QString& text)
{
  if (error != nullptr)
    *error = text;
}

// What the producer writes into: each write goes on after a short count until
// all of it is on disk or the system refuses, so that a refusal always comes
// with the system's reason. A write that fills the disk part of the way
// returns a short count and no error; only the next one says why.
class WholeWrites : public QIODevice
{
public:
  explicit WholeWrites(QSaveFile& file) : m_file(file) { open(QIODevice::WriteOnly | QIODevice::Unbuffered); }

  QString reason() const { return m_reason; }

protected:
  qint64 readData(char*, qint64) override { return -1; }
  qint64 writeData(const char* data, qint64 size) override
  {
    if (!m_reason.isEmpty())
      return -1;
    qint64 done = 0;
    while (done < size) {
      const qint64 written = m_file.write(data + done, size - done);
      if (written <= 0) {
        m_reason = m_file.errorString().isEmpty() ? QStringLiteral("The file could not be written.")
                                                  : m_file.errorString();
        setErrorString(m_reason);
        return -1;
      }
      done += written;
    }
    return done;
  }

private:
  QSaveFile& m_file;
  QString m_reason;
};

} // namespace

AtomicFileWriter::Status AtomicFileWriter::write(const QString& path, const QByteArray& bytes, QString* error)
{
  return write(path, [&bytes](QIODevice& device) { return device.write(bytes) == bytes.size(); }, error);
}

AtomicFileWriter::Status AtomicFileWriter::write(const QString& path, const Producer& produce, QString* error)
{
  QSaveFile file(path);
  // Unbuffered: Qt 5 would keep the last 16 KB back, and its commit() does
  // not notice when writing them out fails; it would give the target a
  // truncated file and report success.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
    setError(error, file.errorString());
    return Status::OpenFailed;
  }
  WholeWrites device(file);
  if (!produce(device) || !device.reason().isEmpty() || !file.flush() || file.error() != QFileDevice::NoError) {
    QString reason = device.reason();
    if (reason.isEmpty() && file.error() != QFileDevice::NoError)
      reason = file.errorString();
    setError(error, reason.isEmpty() ? QStringLiteral("The content could not be made.") : reason);
    file.cancelWriting();
    return Status::WriteFailed;
  }
  if (!file.commit()) {
    setError(error, file.errorString());
    return Status::WriteFailed;
  }
  return Status::Written;
}
