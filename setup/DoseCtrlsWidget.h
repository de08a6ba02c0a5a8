#pragma once

#include "CtrlWidget.h"
#include "ThreeVectorMetaType.h"

class QLabel;
class QRadioButton;
class TavoGridControl;
class TavoVector3Control;

// The "Dose" panel: the voxel scoring grid (counts, voxel size, origin) and
// whether its origin follows the detector position.
class DoseCtrlsWidget : public CtrlWidget
{
  Q_OBJECT
public:
  explicit DoseCtrlsWidget(QWidget* parent);

  void applyTheme() override;
  void loadFromConfig() override;

  // Also written by the run-setup panel while the origin follows the detector.
  TavoVector3Control* gridOriginControl = nullptr;
  QLabel* gridSizeLabel = nullptr;
  TavoGridControl* gridSizeControl = nullptr;
  QLabel* voxelSizeLabel = nullptr;
  TavoVector3Control* voxelSizeControl = nullptr;
  QLabel* gridOriginLabel = nullptr;
  QRadioButton* originLockButton = nullptr;

signals:
  void gridOriginUpdated();
  // The grid's counts, voxel size or origin were stored: where it lies changed.
  void gridUpdated();

public slots:
  void updateGridSize(G4ThreeVector vector);
  void updateVoxelSize(G4ThreeVector vector);
  void updateGridOrigin(G4ThreeVector vector);
  void updateOriginLock();
};
