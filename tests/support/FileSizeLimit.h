#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/resource.h>

// While it lives, no file of this process can grow past the given size: a
// write beyond it fails as on a full disk (with "File too large" where a
// full disk says "No space left on device"). Needs no privilege, so it works
// wherever the tests run.
class FileSizeLimit
{
public:
  explicit FileSizeLimit(rlim_t bytes)
  {
    m_previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &m_previous);
    rlimit limit = m_previous;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit()
  {
    setrlimit(RLIMIT_FSIZE, &m_previous);
    std::signal(SIGXFSZ, m_previousHandler);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  // The system's words for a write refused by the limit.
  static QString reason() { return QString::fromLocal8Bit(std::strerror(EFBIG)); }

private:
  rlimit m_previous{};
  void (*m_previousHandler)(int) = nullptr;
};

// The whole content of a file; empty when it cannot be read.
inline QByteArray fileContent(const QString& path)
{
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return QByteArray();
  return file.readAll();
}
