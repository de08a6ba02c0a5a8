/*
 * Works a complete RunSetupWidget as a user would, by typing, clicking and answering prompts, and
 * compares the editors on the page with the records in the global runConfiguration. The first run
 * locks the page; until unlockConfiguration() is called, further input leads to a restart prompt
 * instead of a change. Saving and loading go through chosenFile, which the fixture returns in
 * place of a file dialog. Loading, discarding and deleting retire editors with a delay, so
 * settle() is called before the remaining ones are examined. Prompts need their answer scheduled
 * before the click that opens them.
 */
#include "AuxilliaryButton.h"
#include "BeamCtrlsWidget.h"
#include "DetectorCtrlsWidget.h"
#include "DoseCtrlsWidget.h"
#include "EmissionCtrlsWidget.h"
#include "EventCtrlsWidget.h"
#include "FieldGuard.h"
#include "PanelTestSupport.h"
#include "RunSetupTestSupport.h"
#include "PhysicsListFactory.h"
#include "PhysicsListManager.h"
#include "PrimaryButton.h"
#include "RestartConfiguration.h"
#include "RunConfigurationFiles.h"
#include "RunSetupWidget.h"
#include "TavoGridControl.h"
#include "TavoVector3Control.h"
#include "ZTRObjectCtrlsWidget.h"
#include "ZTRSceneCtrlsWidget.h"
#include "ZTRScenePreviewer.h"
#include "ZTRShapeControl.h"

#include "G4RunManager.hh"
#include "G4VUserPhysicsList.hh"

#include <QComboBox>
#include <QFile>
#include <QInputDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QRadioButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QSplitter>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QtTest/qtestspontaneevent.h>

#include <memory>

namespace {

class RunSetupWidgetTest : public RunSetupTest
{
protected:
  // Answers the next restart prompt; records its title and height.
  void answerPrompt(const QString& button)
  {
    // Has to be scheduled before the click that opens the prompt, because that click returns once
    // the prompt is closed. The button text is captured by copy for the later timer call.
    whenModalOpens<TavoMessageBox>([this, button](TavoMessageBox* box) {
      promptTitles << box->windowTitle();
      promptHeights << box->height();
      for (PrimaryButton* candidate : box->findChildren<PrimaryButton*>()) {
        // A box can hold primary buttons that it keeps hidden; a hidden one with the right text is
        // passed over.
        if (candidate->text() == button && candidate->isVisible()) {
          candidate->click();
          return;
        }
      }
      box->reject();
    });
  }

  QStringList promptTitles;
  QList<int> promptHeights;
};

// Titles in the order of the editors. Compared with configuredNames(), they show that editors and
// records agree in number, order and name.
QStringList names(const RunSetupWidget& setup)
{
  QStringList list;
  for (ZTRObjectCtrlsWidget* editor : setup.objectPanels())
    list << editor->titleLabel->text();
  return list;
}

QStringList configuredNames()
{
  QStringList list;
  for (const ZTRObjectConfiguration& object : runConfiguration.sceneObjects)
    list << object.name;
  return list;
}


} // namespace

TEST_F(RunSetupWidgetTest, BuildsTheColumnWithCollapsedPanels)
{
  // Placed in the configuration before the page exists, so the constructor has to build the editor
  // from the record.
  ZTRObjectConfiguration restored;
  restored.name = "Restored shield";
  runConfiguration.sceneObjects << restored;
  RunSetupWidget setup(nullptr);
  EXPECT_EQ(setup.titleLabel->text(), " Run Configuration Settings ");
  for (CtrlWidget* panel : QList<CtrlWidget*>{setup.emitterPanel, setup.beamPanel, setup.detectorPanel,
                                              setup.dosePanel, setup.runControlPanel})
    EXPECT_TRUE(panel->collapsed) << panel->titleLabel->text().toStdString();
  EXPECT_FALSE(setup.sceneObjectsPanel->collapsed);
  // These panels sit at places 0, 2 and 4, with another layout item between each two; an item
  // inserted above them would shift the numbers.
  EXPECT_EQ(setup.panelColumnLayout->indexOf(setup.emitterPanel), 0);
  EXPECT_EQ(setup.panelColumnLayout->indexOf(setup.beamPanel), 2);
  EXPECT_EQ(setup.panelColumnLayout->indexOf(setup.detectorPanel), 4);
  ASSERT_EQ(setup.objectPanels().size(), 1);
  EXPECT_TRUE(setup.objectPanels().first()->collapsed);
  EXPECT_EQ(names(setup), QStringList{"Restored shield"});
  EXPECT_EQ(setup.settingsButton->size(), QSize(40, 40));
  EXPECT_EQ(setup.settingsButton->toolTip(), "settings");
  EXPECT_EQ(setup.discardButton->toolTip(), "discard changes");
  EXPECT_EQ(setup.runButton->text(), "RUN ▶");
  EXPECT_FALSE(setup.splitter->childrenCollapsible());
}

