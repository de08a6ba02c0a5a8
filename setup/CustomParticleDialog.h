#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

class PrimaryButton;
class StoreProblemLabel;
class QLabel;
class QLineEdit;
class QListWidget;
class QSpinBox;
class QTabWidget;

// Names of every particle of the kernel's particle table (general ions
// left out), sorted without regard to case; built on first use.
const QStringList& geant4ParticleNames();

// Defines the user's own primary particles: an ion by Z, A and charge state,
// or a particle of the kernel's table by name, with advice on how well it
// serves as a beam. Saved particles go to the custom-particle store; the
// dialog also renames and deletes them.
class CustomParticleDialog : public QDialog
{
  Q_OBJECT

public:
  explicit CustomParticleDialog(QWidget* parent = nullptr);

  struct Advice
  {
    bool ok = false;
    QString error;
    QString text;
  };
  // The validation behind the status line; ionAdvice reads the charge state
  // from its spin box.
  Advice ionAdvice(int z, int a) const;
  static Advice standardNameAdvice(const QString& name);

  // The particle saved last while this dialog existed.
  QString lastSavedId;

  QTabWidget* tabs = nullptr;
  QSpinBox* zSpin = nullptr;
  QSpinBox* aSpin = nullptr;
  QSpinBox* chargeSpin = nullptr;
  QLabel* chargeLabel = nullptr;
  QLineEdit* ionNameEdit = nullptr;
  QLineEdit* standardNameEdit = nullptr;
  QLineEdit* standardDisplayEdit = nullptr;
  QLabel* statusLabel = nullptr;
  QListWidget* savedList = nullptr;
  StoreProblemLabel* storeProblemLabel = nullptr;
  PrimaryButton* saveButton = nullptr;
  PrimaryButton* deleteButton = nullptr;
  PrimaryButton* renameButton = nullptr;

public slots:
  void onModeChanged();
  void onValidate();
  void onSave();
  void onDeleteSelected();
  void refreshSavedList();
  void onRenameSelected();

private:
  void onZChanged(int z);
};
