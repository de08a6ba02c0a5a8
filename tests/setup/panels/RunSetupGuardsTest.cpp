/*
 * Tests the checks that stand between a click on load or run and its effect. A test prepares
 * runConfiguration or a file, clicks a button of a RunSetupWidget and then looks at the
 * configuration, the shown values, the stored settings, the signals or the lock. A refusal or
 * Cancel has to leave these as they were, while acceptance lets the same click go through. Answers
 * to modal dialogs are scheduled before the click; the box about the world is caught by the exec
 * handler instead.
 */
#include "AuxilliaryButton.h"
#include "DoseCtrlsWidget.h"
#include "EventCtrlsWidget.h"
#include "PanelTestSupport.h"
#include "RunSetupTestSupport.h"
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

class RunSetupGuardsTest : public RunSetupTest
{
protected:
  // Also sets chosenFile, so the next click on load gets this file. The file is flushed and closed
  // when the local QFile goes out of scope. A failed ASSERT ends just this helper, not the calling
  // test.
  void writeConfiguration(const RunConfiguration& configuration)
  {
    chosenFile = folder.filePath("other.json");
    QFile file(chosenFile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QJsonDocument(configuration.toJson()).toJson());
  }

  // Reads the list from the settings file itself rather than from the manager in memory; -1 means
  // that no list is stored.
  static int storedList()
  {
    return QSettings(settingsFilePath(), QSettings::IniFormat).value(physicsListSelectedKey, -1).toInt();
  }

};


} // namespace

TEST_F(RunSetupGuardsTest, CancelAtTheRestartForAnotherListLeavesEverythingAsBeforeTheLoad)
{
  RunSetupWidget setup(nullptr);
  // A typed count and an added object make the state differ from the defaults, so a reset would
  // show up in the comparison with before.
  typeInto(setup.runControlPanel->eventCountEdit, "321");
  QTest::mouseClick(setup.sceneObjectsPanel->addObjectButton, Qt::LeftButton);
  const QJsonObject before = runConfiguration.toJson();
  const QStringList shownBefore = shownValues(setup.panelColumn);
  ASSERT_EQ(storedList(), PhysicsList::QGSP_BERT);

  RunConfiguration other;
  other.physicsListType = PhysicsList::Shielding;
  other.eventCount = 42;
  other.detectorShape = ZTRShape::Sphere;
  writeConfiguration(other);

  QString title;
  answerNextMessageBox(QMessageBox::Cancel, &title);
  QTest::mouseClick(setup.loadButton, Qt::LeftButton);
  // Retired editors have to be gone before shownValues walks the column, or their fields would be
  // counted too.
  settle();
  EXPECT_EQ(title, "Restart Required");
  EXPECT_EQ(runConfiguration.toJson(), before);
  EXPECT_EQ(shownValues(setup.panelColumn), shownBefore);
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
  // The list type stays at its default, which has to be the QGSP_BERT set by the fixture for no
  // question to appear.
  same.eventCount = 55;
  writeConfiguration(same);
  EXPECT_EQ(dialogOpenedBy([&] { QTest::mouseClick(setup.loadButton, Qt::LeftButton); }), QString());
  EXPECT_EQ(runConfiguration.eventCount, 55);
  EXPECT_EQ(setup.runControlPanel->eventCountEdit->text(), "55");
}

