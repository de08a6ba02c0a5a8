#pragma once

#include <QDialog>

class PrimaryButton;
class StoreProblemLabel;
class QListWidget;

// Lists the custom materials and renames or deletes them, in the material
// library and the custom-material store at once. Configurations that use a
// material keep its old name and definition.
class ManageMaterialsDialog : public QDialog
{
  Q_OBJECT

public:
  explicit ManageMaterialsDialog(QWidget* parent = nullptr);

  QListWidget* materialList = nullptr;
  PrimaryButton* renameButton = nullptr;
  PrimaryButton* deleteButton = nullptr;
  StoreProblemLabel* storeProblemLabel = nullptr;

signals:
  void materialsChanged();

public slots:
  void refreshList();
  void onRename();
  void onDelete();

private:
  void applyTheme();
};
