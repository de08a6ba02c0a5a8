// Every input the fuzzers were seeded with, and every input that once broke a
// promise, goes through the same entry points in the normal suite.
#include "FuzzEntries.h"

#include <QDir>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using Entry = int (*)(const std::uint8_t*, std::size_t);

struct Target
{
  const char* folder;
  Entry entry;
};

const Target targets[] = {
  {"run_configuration", fuzzRunConfiguration},
  {"user_data_stores", fuzzUserDataStores},
  {"command_lines", fuzzCommandLines},
};

int replay(const QString& folder, Entry entry)
{
  int replayed = 0;
  const QDir directory(folder);
  for (const QString& name : directory.entryList(QDir::Files)) {
    QFile file(directory.filePath(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    const QByteArray input = file.readAll();
    SCOPED_TRACE(name.toStdString());
    EXPECT_EQ(entry(reinterpret_cast<const std::uint8_t*>(input.constData()), static_cast<std::size_t>(input.size())), 0);
    ++replayed;
  }
  return replayed;
}

} // namespace

TEST(FuzzCorpusReplay, SeedsAndRegressionsKeepEveryPromise)
{
  for (const Target& target : targets) {
    SCOPED_TRACE(target.folder);
    const QString root = QStringLiteral(SORVIK_TEST_DATA_DIR);
    const int seeds = replay(root + QStringLiteral("/corpus/") + QLatin1String(target.folder), target.entry);
    replay(root + QStringLiteral("/regressions/") + QLatin1String(target.folder), target.entry);
    EXPECT_GT(seeds, 0) << "every target has seeds";
  }
}

// The fuzzer's dictionary is the kernel's real command tree: every command
// the kernel has is in it.
TEST(FuzzCorpusReplay, DictionaryHoldsTheWholeCommandTree)
{
  QFile file(QStringLiteral(SORVIK_TEST_DATA_DIR "/commands.dict"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QString dictionary = QString::fromUtf8(file.readAll());
  const std::vector<std::string> paths = kernelCommandPaths();
  EXPECT_GT(paths.size(), 40u);
  for (const std::string& path : paths)
    EXPECT_TRUE(dictionary.contains(QStringLiteral("\"%1\"").arg(QString::fromStdString(path))))
      << path << " is missing from commands.dict";
}
