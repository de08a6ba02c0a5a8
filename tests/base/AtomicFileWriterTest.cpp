/*
 * Checks that a write either replaces the target completely or leaves the earlier content
 * untouched, and that the caller learns the reason. Failures are provoked in four ways: a limit on
 * the file size, a producer that returns false, a missing folder and a full file system. Each
 * failing save is preceded by a good one wherever the old content has to survive.
 */
#include "AtomicFileWriter.h"
#include "FileSizeLimit.h"

#include <QDir>
#include <QFile>
#include <QIODevice>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sched.h>
#include <sys/mount.h>

namespace {

const QByteArray oldContent = "the user's earlier file\n";

struct WriterCase
{
  const char* name;
  QByteArray content;  // what the writer is asked to write
  // Makes the producer return false although its bytes were accepted, so the failure comes from
  // the callback and not from the device.
  bool producerGivesUp;
};

TEST(AtomicFileWriterTest, AFailedWriteKeepsTheOldFileAndSaysWhy)
{
  // Under Qt's 16 KB buffer the failure shows only when the buffer is
  // flushed; above it, at the write itself. Both must leave the old file.
  const WriterCase cases[] = {
    {"small content", QByteArray(200, 'n'), false},
    {"content beyond the buffer", QByteArray(100 * 1024, 'n'), false},
    {"a producer that gives up half way", QByteArray(10, 'n'), true},
  };
  for (const WriterCase& c : cases) {
    SCOPED_TRACE(c.name);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("kept.txt"));
    ASSERT_TRUE(AtomicFileWriter::save(path, oldContent));

    QString error;
    AtomicFileWriter::Status status;
    {
      // The old file is saved before the limit exists. At 64 bytes both the 200-byte and the 100
      // KB content are too long, while the 10 bytes of the third case fit easily under 1 MB, which
      // leaves the producer as the one cause of failure.
      const FileSizeLimit limit(c.producerGivesUp ? 1 << 20 : 64);
      status = AtomicFileWriter::write(
          path,
          [&c](QIODevice& device) { return device.write(c.content) == c.content.size() && !c.producerGivesUp; },
          &error);
    }
    EXPECT_EQ(status, AtomicFileWriter::Status::WriteFailed);
    if (c.producerGivesUp)
      EXPECT_FALSE(error.isEmpty());
    else
      EXPECT_EQ(error, FileSizeLimit::reason());
    EXPECT_EQ(fileContent(path), oldContent);
    // Hidden files are listed too, so a temporary file left beside the target would show up.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("kept.txt")});
  }
}

TEST(AtomicFileWriterTest, OpenFailuresAreToldApartAndWritesReplaceTheFile)
{
  QTemporaryDir folder;
  QString error;
  // The parent folder does not exist, so the failure comes before any content is written and has a
  // status of its own.
  EXPECT_EQ(AtomicFileWriter::write(folder.filePath(QStringLiteral("no/folder/x")), QByteArray("x"), &error),
            AtomicFileWriter::Status::OpenFailed);
  EXPECT_FALSE(error.isEmpty());

  const QString path = folder.filePath(QStringLiteral("a.txt"));
  ASSERT_TRUE(AtomicFileWriter::save(path, oldContent));
  ASSERT_TRUE(AtomicFileWriter::save(path, QByteArray("new")));
  EXPECT_EQ(fileContent(path), QByteArray("new"));
}

// The same on a file system that is really full: a small tmpfs mounted in a
// mount namespace of this process alone, which goes with the process.
TEST(AtomicFileWriterTest, OnAFullFileSystemTheReasonIsThatNoSpaceIsLeft)
{
  QTemporaryDir folder;
  const QString mountPoint = folder.filePath(QStringLiteral("full"));
  ASSERT_TRUE(QDir().mkpath(mountPoint));
  const QByteArray target = QFile::encodeName(mountPoint);
  // The order matters: first a private mount namespace, then propagation switched off for the
  // whole tree, and only then the mount, which therefore stays invisible to other processes. If
  // one step is refused, the rest are not tried and the test is skipped.
  if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0
      || mount("tmpfs", target.constData(), "tmpfs", 0, "size=64k") != 0)
    GTEST_SKIP() << "a tmpfs cannot be mounted here (needs root); the file-size limit above stands in for it";

  const QString path = mountPoint + QStringLiteral("/kept.json");
  ASSERT_TRUE(AtomicFileWriter::save(path, oldContent));
  {
    QFile filler(mountPoint + QStringLiteral("/filler"));
    // Unbuffered, so that each block reaches the file system at once and a short write shows that
    // it is full.
    ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    const QByteArray block(4096, 'f');
    // Ends at the first block that is not taken whole. With 64 KB in all, that is after at most 16
    // blocks of 4096 bytes.
    while (filler.write(block) == block.size()) {
    }
  }
  QString error;
  EXPECT_FALSE(AtomicFileWriter::save(path, QByteArray(300, 'n'), &error));
  EXPECT_EQ(error, QString::fromLocal8Bit(std::strerror(ENOSPC)));
  EXPECT_EQ(fileContent(path), oldContent);
  // Unmounted before the temporary folder is removed, because a directory that is still a mount
  // point cannot be deleted.
  umount(target.constData());
}

} // namespace
