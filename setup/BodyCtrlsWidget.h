#pragma once

#include "ConfigurationTypes.h"
#include "CtrlWidget.h"
#include "MaterialComboBox.h"
#include "ThreeVectorMetaType.h"

#include <QComboBox>

#include <array>

class QFrame;
class QLabel;
class QLineEdit;
class QRadioButton;
class TavoVector3Control;
class ZTRShapeControl;

// What the detector panel and a scene-object editor edit, whichever record
// holds it: shape and its parameters (full widths, degrees), material,
// placement and local field.
struct BodyRecord
{
  ZTRShape::Type shape = ZTRShape::Box;
  G4ThreeVector size;
  double baseHoleWidth = 0;
  double topWidth = 0;
  double topHoleWidth = 0;
  double topY = 0;
  double startAngle = 0;
  double endAngle = 0;
  double polarAngle = 0;
  double spanAngle = 0;
  double ringWidth = 0;
  double paraAlpha = 0;
  double paraTheta = 0;
  double paraPhi = 0;
  G4ThreeVector lowNorm;
  G4ThreeVector highNorm;
  Material::Type materialType = Material::Lead;
  QString materialName;
  QString customMaterialDefinitionJson;
  G4ThreeVector position;
  G4ThreeVector rotation;
  bool enableMagneticField = false;
  double magneticFieldStrength = 0;
  G4ThreeVector magneticFieldDirection;
};

// The shared half of the detector panel and the scene-object editor: the
// material picker with its dialogs, the shape selector and editor, position,
// rotation and the local magnetic field. A subclass says where its record
// lives and what it announces.
class BodyCtrlsWidget : public CtrlWidget
{
  Q_OBJECT
public:
  // The editor's nineteen fields in the order they are filled: X, Y, Z, then
  // hole width, top width, top Y, top hole width, ring width, the four
  // angles, the three skew angles and the two tilts with their directions.
  std::array<QLineEdit*, 19> shapeFields() const;
  // The texts of a record for those fields, 'g' with 6 significant digits.
  static std::array<double, 19> shapeFieldNumbers(const BodyRecord& record);

  void fillShapeFields();
  void fitContentHeight();
  void applyStoredMaterial();
  void logMaterialSelection();
  void openAddMaterialDialog();
  void openManageMaterialsDialog();

  TavoVector3Control* positionControl = nullptr;
  TavoVector3Control* rotationControl = nullptr;
  QFrame* shapeFrame = nullptr;
  QLabel* materialLabel = nullptr;
  MaterialComboBox* materialCombo = nullptr;
  QLabel* shapeLabel = nullptr;
  QComboBox* shapeCombo = nullptr;
  QLabel* positionLabel = nullptr;
  QLabel* rotationLabel = nullptr;
  QLabel* sizeLabel = nullptr;
  ZTRShapeControl* shapeControl = nullptr;
  QRadioButton* magneticFieldButton = nullptr;
  QLabel* fieldStrengthLabel = nullptr;
  QLineEdit* fieldStrengthEdit = nullptr;
  QLabel* fieldDirectionLabel = nullptr;
  TavoVector3Control* fieldDirectionControl = nullptr;

protected:
  // Builds the shared controls and shows the record; connects nothing.
  BodyCtrlsWidget(QWidget* parent, const BodyRecord& shown);

  virtual BodyRecord record() const = 0;
  virtual void storeRecord(const BodyRecord& record) = 0;

  // The content rows: leading widget (may be null), the shared pairs, and an
  // extra pair after the rotation (both may be null).
  void fillContentRows(QWidget* leading, QWidget* extraLabel, QWidget* extraControl);
  // Connects the shared controls to the subclass's slots.
  template <class Panel>
  void connectSharedControls(Panel* panel);
  // Selects the stored shape and relabels the editor, before connecting.
  void showStoredShape();

  // The slots' shared steps; each returns whether the record changed.
  bool storeMaterialChoice();
  bool storeShapeChoice();
  // Restored: nothing new was stored, but a value accepted while typing went
  // back to the one in force when the edit began.
  enum class SizeStep { Refused, Loading, Stored, Restored };
  SizeStep storeSizeFields(const G4ThreeVector& vector);
  // Puts the value in force at the start of an edit back into the record for
  // each shape field being edited; false when there was nothing to put back.
  bool restoreEditedShapeFields();
  bool storePosition(const G4ThreeVector& vector);
  bool storeRotation(const G4ThreeVector& vector);
  bool storeUseMagneticField();
  bool storeFieldStrength();
  bool storeFieldDirection(const G4ThreeVector& vector);
  void showFieldWidgets(bool shown);
  // Refills the shared controls from the record (loading guard included).
  void loadSharedControls();
  void applySharedTheme();

private:
  void registerStoredCustomMaterials();
};

template <class Panel>
void BodyCtrlsWidget::connectSharedControls(Panel* panel)
{
  connect(shapeCombo, &QComboBox::currentTextChanged, panel, &Panel::updateShape);
  connect(materialCombo, &MaterialComboBox::materialSelectionChanged, panel, &Panel::logMaterialSelection);
  connect(materialCombo, &MaterialComboBox::materialSelectionChanged, panel, &Panel::updateMaterial);
  connect(materialCombo, &MaterialComboBox::addMaterialRequested, panel, &Panel::openAddMaterialDialog);
  connect(materialCombo, &MaterialComboBox::manageMaterialsRequested, panel, &Panel::openManageMaterialsDialog);
}
