#pragma once

#include "PanelTestSupport.h"
#include "PhysicsListManager.h"
#include "RestartConfiguration.h"
#include "RunConfigurationFiles.h"

#include <QCoreApplication>
#include <QTemporaryDir>

// The run-setup page under test: QGSP_BERT in force, the file dialogs
// answered with chosenFile, and a restart that only records its arguments.
class RunSetupTest : public PanelTest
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

  // Deletes what was retired with deleteLater, as the event loop would.
  static void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

  QTemporaryDir folder;
  QString chosenFile;
  QStringList restartArguments;
};
