/*
 * Drives a lone run control panel through its fields and checks what reaches the global
 * runConfiguration, the Geant4 kernel, the physics list manager and the restart actions. The
 * fixture replaces those actions by recorders, so a restart is seen as stored arguments and a
 * counted quit. The answer to a modal question is scheduled before the step that asks it, since
 * that step returns once the question is closed. The list manager and runConfiguration outlive a
 * single test, so both are put back at its start and end.
 */
#include "EventCtrlsWidget.h"
#include "PanelTestSupport.h"
#include "PhysicsListManager.h"
#include "RestartConfiguration.h"

#include "G4RunManager.hh"
#include "G4UImanager.hh"
#include "G4VUserPhysicsList.hh"
#include "PhysicsListFactory.h"

#include <QComboBox>
#include <QLabel>
#include <QStandardItemModel>

#include <memory>

namespace {

class RunControlPanelTest : public PanelTest
{
protected:
  // PanelTest::SetUp goes first, as it resets runConfiguration and would wipe the list type
  // assigned below; it also moves HOME before the list manager is touched.
  void SetUp() override
  {
    PanelTest::SetUp();
    PhysicsListManager::instance()->setType(PhysicsList::QGSP_BERT);
    runConfiguration.physicsListType = PhysicsList::QGSP_BERT;
    RestartActions actions;
    actions.startDetached = [this](const QString&, const QStringList& arguments) {
      startedWith = arguments;
      return startSucceeds;
    };
    actions.quit = [this] { ++quits; };
    setRestartActions(actions);
  }
  void TearDown() override
  {
    // The recorders hold a pointer to this fixture, so they are dropped before the fixture goes.
    setRestartActions({});
    PhysicsListManager::instance()->setType(PhysicsList::QGSP_BERT);
    PanelTest::TearDown();
  }

  static QString description(PhysicsList::Type type) { return QString::fromStdString(physicsListDescription(type)); }

  QStringList startedWith;
  bool startSucceeds = true;
  int quits = 0;
};

} // namespace

TEST_F(RunControlPanelTest, ListsThePhysicsListsUnderFourHeaders)
{
  EventCtrlsWidget panel(nullptr);
  EXPECT_EQ(panel.titleLabel->text(), "Run Control");
  auto* model = qobject_cast<QStandardItemModel*>(panel.physicsListCombo->model());
  ASSERT_NE(model, nullptr);
  ASSERT_EQ(model->rowCount(), 26);
  // The headers take 4 of the 26 rows and cannot be selected, which leaves 22 lists: rows 1 to 3,
  // 5 to 9, 11 to 17 and 19 to 25.
  for (int header : {0, 4, 10, 18}) {
    EXPECT_EQ(model->item(header)->flags(), Qt::NoItemFlags) << header;
    EXPECT_TRUE(model->item(header)->text().startsWith("  ▼ "));
  }
  EXPECT_EQ(model->item(10)->text(), "  ▼ Nuclear / High-Energy");
  EXPECT_EQ(model->item(1)->text(), description(PhysicsList::FTFP_BERT));
  EXPECT_EQ(model->item(25)->text(), description(PhysicsList::FTFP_BERT_ATL));
  EXPECT_EQ(panel.physicsListRows.value(PhysicsList::Shielding), 8);
  EXPECT_EQ(panel.physicsListCombo->currentText(), description(PhysicsList::QGSP_BERT));
  const int widest = panel.physicsListCombo->fontMetrics().horizontalAdvance(description(PhysicsList::QGSP_BIC_AllHP));
  EXPECT_GE(panel.physicsListCombo->minimumWidth(), widest + 40);
}

TEST_F(RunControlPanelTest, EventCountKeepsItsBounds)
{
  EventCtrlsWidget panel(nullptr);
  // The rows build on each other, as a refused entry keeps the last accepted count. So 0 and the
  // empty text leave the 250 of the first row, and -5 leaves the 1000000000 before it.
  const struct
  {
    QString typed;
    int expected;
  } cases[] = {{"250", 250}, {"0", 250}, {"", 250}, {"1", 1}, {"1000000000", 1000000000}, {"-5", 1000000000}};
  for (const auto& c : cases) {
    typeInto(panel.eventCountEdit, c.typed);
    EXPECT_EQ(runConfiguration.eventCount, c.expected) << c.typed.toStdString();
  }
  typeInto(panel.eventCountEdit, "0");
  leave(panel.eventCountEdit);
  EXPECT_EQ(panel.eventCountEdit->text(), "1000000000");
}

