#pragma once

#include "CtrlWidget.h"
#include "ThreeVectorMetaType.h"

#include <QVariant>

class QComboBox;
class QLabel;
class QLineEdit;
class TavoVector3Control;

// The "Emitter" panel: gun energy and unit, emitter position, particle type
// (built-in, the user's own, or a new one defined on the spot) and the number
// of particles per event.
class EmissionCtrlsWidget : public CtrlWidget
{
  Q_OBJECT
public:
  explicit EmissionCtrlsWidget(QWidget* parent);

  void applyTheme() override;
  void loadFromConfig() override;

  // Selects the custom particle the configuration names, storing it first
  // when the user's store lacks it.
  void selectCustomParticle();
  // Handles a choice in the particle selector; "Add Particle..." opens the
  // custom particle dialog.
  void openAddParticleDialog(int index);

  QLabel* energyLabel = nullptr;
  QLineEdit* energyEdit = nullptr;
  QLabel* unitLabel = nullptr;
  QComboBox* unitCombo = nullptr;
  QLabel* positionLabel = nullptr;
  TavoVector3Control* positionControl = nullptr;
  QLabel* particleLabel = nullptr;
  QComboBox* particleCombo = nullptr;
  QLabel* countLabel = nullptr;
  QLineEdit* countEdit = nullptr;

signals:
  void emitterUpdated();

public slots:
  void updateGunEnergy();
  void updateUnit();
  void updateEmitterPosition(G4ThreeVector vector);
  void updateParticleType();
  void updateParticleCount();
  void refreshParticleComboBox();

private:
  void selectPreviousParticle();
  // The energy field takes what a run can hold in the unit in force.
  void showEnergyRange();

  QVariant previousParticleData;
  QString previousParticleText;
};

// The particle selector's last item.
extern const QString addParticleItemText;