TEST_F(RunSetupWidgetTest, FirstRunLocksAndAsksForTheRunOnce)
{
  RunSetupWidget setup(nullptr);
  setup.show();
  QStringList order;
  // Both signals write to one list, which two separate spies could not replace: the regeneration
  // has to be requested before the run.
  QObject::connect(&setup, &RunSetupWidget::requestDetectorRegeneration, [&] { order << "regenerate"; });
  QObject::connect(&setup, &RunSetupWidget::runRequested, [&] { order << "run"; });
  QTest::mouseClick(setup.runButton, Qt::LeftButton);
  EXPECT_EQ(order, (QStringList{"regenerate", "run"}));
  EXPECT_TRUE(setup.isConfigurationLocked());
  EXPECT_FALSE(setup.panelColumn->isEnabled());

  answerPrompt("Cancel");
  QTest::mouseClick(setup.runButton, Qt::LeftButton);
  // A locked page still requests the regeneration, but the prompt takes the place of the run, so
  // the list grows by one entry.
  EXPECT_EQ(order, (QStringList{"regenerate", "run", "regenerate"}));
  EXPECT_EQ(promptTitles, QStringList{"Run Already Requested"});
  EXPECT_EQ(promptHeights, QList<int>{200});
  EXPECT_TRUE(restartArguments.isEmpty());

  // The end of the run, successful or not, opens the setup again.
  setup.unlockConfiguration();
  EXPECT_FALSE(setup.isConfigurationLocked());
  EXPECT_TRUE(setup.panelColumn->isEnabled());
  QTest::mouseClick(setup.runButton, Qt::LeftButton);
  EXPECT_EQ(order.count("run"), 2);
}

TEST_F(RunSetupWidgetTest, LockedPanelsOfferTheRestartInsteadOfReacting)
{
  RunSetupWidget setup(nullptr);
  setup.resize(1440, 1000);
  setup.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&setup));

  // Unlocked, every input passes.
  QTest::mouseClick(setup.sceneObjectsPanel->addObjectButton, Qt::LeftButton);
  EXPECT_EQ(runConfiguration.sceneObjects.size(), 1);
  QTest::mouseClick(setup.runButton, Qt::LeftButton);

  answerPrompt("Cancel");
  QTest::mouseClick(setup.detectorPanel->headerButton, Qt::LeftButton);
  EXPECT_TRUE(setup.detectorPanel->collapsed);
  answerPrompt("Cancel");
  QTest::mouseClick(setup.sceneObjectsPanel->addObjectButton, Qt::LeftButton);
  // The object added before the run is still the single one, so the click on the locked button had
  // no effect.
  EXPECT_EQ(runConfiguration.sceneObjects.size(), 1);
  ZTRObjectCtrlsWidget* editor = setup.objectPanels().first();
  answerPrompt("Cancel");
  QTest::mouseClick(editor->magneticFieldButton, Qt::LeftButton);
  EXPECT_FALSE(runConfiguration.sceneObjects.first().enableMagneticField);
  EXPECT_EQ(promptTitles, (QStringList{"Configuration is Locked", "Configuration is Locked", "Configuration is Locked"}));
  EXPECT_EQ(promptHeights, (QList<int>{300, 300, 300}));

  // Moving the mouse shows nothing; turning the wheel asks again.
  QTest::mouseMove(editor->magneticFieldButton);
  QCoreApplication::processEvents();
  EXPECT_EQ(promptTitles.size(), 3);
  answerPrompt("Cancel");
  // A wheel turn as the window system delivers it, to the control below it.
  QWidget* below = editor->materialCombo;
  const QPoint inside = below->rect().center();
  QWheelEvent wheel(inside, below->mapToGlobal(inside), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  // sendEvent() would clear the spontaneous flag, which marks events from the window system. So
  // the flag is set here and the event goes straight to notify().
  QSpontaneKeyEvent::setSpontaneous(&wheel);
  qApp->notify(below, &wheel);
  EXPECT_EQ(promptTitles.size(), 4);

  // The file buttons stay usable; what they load stays locked until the run ends.
  chosenFile = folder.filePath("locked.json");
  QTest::mouseClick(setup.saveButton, Qt::LeftButton);
  EXPECT_TRUE(QFile::exists(chosenFile));
  QTest::mouseClick(setup.loadButton, Qt::LeftButton);
  settle();
  ASSERT_EQ(setup.objectPanels().size(), 1);
  ZTRObjectCtrlsWidget* loaded = setup.objectPanels().first();
  // The load built a new editor. The old pointer is compared as an address and must not be
  // dereferenced any more after settle().
  EXPECT_NE(loaded, editor);
  // An editor built during the lock must not be usable at once, nor stay disabled after the
  // unlock.
  EXPECT_FALSE(loaded->isEnabled());
  setup.unlockConfiguration();
  EXPECT_TRUE(loaded->isEnabled());
  EXPECT_TRUE(loaded->magneticFieldButton->isEnabled());
}

