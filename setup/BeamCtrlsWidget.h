#pragma once

#include "CtrlWidget.h"
#include "ThreeVectorMetaType.h"

class QComboBox;
class QLabel;
class QLineEdit;
class TavoVector3Control;

// The "Beam" panel: the beam direction along one of the six axes and the beam
// shape (point, box or cone) with the parameters of that shape.
class BeamCtrlsWidget : public CtrlWidget
{
  Q_OBJECT
public:
  explicit BeamCtrlsWidget(QWidget* parent);

  void applyTheme() override;
  void loadFromConfig() override;

  // Shows the rows of the configured beam shape only.
  void updateShapeRows();

  QLabel* directionLabel = nullptr;
  TavoVector3Control* directionControl = nullptr;
  QLabel* shapeLabel = nullptr;
  QComboBox* shapeCombo = nullptr;
  QLabel* boxSizeLabel = nullptr;
  TavoVector3Control* boxSizeControl = nullptr;
  QLabel* coneRadiusLabel = nullptr;
  QLineEdit* coneRadiusEdit = nullptr;
  QLabel* coneAngleLabel = nullptr;
  QLineEdit* coneAngleEdit = nullptr;

signals:
  void emitterUpdated();

public slots:
  void updateDirection(G4ThreeVector vector);
  void updateShape();
  void updateBoxSize(G4ThreeVector vector);
  void updateConeAngle();
  void updateConeRadius();
};
