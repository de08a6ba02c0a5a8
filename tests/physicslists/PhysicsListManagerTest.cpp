/*
 * Checks that choosing a physics list updates the shared manager and the INI settings file
 * together, and that two functions point Geant4's data variables at paths below the parent of the
 * executable's directory. The fixture gives each test its own application name, and with it its
 * own configuration directory, and puts the manager's earlier choice back afterwards. The path
 * test has no fixture and works on the process environment and the real directory tree.
 */
#include "PhysicsListDataPaths.h"
#include "PhysicsListManager.h"
#include "SettingsFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QSettings>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace {

// Settings of its own for each test, so that parallel test processes never
// share a settings file.
class PhysicsListManagerTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    m_savedName = QCoreApplication::applicationName();
    QCoreApplication::setApplicationName(
      QStringLiteral("sorvik-physicslists-%1")
        .arg(QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name())));
    // The new name has to be set first, because AppConfigLocation depends on it. Clearing the
    // directory drops leftovers of an aborted run, which could make stored() valid before anything
    // was selected.
    QDir(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)).removeRecursively();
    m_savedType = PhysicsListManager::instance()->type();
  }

  void TearDown() override
  {
    // setType writes to the settings file, so it comes before the directory is removed and while
    // the test's own name is still set.
    PhysicsListManager::instance()->setType(m_savedType);
    QDir(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)).removeRecursively();
    QCoreApplication::setApplicationName(m_savedName);
  }

  static QVariant stored()
  {
    return QSettings(settingsFilePath(), QSettings::IniFormat).value(physicsListSelectedKey);
  }

private:
  QString m_savedName;
  PhysicsList::Type m_savedType = PhysicsList::QGSP_BERT;
};

} // namespace

TEST_F(PhysicsListManagerTest, EverySelectionIsWrittenAtOnce)
{
  PhysicsListManager* manager = PhysicsListManager::instance();
  EXPECT_FALSE(stored().isValid());
  manager->setType(PhysicsList::QGSP_BIC_AllHP);
  EXPECT_EQ(manager->type(), PhysicsList::QGSP_BIC_AllHP);
  EXPECT_EQ(stored().toInt(), 4);

  // The same value again is still written (a removed key comes back).
  QSettings(settingsFilePath(), QSettings::IniFormat).remove(physicsListSelectedKey);
  manager->setType(PhysicsList::QGSP_BIC_AllHP);
  EXPECT_EQ(stored().toInt(), 4);
}

TEST_F(PhysicsListManagerTest, SelectionOutsideTheCatalogueBecomesQgspBert)
{
  PhysicsListManager* manager = PhysicsListManager::instance();
  for (int bad : {22, -1, 99}) {
    // After the first pass the manager already holds QGSP_BERT, so without this reset a call that
    // merely ignored the bad value would look the same as the fallback.
    manager->setType(PhysicsList::FTFP_BERT);
    manager->setType(static_cast<PhysicsList::Type>(bad));
    EXPECT_EQ(manager->type(), PhysicsList::QGSP_BERT) << bad;
    EXPECT_EQ(stored().toInt(), 1) << bad;
  }
  manager->setType(PhysicsList::FTFP_BERT_ATL);
  EXPECT_EQ(manager->type(), PhysicsList::FTFP_BERT_ATL);
}

TEST(PhysicsListDataPathsTest, PathsBelowTheExecutablesParent)
{
  const char* const variables[] = {"G4NEUTRONHPDATA", "G4PARTICLEHPDATA", "G4LENDDATA", "G4LEDATA"};
  for (const char* variable : variables)
    qputenv(variable, "untouched");

  QDir parent(QCoreApplication::applicationDirPath());
  ASSERT_TRUE(parent.cdUp());
  const QString base = parent.absolutePath();

  // This call names the data directory without needing it to exist, whereas setLendDataPaths
  // checks for it. The marker text shows which variables a call leaves alone.
  setHighPrecisionDataPaths();
  EXPECT_EQ(qEnvironmentVariable("G4NEUTRONHPDATA"), base + QStringLiteral("/data/G4NDL"));
  EXPECT_EQ(qEnvironmentVariable("G4PARTICLEHPDATA"), base + QStringLiteral("/data/G4TENDL"));
  EXPECT_EQ(qEnvironmentVariable("G4LENDDATA"), QStringLiteral("untouched"));
  EXPECT_EQ(qEnvironmentVariable("G4LEDATA"), QStringLiteral("untouched"));

  // The test binary's parent has no "data": the sets are named in the parent itself.
  ASSERT_FALSE(parent.exists(QStringLiteral("data")));
  setLendDataPaths();
  EXPECT_EQ(qEnvironmentVariable("G4LENDDATA"), base + QStringLiteral("/LEND"));
  EXPECT_EQ(qEnvironmentVariable("G4NEUTRONHPDATA"), base + QStringLiteral("/G4NDL"));
  EXPECT_EQ(qEnvironmentVariable("G4LEDATA"), base + QStringLiteral("/G4EMLOW"));
  EXPECT_EQ(qEnvironmentVariable("G4PARTICLEHPDATA"), base + QStringLiteral("/G4PARTICLEXS"));

  ASSERT_TRUE(parent.mkdir(QStringLiteral("data")));
  // The directory is looked for on each call; a result remembered from the call above would fail
  // here.
  setLendDataPaths();
  EXPECT_EQ(qEnvironmentVariable("G4LENDDATA"), base + QStringLiteral("/data/LEND"));
  EXPECT_EQ(qEnvironmentVariable("G4PARTICLEHPDATA"), base + QStringLiteral("/data/G4PARTICLEXS"));
  parent.rmdir(QStringLiteral("data"));

  for (const char* variable : variables)
    qunsetenv(variable);
}