TEST_F(RunControlPanelTest, CutIsStoredAsTypedAndReachesTheKernelWhenEditingEnds)
{
  G4RunManager* runManager = G4RunManager::GetRunManager();
  std::unique_ptr<G4RunManager> ownManager;
  // A process can hold one G4RunManager, so an existing one is used and otherwise this test owns
  // its own. The run manager takes over the released physics list. ownManager is declared before
  // the panel and so outlives it.
  if (!runManager) {
    ownManager = std::make_unique<G4RunManager>();
    runManager = ownManager.get();
    runManager->SetUserInitialization(createPhysicsList(PhysicsList::QGSP_BERT).release());
  }
  ASSERT_NE(runManager->GetUserPhysicsList(), nullptr);
  G4UImanager* ui = G4UImanager::GetUIpointer();

  EventCtrlsWidget panel(nullptr);
  const int commandsBefore = ui->GetNumberOfHistory();
  typeInto(panel.productionCutsEdit, "0.000005");
  EXPECT_DOUBLE_EQ(runConfiguration.productionCuts, 0.000005);
  // Typing alone leaves the kernel alone.
  EXPECT_EQ(ui->GetNumberOfHistory(), commandsBefore);

  // The history keeps the commands the kernel took; an uninitialised kernel
  // refuses the couple dump.
  QTest::keyClick(panel.productionCutsEdit, Qt::Key_Return);
  const int commandsAfter = ui->GetNumberOfHistory();
  ASSERT_GT(commandsAfter, commandsBefore);
  // History indexes start at 0, so the count taken before is the index of the first command added
  // since.
  EXPECT_EQ(QString::fromStdString(ui->GetPreviousCommand(commandsBefore)), "/run/setCut 5e-06 mm");
  // Geant4's length unit is the millimetre, so the kernel's value equals the typed one.
  EXPECT_DOUBLE_EQ(runManager->GetUserPhysicsList()->GetDefaultCutValue(), 0.000005);

  // Confirming the same cut again costs nothing.
  QTest::keyClick(panel.productionCutsEdit, Qt::Key_Return);
  EXPECT_EQ(ui->GetNumberOfHistory(), commandsAfter);

  EXPECT_EQ(productionCutCommand(0.5), "/run/setCut 0.5 mm");
  // One third keeps 16 digits, so that reading the text back gives the same double.
  EXPECT_EQ(productionCutCommand(1.0 / 3.0), "/run/setCut 0.3333333333333333 mm");
}

TEST_F(RunControlPanelTest, CutRefusesZeroAndPartialInput)
{
  EventCtrlsWidget panel(nullptr);
  // The cut starts at its default of 1, and a refused entry must leave that. 0.0000001 is a number
  // but lies below the smallest accepted cut, while the 0.000005 of the test above is taken.
  for (const QString typed : {"0", "", "1e", "0.0000001"}) {
    typeInto(panel.productionCutsEdit, typed);
    EXPECT_DOUBLE_EQ(runConfiguration.productionCuts, 1.0) << typed.toStdString();
  }
  leave(panel.productionCutsEdit);
  EXPECT_EQ(panel.productionCutsEdit->text(), "1");
}

TEST_F(RunControlPanelTest, CancelledListChangeGoesBackAndChangesNothing)
{
  EventCtrlsWidget panel(nullptr);
  QString title;
  QString text;
  answerNextMessageBox(QMessageBox::Cancel, &title, &text);
  // The question runs in a nested event loop inside this call, so the answer has been given and
  // the old entry restored when the call returns.
  panel.physicsListCombo->setCurrentIndex(panel.physicsListRows.value(PhysicsList::Shielding));
  EXPECT_EQ(title, "Restart Required");
  EXPECT_EQ(text, "To apply the new physics list safely, SorvApp needs to restart. Restart now?");
  EXPECT_EQ(panel.physicsListCombo->currentText(), description(PhysicsList::QGSP_BERT));
  EXPECT_EQ(PhysicsListManager::instance()->type(), PhysicsList::QGSP_BERT);
  EXPECT_TRUE(startedWith.isEmpty());
}

TEST_F(RunControlPanelTest, AcceptedListChangeStoresItAndRestartsWithTheConfiguration)
{
  EventCtrlsWidget panel(nullptr);
  runConfiguration.eventCount = 77;
  answerNextMessageBox(QMessageBox::Yes);
  panel.physicsListCombo->setCurrentIndex(panel.physicsListRows.value(PhysicsList::Shielding));
  EXPECT_EQ(PhysicsListManager::instance()->type(), PhysicsList::Shielding);
  ASSERT_EQ(startedWith.size(), 2);
  EXPECT_EQ(startedWith.at(0), "--restore-runconfig");
  EXPECT_EQ(quits, 1);

  // The new process finds the configuration, with the new list, in the file.
  runConfiguration = RunConfiguration();
  ASSERT_TRUE(restoreRunConfiguration(startedWith.at(1)));
  EXPECT_EQ(runConfiguration.eventCount, 77);
  EXPECT_EQ(runConfiguration.physicsListType, PhysicsList::Shielding);
}

TEST_F(RunControlPanelTest, FailedRestartKeepsTheListInUse)
{
  startSucceeds = false;
  EventCtrlsWidget panel(nullptr);
  answerNextMessageBox(QMessageBox::Yes);
  panel.physicsListCombo->setCurrentIndex(panel.physicsListRows.value(PhysicsList::LBE));
  // The question itself is a standard message box; the failure notice goes through the widget
  // kit's handler and so lands in shownBoxes.
  EXPECT_EQ(shownBoxes, QStringList{"Restart Failed"});
  EXPECT_EQ(quits, 0);
  EXPECT_EQ(PhysicsListManager::instance()->type(), PhysicsList::QGSP_BERT);
  EXPECT_EQ(panel.physicsListCombo->currentText(), description(PhysicsList::QGSP_BERT));
}

TEST_F(RunControlPanelTest, ReloadShowsTheListInForceWithoutAsking)
{
  // A file with another list is answered before it is applied; reloading
  // the panel only shows what the settings hold.
  EventCtrlsWidget panel(nullptr);
  PhysicsListManager::instance()->setType(PhysicsList::FTFP_BERT);
  EXPECT_EQ(dialogOpenedBy([&] { panel.loadFromConfig(); }), QString());
  EXPECT_EQ(panel.physicsListCombo->currentText(), description(PhysicsList::FTFP_BERT));
  EXPECT_TRUE(startedWith.isEmpty());
}
