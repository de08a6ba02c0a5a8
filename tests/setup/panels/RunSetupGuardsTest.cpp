#include "AuxilliaryButton.h"
#include "DoseCtrlsWidget.h"
#include "EventCtrlsWidget.h"
#include "PanelTestSupport.h"
#include "PhysicsListManager.h"
#include "PrimaryButton.h"
#include "RestartConfiguration.h"
#include "RunConfigurationFiles.h"
#include "RunSetupWidget.h"
#include "Screenshots.h"
#include "SettingsFile.h"
#include "ZTRSceneCtrlsWidget.h"

#include <QComboBox>
#include <QFile>
#include <QJsonDocument>
#include <QLabel>
#include <QRadioButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>

// What the run-setup page checks before it changes anything: a file whose
// physics list needs a restart, and a dose grid that cannot hold the detector
// or does not fit in the world.
namespace {

class RunSetupGuardsTest : public PanelTest
{
protected:
  void SetUp() override
  {
    PanelTest::SetUp();
    PhysicsListManager::instance()->setType(PhysicsList::QGSP_BERT);
    runConfiguration.physicsListType = PhysicsList::QGSP_BERT;
    setRunConfigurationFileAsker([this](QWidget*, const QString&, const QString&, bool) { return chosenFile; });
    RestartActions actions;
    actions.startDetached = [this](const QString&, const QStringList& arguments) {
      restartArguments = arguments;
      return true;
    };
    actions.quit = [] {};
    setRestartActions(actions);
  }
  void TearDown() override
  {
    setRunConfigurationFileAsker({});
    setRestartActions({});
    PhysicsListManager::instance()->setType(PhysicsList::QGSP_BERT);
    PanelTest::TearDown();
  }

  void writeConfiguration(const RunConfiguration& configuration)
  {
    chosenFile = folder.filePath("other.json");
    QFile file(chosenFile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QJsonDocument(configuration.toJson()).toJson());
  }

  static int storedList()
  {
    return QSettings(settingsFilePath(), QSettings::IniFormat).value(physicsListSelectedKey, -1).toInt();
  }

  static void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

  QTemporaryDir folder;
  QString chosenFile;
  QStringList restartArguments;
};

// Every value a person can read in the panel column, in column order.
QStringList shownValues(const RunSetupWidget& setup)
{
  QStringList values;
  for (QWidget* widget : setup.panelColumn->findChildren<QWidget*>()) {
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
      values << edit->text();
    else if (auto* combo = qobject_cast<QComboBox*>(widget))
      values << combo->currentText();
    else if (auto* radio = qobject_cast<QRadioButton*>(widget))
      values << (radio->isChecked() ? "on" : "off");
  }
  return values;
}

} // namespace

TEST_F(RunSetupGuardsTest, CancelAtTheRestartForAnotherListLeavesEverythingAsBeforeTheLoad)
{
  RunSetupWidget setup(nullptr);
  typeInto(setup.runControlPanel->eventCountEdit, "321");
  QTest::mouseClick(setup.sceneObjectsPanel->addObjectButton, Qt::LeftButton);
  const QJsonObject before = runConfiguration.toJson();
  const QStringList shownBefore = shownValues(setup);
  ASSERT_EQ(storedList(), PhysicsList::QGSP_BERT);

  RunConfiguration other;
  other.physicsListType = PhysicsList::Shielding;
  other.eventCount = 42;
  other.detectorShape = ZTRShape::Sphere;
  writeConfiguration(other);

  QString title;
  answerNextMessageBox(QMessageBox::Cancel, &title);
  QTest::mouseClick(setup.loadButton, Qt::LeftButton);
  settle();
  EXPECT_EQ(title, "Restart Required");
  EXPECT_EQ(runConfiguration.toJson(), before);
  EXPECT_EQ(shownValues(setup), shownBefore);
  EXPECT_EQ(setup.runControlPanel->physicsListCombo->currentText(),
            QString::fromStdString(physicsListDescription(PhysicsList::QGSP_BERT)));
  EXPECT_EQ(PhysicsListManager::instance()->type(), PhysicsList::QGSP_BERT);
  EXPECT_EQ(storedList(), PhysicsList::QGSP_BERT);
  EXPECT_EQ(setup.objectPanels().size(), 1);
  EXPECT_TRUE(restartArguments.isEmpty());

  // Taking the restart loads the file and restarts with it.
  answerNextMessageBox(QMessageBox::Yes);
  QTest::mouseClick(setup.loadButton, Qt::LeftButton);
  settle();
  EXPECT_EQ(runConfiguration.eventCount, 42);
  EXPECT_EQ(runConfiguration.physicsListType, PhysicsList::Shielding);
  EXPECT_EQ(storedList(), PhysicsList::Shielding);
  EXPECT_EQ(setup.runControlPanel->physicsListCombo->currentText(),
            QString::fromStdString(physicsListDescription(PhysicsList::Shielding)));
  ASSERT_EQ(restartArguments.size(), 2);
  EXPECT_EQ(restartArguments.first(), "--restore-runconfig");
}

TEST_F(RunSetupGuardsTest, AFileWithTheListInForceLoadsWithoutAsking)
{
  RunSetupWidget setup(nullptr);
  RunConfiguration same;
  same.eventCount = 55;
  writeConfiguration(same);
  QString title;
  QTimer::singleShot(0, [&title] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      title = box->windowTitle();
      box->reject();
    }
  });
  QTest::mouseClick(setup.loadButton, Qt::LeftButton);
  QTest::qWait(20);
  EXPECT_TRUE(title.isEmpty());
  EXPECT_EQ(runConfiguration.eventCount, 55);
  EXPECT_EQ(setup.runControlPanel->eventCountEdit->text(), "55");
}