TEST_F(RunSetupGuardsTest, ADetectorBeyondTheGridIsNamedBeforeTheRunAndCanBeCancelled)
{
  // A 100 mm water sphere scored on a 50 mm grid: about three quarters of
  // the sphere lie outside the grid and would not be simulated.
  runConfiguration.detectorShape = ZTRShape::Sphere;
  // With both centred on the same point, the corners of the grid cube lie 25 × √3 = 43.3 mm out,
  // inside the sphere's radius of 50 mm. So the whole cube is filled by the sphere: 125000 of its
  // 523599 mm³, or 24 %.
  runConfiguration.detectorSize = G4ThreeVector(100, 100, 100);
  runConfiguration.detectorMaterialType = Material::Water;
  runConfiguration.gridSize = G4ThreeVector(5, 5, 5);
  runConfiguration.voxelSize = G4ThreeVector(10, 10, 10);
  RunSetupWidget setup(nullptr);
  setup.resize(1280, 800);
  setup.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&setup));
  QSignalSpy runs(&setup, &RunSetupWidget::runRequested);

  const auto answer = [](const QString& button, QString* title, QString* text, const QString& screenshot) {
    // Captured by copy, as the action runs from a timer after this helper has returned; title and
    // text point to locals of the test, which live longer.
    whenModalOpens<TavoMessageBox>([=](TavoMessageBox* box) {
      *title = box->windowTitle();
      for (QLabel* label : box->findChildren<QLabel*>())
        *text += label->text() + '\n';
      if (!screenshot.isEmpty()) {
        EXPECT_TRUE(saveScreenshot(box, screenshot));
      }
      for (PrimaryButton* candidate : box->findChildren<PrimaryButton*>()) {
        if (candidate->text() == button && candidate->isVisible()) {
          candidate->click();
          return;
        }
      }
      // Ends the dialog's event loop when no button matches, so the test fails instead of hanging.
      box->reject();
    });
  };
  QString title, text;
  answer(QStringLiteral("Cancel"), &title, &text, QStringLiteral("grid-beyond-detector-notice.png"));
  QTest::mouseClick(setup.runButton, Qt::LeftButton);
  EXPECT_EQ(title, "Detector Reaches Beyond the Dose Grid");
  // 1 - (50 mm cube) / (sphere of 50 mm radius) = 76 %.
  EXPECT_TRUE(text.contains("About 76 % of the detector's volume lies outside the dose grid")) << text.toStdString();
  EXPECT_EQ(runs.count(), 0);
  EXPECT_FALSE(setup.isConfigurationLocked());

  title.clear();
  text.clear();
  answer(QStringLiteral("Run Anyway"), &title, &text, QString());
  QTest::mouseClick(setup.runButton, Qt::LeftButton);
  EXPECT_EQ(title, "Detector Reaches Beyond the Dose Grid");
  EXPECT_EQ(runs.count(), 1);
  EXPECT_TRUE(setup.isConfigurationLocked());

  // A grid that holds the whole sphere runs without a word.
  setup.unlockConfiguration();
  // Set directly, without reloading the panels, as the check reads runConfiguration. The side
  // becomes 110 mm, more than the sphere's 100 mm.
  runConfiguration.gridSize = G4ThreeVector(11, 11, 11);
  EXPECT_EQ(dialogOpenedBy([&] { QTest::mouseClick(setup.runButton, Qt::LeftButton); }), QString());
  EXPECT_EQ(runs.count(), 2);
}

TEST_F(RunSetupGuardsTest, AGridBeyondTheWorldIsRefusedWithItsSizes)
{
  // A 500 mm grid in a 300 mm world.
  runConfiguration.gridSize = G4ThreeVector(50, 50, 50);
  runConfiguration.voxelSize = G4ThreeVector(10, 10, 10);
  RunSetupWidget setup(nullptr);
  QSignalSpy runs(&setup, &RunSetupWidget::runRequested);
  QSignalSpy rebuilds(&setup, &RunSetupWidget::requestDetectorRegeneration);
  QString message;
  // Replaces the fixture's recorder, so the title has to be stored here as well. The box is not
  // run, so the click returns without an answer.
  TavoMessageBox::setExecHandler([&](TavoMessageBox& box) {
    shownBoxes << box.windowTitle();
    for (QLabel* label : box.findChildren<QLabel*>())
      message += label->text();
  });
  QTest::mouseClick(setup.runButton, Qt::LeftButton);
  EXPECT_EQ(shownBoxes, QStringList{"Dose Grid Outside the World"});
  EXPECT_TRUE(message.contains("The dose grid (500 × 500 × 500 mm around (0, 0, 0) mm) reaches beyond the world "
                               "(300 × 300 × 400 mm"))
    << message.toStdString();
  EXPECT_EQ(runs.count(), 0);
  EXPECT_EQ(rebuilds.count(), 0);
  EXPECT_FALSE(setup.isConfigurationLocked());
}