TEST_F(RunSetupWidgetTest, RestartFromThePromptKeepsTheConfiguration)
{
  RunSetupWidget setup(nullptr);
  setup.show();
  runConfiguration.eventCount = 4321;
  QTest::mouseClick(setup.runButton, Qt::LeftButton);
  answerPrompt(restartButtonText());
  // The second click meets the lock and so opens the prompt. The fixture's quit does nothing, so
  // the test goes on after the restart.
  QTest::mouseClick(setup.runButton, Qt::LeftButton);
  EXPECT_EQ(restartButtonText(), "Restart SorvApp Now");
  ASSERT_EQ(restartArguments.size(), 2);
  EXPECT_EQ(restartArguments.first(), "--restore-runconfig");
  // Back to the default of 1000 events first, so 4321 can come from the file alone.
  runConfiguration = RunConfiguration();
  ASSERT_TRUE(restoreRunConfiguration(restartArguments.at(1)));
  EXPECT_EQ(runConfiguration.eventCount, 4321);
}

TEST_F(RunSetupWidgetTest, ObjectsAreAddedClonedRenamedAndDeleted)
{
  RunSetupWidget setup(nullptr);
  setup.show();
  for (int i = 0; i < 3; ++i)
    QTest::mouseClick(setup.sceneObjectsPanel->addObjectButton, Qt::LeftButton);
  EXPECT_EQ(configuredNames(), (QStringList{"Object 1", "Object 2", "Object 3"}));
  EXPECT_EQ(names(setup), configuredNames());
  EXPECT_FALSE(setup.objectPanels().last()->collapsed);

  // Editing an editor updates its record.
  ZTRObjectCtrlsWidget* second = setup.objectPanels().at(1);
  // Field 0 is x. The record changes while the keys are typed; nothing has to be confirmed.
  typeInto(vectorField(second->positionControl, 0), "12.5");
  EXPECT_EQ(runConfiguration.sceneObjects.at(1).position, G4ThreeVector(12.5, 0, 0));

  QTest::mouseClick(second->cloneButton, Qt::LeftButton);
  ASSERT_EQ(runConfiguration.sceneObjects.size(), 4);
  // A copy, since removeLast() below destroys the record whose uuid is still needed afterwards.
  const ZTRObjectConfiguration clone = runConfiguration.sceneObjects.last();
  EXPECT_EQ(clone.name, "Object 2 copy");
  // Delete requests name an object by its uuid, so a clone with the same one could not be told
  // from its original.
  EXPECT_NE(clone.uuid, runConfiguration.sceneObjects.at(1).uuid);
  EXPECT_EQ(clone.position, G4ThreeVector(12.5, 0, 0));
  EXPECT_TRUE(setup.objectPanels().last()->collapsed);
  // The last place of the layout stays with another item, so the newest editor is at count() - 2.
  EXPECT_EQ(setup.panelColumnLayout->indexOf(setup.objectPanels().last()), setup.panelColumnLayout->count() - 2);

  // Three objects already: the next is number 4, a name that exists is no matter.
  runConfiguration.sceneObjects.removeLast();
  // The record is already gone, so this request meets an editor without a record, and the editor
  // must go all the same. Three records remain, which makes the next name Object 4.
  setup.onObjectDeleteRequested(clone.uuid);
  settle();
  QTest::mouseClick(setup.sceneObjectsPanel->addObjectButton, Qt::LeftButton);
  EXPECT_EQ(runConfiguration.sceneObjects.last().name, "Object 4");

  // Renaming reaches the record; deleting removes exactly one object.
  whenModalOpens<QInputDialog>([](QInputDialog* dialog) {
    dialog->setTextValue("Lead wall");
    dialog->accept();
  });
  QTest::mouseClick(second->renameButton, Qt::LeftButton);
  EXPECT_EQ(runConfiguration.sceneObjects.at(1).name, "Lead wall");
  QTest::mouseClick(second->deleteButton, Qt::LeftButton);
  settle();
  EXPECT_EQ(configuredNames(), (QStringList{"Object 1", "Object 3", "Object 4"}));
  EXPECT_EQ(names(setup), configuredNames());

  // A full scene takes no more objects: what is saved must load again.
  runConfiguration.sceneObjects.resize(RunConfiguration::maxSceneObjects);
  shownBoxes.clear();
  // The resize added records but no editors, so the limit has to be checked against
  // runConfiguration and not against the editors.
  QTest::mouseClick(setup.sceneObjectsPanel->addObjectButton, Qt::LeftButton);
  EXPECT_EQ(shownBoxes, QStringList{"Scene Full"});
  EXPECT_EQ(runConfiguration.sceneObjects.size(), RunConfiguration::maxSceneObjects);
}

