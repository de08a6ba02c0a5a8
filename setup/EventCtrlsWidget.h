#pragma once

#include "CtrlWidget.h"

#include <QMap>

class QComboBox;
class QLabel;
class QLineEdit;
class QStandardItemModel;

// The "Run Control" panel: number of events, physics list and production cut.
// The physics list is fixed for the life of the kernel, so choosing another
// one offers a restart that keeps the configuration.
class EventCtrlsWidget : public CtrlWidget
{
  Q_OBJECT
public:
  explicit EventCtrlsWidget(QWidget* parent);

  void applyTheme() override;
  void loadFromConfig() override;

  // Hands the stored cut to the kernel when it differs from the one the kernel
  // has. Runs when editing of the cut ends, after a load and before a run, so
  // typing a number costs the kernel nothing.
  void applyProductionCutsToKernel();

  // The "Restart Required" question; true when the user chose the restart.
  static bool confirmPhysicsListRestart();
  // Shows the physics list the settings hold, without asking anything.
  void showPhysicsListInUse();

  QMap<int, int> physicsListRows;
  QLabel* eventCountLabel = nullptr;
  QLineEdit* eventCountEdit = nullptr;
  QLabel* physicsListLabel = nullptr;
  QComboBox* physicsListCombo = nullptr;
  QLabel* productionCutsLabel = nullptr;
  QLineEdit* productionCutsEdit = nullptr;

public slots:
  void updateCount();
  void updatePhysicsList(bool useRunConfigPhysicsList = false);
  void updateProductionCuts();

private:
  QStandardItemModel* physicsListModel = nullptr;
  double cutInKernel;
};

// The command that sets the kernel's default production cut, with the value
// written in full so that a small cut never rounds to 0.
QString productionCutCommand(double cutInMillimetres);
