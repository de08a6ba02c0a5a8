#include "PhysicsListDataPaths.h"

#include <QCoreApplication>
#include <QDir>

namespace {

QDir installationDirectory()
{
  QDir directory(QCoreApplication::applicationDirPath());
  // At the root there is no parent: the directory then stays as it is.
  directory.cdUp();
  return directory;
}

void setPath(const char* variable, const QDir& directory, const QString& relative)
{
  qputenv(variable, (directory.absolutePath() + QLatin1Char('/') + relative).toUtf8());
}

} // namespace

void setHighPrecisionDataPaths()
{
  const QDir parent = installationDirectory();
  setPath("G4NEUTRONHPDATA", parent, QStringLiteral("data/G4NDL"));
  setPath("G4PARTICLEHPDATA", parent, QStringLiteral("data/G4TENDL"));
}

void setLendDataPaths()
{
  QDir data = installationDirectory();
  // Without a "data" directory the data sets are looked for in the parent.
  data.cd(QStringLiteral("data"));
  setPath("G4LENDDATA", data, QStringLiteral("LEND"));
  setPath("G4NEUTRONHPDATA", data, QStringLiteral("G4NDL"));
  setPath("G4LEDATA", data, QStringLiteral("G4EMLOW"));
  setPath("G4PARTICLEHPDATA", data, QStringLiteral("G4PARTICLEXS"));
}