TEST_F(RunSetupWidgetTest, GridOriginFollowsTheDetectorWhileLocked)
{
  RunSetupWidget setup(nullptr);
  // The lock is on by default. Field 0 is x and field 2 is z.
  typeInto(vectorField(setup.detectorPanel->positionControl, 0), "5");
  EXPECT_EQ(runConfiguration.gridOrigin, G4ThreeVector(5, 0, 0));
  typeInto(vectorField(setup.dosePanel->gridOriginControl, 2), "-3");
  // The lock works both ways: the grid's z moves the detector, while x keeps the 5 from before.
  EXPECT_EQ(runConfiguration.detectorPosition, G4ThreeVector(5, 0, -3));

  setup.dosePanel->originLockButton->click();
  EXPECT_FALSE(runConfiguration.lockGridOriginToDetectorPosition);
  typeInto(vectorField(setup.detectorPanel->positionControl, 0), "9");
  // With the lock off the detector goes to x = 9 and the grid stays at 5; the next click brings
  // the detector back from 9 to 5.
  EXPECT_EQ(runConfiguration.gridOrigin, G4ThreeVector(5, 0, -3));

  // Switching the lock on moves the detector to the grid origin.
  setup.dosePanel->originLockButton->click();
  EXPECT_EQ(runConfiguration.detectorPosition, G4ThreeVector(5, 0, -3));
}

TEST_F(RunSetupWidgetTest, PickingInThePreviewOpensThePanel)
{
  RunSetupWidget setup(nullptr);
  QTest::mouseClick(setup.sceneObjectsPanel->addObjectButton, Qt::LeftButton);
  ZTRObjectCtrlsWidget* editor = setup.objectPanels().first();
  // A new editor starts open, so it is collapsed first for the pick to have something to open.
  editor->toggleCollapsed();
  // The previewer's signals are emitted by hand in place of a click in the scene.
  emit setup.scenePreviewer->focusEmitterControl();
  EXPECT_FALSE(setup.emitterPanel->collapsed);
  emit setup.scenePreviewer->focusDetectorControl();
  EXPECT_FALSE(setup.detectorPanel->collapsed);
  emit setup.scenePreviewer->focusObjectControl(editor->uuid());
  EXPECT_FALSE(editor->collapsed);
  // An unknown uuid has to be ignored; a lookup that assumed a match would fail here.
  emit setup.scenePreviewer->focusObjectControl("no such object");
}

