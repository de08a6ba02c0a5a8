// Files made to cost time and memory, loaded as the setup panel loads a
// configuration: each must be refused at once. Run under /usr/bin/time -v to
// see the peak memory of the whole program.
#include "JsonFile.h"
#include "RunConfiguration.h"
#include "RunConfigurationFiles.h"
#include "TavoMessageBox.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

QString compactObjects(const QString& path, int count)
{
  QFile file(path);
  file.open(QIODevice::WriteOnly);
  file.write("{\"sceneObjects\": [{}");
  const QByteArray more = QByteArray(", {}").repeated(1000);
  for (int i = 1; i < count; i += 1000)
    file.write(more);
  file.write("]}");
  return path;
}

void loadRefused(benchmark::State& state, const QString& path)
{
  TavoMessageBox::setExecHandler([](TavoMessageBox&) {});
  setRunConfigurationFileAsker([path](QWidget*, const QString&, const QString&, bool) { return path; });
  RunConfiguration configuration;
  for (auto _ : state) {
    if (loadRunConfigurationFromFile(configuration, nullptr))
      state.SkipWithError("a hostile file was loaded");
  }
  setRunConfigurationFileAsker({});
  TavoMessageBox::setExecHandler({});
}

QTemporaryDir& folder()
{
  static QTemporaryDir directory;
  return directory;
}

void BM_MillionSceneObjects(benchmark::State& state)
{
  static const QString path = compactObjects(folder().filePath(QStringLiteral("million.json")), 1000000);
  loadRefused(state, path);
}
BENCHMARK(BM_MillionSceneObjects)->Unit(benchmark::kMillisecond);

void BM_SixMillionSceneObjects(benchmark::State& state)
{
  static const QString path = compactObjects(folder().filePath(QStringLiteral("six-million.json")), 6000000);
  loadRefused(state, path);
}
BENCHMARK(BM_SixMillionSceneObjects)->Unit(benchmark::kMillisecond);

void BM_DevZero(benchmark::State& state)
{
  loadRefused(state, QStringLiteral("/dev/zero"));
}
BENCHMARK(BM_DevZero)->Unit(benchmark::kMillisecond);

} // namespace
