#pragma once

#include "BodyCtrlsWidget.h"

class QRadioButton;

// The "Detector" panel: sensitive-detector switch, material, shape and size,
// position, rotation, world size and the detector's local magnetic field,
// all written straight into runConfiguration. It publishes the detector's
// mesh to the scene graph before it announces a change.
class DetectorCtrlsWidget : public BodyCtrlsWidget
{
  Q_OBJECT
public:
  explicit DetectorCtrlsWidget(QWidget* parent);

  void applyTheme() override;
  void loadFromConfig() override;

  void publishDetectorMesh();

  QRadioButton* useSensitiveButton = nullptr;
  QLabel* worldSizeLabel = nullptr;
  TavoVector3Control* worldSizeControl = nullptr;

signals:
  void detectorPositionUpdated();
  void detectorUpdated();
  void worldUpdated();

public slots:
  void updateUseSensitive();
  void updateMaterial();
  void updateShape();
  void updateDetectorPosition(G4ThreeVector vector);
  void updateDetectorRotation(G4ThreeVector vector);
  void updateDetectorSize(G4ThreeVector vector);
  void updateWorldSize(G4ThreeVector vector);
  void updateUseMagneticField();
  void updateMFStrength();
  void updateMFDirection(G4ThreeVector vector);

protected:
  BodyRecord record() const override;
  void storeRecord(const BodyRecord& record) override;

private:
  void showOriginLinkHint();
};

// The hint shown beside the position while the grid origin follows it.
extern const QString originLinkHintText;