TEST_F(RunSetupWidgetTest, DiscardBringsBackTheDefaults)
{
  RunSetupWidget setup(nullptr);
  QTest::mouseClick(setup.sceneObjectsPanel->addObjectButton, Qt::LeftButton);
  typeInto(setup.runControlPanel->eventCountEdit, "77");
  typeInto(setup.emitterPanel->energyEdit, "3.5");
  QTest::mouseClick(setup.discardButton, Qt::LeftButton);
  settle();
  EXPECT_TRUE(runConfiguration.sceneObjects.isEmpty());
  EXPECT_TRUE(setup.objectPanels().isEmpty());
  // The fields have to be refreshed as well as the configuration, so the shown texts are compared
  // with the defaults too: 1000 events and an energy of 10.
  EXPECT_EQ(setup.runControlPanel->eventCountEdit->text(), "1000");
  EXPECT_EQ(setup.emitterPanel->energyEdit->text(), "10");
  EXPECT_EQ(runConfiguration.eventCount, 1000);
}

TEST_F(RunSetupWidgetTest, FailedLoadChangesNothing)
{
  RunSetupWidget setup(nullptr);
  QTest::mouseClick(setup.sceneObjectsPanel->addObjectButton, Qt::LeftButton);
  ZTRObjectCtrlsWidget* editor = setup.objectPanels().first();
  chosenFile = folder.filePath("broken.json");
  QFile file(chosenFile);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // An array that is never closed is not valid JSON, so the load fails in parsing, before there is
  // a value to take.
  file.write("[1, 2");
  file.close();
  QTest::mouseClick(setup.loadButton, Qt::LeftButton);
  settle();
  EXPECT_EQ(shownBoxes.size(), 1);
  ASSERT_EQ(setup.objectPanels().size(), 1);
  // The same pointer shows that the editor was kept and not rebuilt with equal values.
  EXPECT_EQ(setup.objectPanels().first(), editor);
  // With an empty path the click loads nothing.
  chosenFile.clear();
  QTest::mouseClick(setup.loadButton, Qt::LeftButton);
  EXPECT_EQ(runConfiguration.sceneObjects.size(), 1);
}

TEST_F(RunSetupWidgetTest, ComposedConfigurationSurvivesSaveAndLoad)
{
  chosenFile = folder.filePath("composed.json");
  QStringList composed;
  {
    RunSetupWidget setup(nullptr);
    typeInto(setup.emitterPanel->energyEdit, "2.5");
    setup.emitterPanel->unitCombo->setCurrentText("GeV");
    // The enum value serves as the row, so the combo has to list the particles in enum order.
    setup.emitterPanel->particleCombo->setCurrentIndex(int(Particle::Proton));
    typeInto(setup.emitterPanel->countEdit, "3");
    typeInto(vectorField(setup.emitterPanel->positionControl, 1), "-12.25");
    setup.beamPanel->shapeCombo->setCurrentText("Cone");
    typeInto(setup.beamPanel->coneAngleEdit, "7.5");
    typeInto(vectorField(setup.beamPanel->directionControl, 0), "1");
    setup.detectorPanel->shapeCombo->setCurrentText("Tube");
    typeInto(setup.detectorPanel->shapeControl->holeWidthEdit, "4");
    typeInto(vectorField(setup.detectorPanel->rotationControl, 2), "30");
    typeInto(vectorField(setup.detectorPanel->worldSizeControl, 0), "2");
    setup.detectorPanel->magneticFieldButton->click();
    typeInto(setup.detectorPanel->fieldStrengthEdit, "0.75");
    typeInto(vectorField(setup.dosePanel->gridSizeControl, 0), "10");
    typeInto(vectorField(setup.dosePanel->voxelSizeControl, 1), "0.5");
    typeInto(setup.runControlPanel->eventCountEdit, "250");
    typeInto(setup.runControlPanel->productionCutsEdit, "0.05");
    QTest::mouseClick(setup.sceneObjectsPanel->addObjectButton, Qt::LeftButton);
    ZTRObjectCtrlsWidget* editor = setup.objectPanels().first();
    editor->shapeCombo->setCurrentText("Sphere");
    typeInto(vectorField(editor->positionControl, 2), "80");
    QTest::mouseClick(setup.sceneObjectsPanel->addObjectButton, Qt::LeftButton);
    QTest::mouseClick(setup.saveButton, Qt::LeftButton);
    ASSERT_TRUE(QFile::exists(chosenFile));
    // Shown as a fresh program shows it: every editor collapsed.
    for (ZTRObjectCtrlsWidget* objectEditor : setup.objectPanels())
      objectEditor->toggleCollapsed();
    composed = shownValues(setup.panelColumn);
  }
  const RunConfiguration saved = runConfiguration;

  // A fresh program: defaults, then the file.
  runConfiguration = RunConfiguration();
  RunSetupWidget fresh(nullptr);
  QTest::mouseClick(fresh.loadButton, Qt::LeftButton);
  settle();
  // The shown texts reveal a panel that was not refreshed, the JSON a value that was lost on the
  // way or has no field to show it.
  EXPECT_EQ(shownValues(fresh.panelColumn), composed);
  EXPECT_EQ(runConfiguration.toJson(), saved.toJson());
  EXPECT_EQ(names(fresh), (QStringList{"Object 1", "Object 2"}));
  EXPECT_EQ(runConfiguration.sceneObjects.first().shape, ZTRShape::Sphere);
  EXPECT_EQ(runConfiguration.detectorShapeBaseHoleWidth, 4);
}

