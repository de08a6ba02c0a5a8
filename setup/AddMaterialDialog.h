#pragma once

#include <QDialog>
#include <QString>

class PrimaryButton;
class StoreProblemLabel;
class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QListWidget;
class QTabWidget;
class QTableWidget;

// Defines a custom material: a NIST material with another density, or a
// mixture (mass fractions) or molecule (atom counts) of elements. The
// material library builds and registers it; the panel that opened the
// dialog keeps the definition in the custom-material store.
class AddMaterialDialog : public QDialog
{
  Q_OBJECT

public:
  explicit AddMaterialDialog(QWidget* parent = nullptr);

  // The name of the material made, once the dialog was accepted.
  QString createdMaterialName;

  QTabWidget* sourceTabs = nullptr;
  QLineEdit* nameEdit = nullptr;
  QDoubleSpinBox* densitySpin = nullptr;
  QLineEdit* nistFilterEdit = nullptr;
  QListWidget* nistList = nullptr;
  QComboBox* kindCombo = nullptr;
  QLineEdit* elementFilterEdit = nullptr;
  QListWidget* elementList = nullptr;
  QTableWidget* componentTable = nullptr;
  PrimaryButton* addElementButton = nullptr;
  PrimaryButton* removeRowButton = nullptr;
  // What the store of custom materials has to report, where the new one goes.
  StoreProblemLabel* storeProblemLabel = nullptr;

signals:
  void materialCreated(QString name);

public slots:
  void onCreateClicked();
  void refreshNistList(QString filter);
  void onNistSelectionChanged();
  void refreshElementList(QString filter);
  void onElementSelectionChanged();
  void addComponentRow();
  void removeSelectedComponent();
  void onKindChanged(int index);

private:
  void buildUi();
  void updateComponentHeaders();
  bool createMaterial();
  void applyTheme();
  bool refuse(const QString& message);
};