TEST_F(RunSetupWidgetTest, ReloadNeverLetsAnOldEditorOverwriteTheLoadedObject)
{
  chosenFile = folder.filePath("object.json");
  RunSetupWidget setup(nullptr);
  QTest::mouseClick(setup.sceneObjectsPanel->addObjectButton, Qt::LeftButton);
  typeInto(vectorField(setup.objectPanels().first()->positionControl, 2), "8");
  QTest::mouseClick(setup.saveButton, Qt::LeftButton);

  // The file holds the same object with other values and a typed name.
  QFile file(chosenFile);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  QJsonObject json = QJsonDocument::fromJson(file.readAll()).object();
  file.close();
  QJsonArray objects = json.value("sceneObjects").toArray();
  QJsonObject object = objects.first().toObject();
  // The uuid is kept, so the old editor and the loaded record stand for the same object. The
  // markup in the name tests that titles are shown literally.
  object["name"] = "<b>Lead</b> & co";
  object["materialType"] = "Water";
  object["position"] = QJsonArray{1, 2, 3};
  objects[0] = object;
  json["sceneObjects"] = objects;
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(QJsonDocument(json).toJson());
  file.close();

  // The old editor of that object holds a half-typed value when the file is loaded.
  typeInto(vectorField(setup.objectPanels().first()->positionControl, 2), "-");
  QTest::mouseClick(setup.loadButton, Qt::LeftButton);
  settle();
  ASSERT_EQ(runConfiguration.sceneObjects.size(), 1);
  EXPECT_EQ(runConfiguration.sceneObjects.first().materialType, Material::Water);
  // Had the old editor written its own position when it was left or destroyed, z would no longer
  // be the 3 of the file.
  EXPECT_EQ(runConfiguration.sceneObjects.first().position, G4ThreeVector(1, 2, 3));
  ASSERT_EQ(setup.objectPanels().size(), 1);
  QLabel* title = setup.objectPanels().first()->titleLabel;
  EXPECT_EQ(title->text(), "<b>Lead</b> & co");
  // With Qt's automatic format a label would render these tags as bold text instead of showing
  // them.
  EXPECT_EQ(title->textFormat(), Qt::PlainText);
}

TEST_F(RunSetupWidgetTest, RunHandsACutStillBeingEditedToTheKernel)
{
  std::unique_ptr<G4RunManager> ownManager;
  // One G4RunManager can exist per process, so it is created just when none is there. release()
  // passes the physics list to the run manager, which deletes it.
  if (G4RunManager::GetRunManager() == nullptr) {
    ownManager = std::make_unique<G4RunManager>();
    ownManager->SetUserInitialization(createPhysicsList(PhysicsList::QGSP_BERT).release());
  }
  const G4VUserPhysicsList* physics = G4RunManager::GetRunManager()->GetUserPhysicsList();
  ASSERT_NE(physics, nullptr);
  RunSetupWidget setup(nullptr);
  typeInto(setup.runControlPanel->productionCutsEdit, "0.25");
  // Typing changes runConfiguration, not yet the kernel.
  EXPECT_NE(physics->GetDefaultCutValue(), 0.25);
  // click() moves no focus, so the field is not left by itself; the run has to hand over the
  // pending cut.
  setup.runButton->click();
  EXPECT_DOUBLE_EQ(physics->GetDefaultCutValue(), 0.25);
}
