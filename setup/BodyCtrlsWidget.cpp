/*
 * Builds the controls for one body (material, shape, position, rotation and local magnetic field)
 * and moves values between them and a BodyRecord. A store method takes a copy from record(),
 * changes the members its controls stand for and passes the copy to storeRecord(); its result
 * tells the caller what happened. loadSharedControls goes the other way and fills the controls
 * from the record. The nineteen shape fields share one index order, on which shapeFields,
 * shapeFieldNumbers and restoreEditedShapeFields all depend.
 */
#include "BodyCtrlsWidget.h"

#include "AddMaterialDialog.h"
#include "ConfigurationNames.h"
#include "CustomMaterialStore.h"
#include "FieldGuard.h"
#include "RunConfigurationValidation.h"
#include "ManageMaterialsDialog.h"
#include "MaterialLibrary.h"
#include "NumberInputLocale.h"
#include "TavoMessageBox.h"
#include "TavoVector3Control.h"
#include "ThemeManager.h"
#include "ThemeStyleSheets.h"
#include "ZTRShape.h"
#include "ZTRShapeControl.h"
#include "ZTRShapePreview.h"

#include <QDebug>
#include <QDoubleValidator>
#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QRadioButton>

#include <algorithm>

// Initial values come from shown; record() appears only inside the lambdas given to the guards.
// The shape selector and the shape's fields are not set to the body's values here, which is left
// to loadSharedControls or to showStoredShape and fillShapeFields.
BodyCtrlsWidget::BodyCtrlsWidget(QWidget* parent, const BodyRecord& shown)
  : CtrlWidget(parent)
{
  // With a Maximum vertical policy the size hint is the upper limit, so the panel does not stretch
  // into spare height.
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);

  materialLabel = new QLabel(QStringLiteral("Material:"), this);
  materialCombo = new MaterialComboBox(this);
  materialCombo->setPresetTypes(allMaterialTypes());
  // The stored materials have to be in the library before the combo box is refreshed, so that it
  // can offer them.
  registerStoredCustomMaterials();
  materialCombo->refresh();

  shapeFrame = new QFrame(this);
  shapeFrame->setFrameShape(QFrame::StyledPanel);
  // The shape selector above its sizes rather than beside them: the editor of
  // the shape with the most parameters is as wide as the column allows.
  auto* shapeGrid = new QGridLayout(shapeFrame);
  shapeGrid->setContentsMargins(8, 8, 8, 8);
  shapeGrid->setHorizontalSpacing(6);
  shapeGrid->setVerticalSpacing(6);
  shapeLabel = new QLabel(QStringLiteral("Shape:"), shapeFrame);
  shapeCombo = new QComboBox(shapeFrame);
  shapeCombo->setView(new QListView(shapeCombo));
  const QFontMetrics metrics(shapeCombo->font());
  int widest = 0;
  for (ZTRShape::Type type : ZTRShape::allTypes()) {
    const QString name = QString::fromStdString(ZTRShape::typeName(type));
    shapeCombo->addItem(name);
    widest = qMax(widest, metrics.horizontalAdvance(name));
  }
  // Leaves 40 pixels beside the longest name: if that name is 90 pixels wide, the minimum is 130.
  shapeCombo->setMinimumWidth(widest + 40);
  sizeLabel = new QLabel(QStringLiteral("Size (mm):"), shapeFrame);
  shapeControl = new ZTRShapeControl(shapeFrame);
  shapeControl->setRange(ConfigurationLimits::minSize, ConfigurationLimits::maxSize);
  shapeGrid->addWidget(shapeLabel, 0, 0, Qt::AlignTop);
  shapeGrid->addWidget(shapeCombo, 0, 1, Qt::AlignTop | Qt::AlignLeft);
  shapeGrid->addWidget(sizeLabel, 1, 0, Qt::AlignTop);
  shapeGrid->addWidget(shapeControl, 1, 1, Qt::AlignTop | Qt::AlignLeft);

  positionLabel = new QLabel(QStringLiteral("Position (mm):"), this);
  positionControl = new TavoVector3Control(this);
  rotationLabel = new QLabel(QStringLiteral("Rotation (°): \nX → Y → Z "), this);
  rotationLabel->setAlignment(Qt::AlignRight);
  rotationControl = new TavoVector3Control(this);

  magneticFieldButton = new QRadioButton(QStringLiteral("Add Magnetic Field (local)"), this);
  // An auto-exclusive radio button cannot be switched off by clicking it again, and this one
  // serves as an on/off switch.
  magneticFieldButton->setAutoExclusive(false);
  magneticFieldButton->setChecked(shown.enableMagneticField);
  fieldStrengthLabel = new QLabel(QStringLiteral("Field Strength (Tesla):"), this);
  fieldStrengthEdit = new QLineEdit(fieldText(shown.magneticFieldStrength), this);
  // The strongest field a loaded file may hold: what is typed here saves and
  // loads again.
  auto* strengthValidator =
    new QDoubleValidator(-ConfigurationLimits::maxFieldTesla, ConfigurationLimits::maxFieldTesla, 6, this);
  strengthValidator->setLocale(numberInputLocale());
  fieldStrengthEdit->setValidator(strengthValidator);
  fieldStrengthEdit->setFixedWidth(45);
  fitFieldWidth(fieldStrengthEdit, QStringLiteral("-0.123457"));
  fieldDirectionLabel = new QLabel(QStringLiteral("Field Direction:"), this);
  fieldDirectionControl = new TavoVector3Control(this);
  fieldDirectionControl->setDirectionMode();

  limitVectorFields(positionControl, -ConfigurationLimits::maxLength, ConfigurationLimits::maxLength);
  showVectorText(positionControl, shown.position);
  showVectorText(rotationControl, shown.rotation);
  showVectorText(fieldDirectionControl, shown.magneticFieldDirection);
  // This also recomputes the panel height from shapeControl, which must exist by now.
  showFieldWidgets(shown.enableMagneticField);

  // Refused or unfinished text goes back to the value the record holds.
  guardVectorFields(positionControl, positionLabel, [this] { return record().position; });
  guardVectorFields(rotationControl, rotationLabel, [this] { return record().rotation; });
  guardVectorFields(fieldDirectionControl, fieldDirectionLabel, [this] { return record().magneticFieldDirection; });
  FieldGuard::attach(fieldStrengthEdit, fieldStrengthLabel, [this] { return fieldText(record().magneticFieldStrength); });
  const std::array<QLineEdit*, 19> fields = shapeFields();
  // The index is captured by value, so each guard keeps looking up its own number in a freshly
  // read record.
  for (size_t i = 0; i < fields.size(); ++i)
    FieldGuard::attach(fields[i], shapeLabel, [this, i] { return fieldText(shapeFieldNumbers(record())[i]); });
}

void BodyCtrlsWidget::registerStoredCustomMaterials()
{
  for (const CustomMaterialDefinition& definition : CustomMaterialStore::instance().definitions())
    MaterialLibrary::instance().createFromDefinition(definition);
}

// The order is a contract: 0 to 2 are the size, 3 to 14 single numbers, 15 and 16 the base tilt
// and its direction, 17 and 18 the same for the top. A change here must be repeated in
// shapeFieldNumbers and in the index ranges of restoreEditedShapeFields.
std::array<QLineEdit*, 19> BodyCtrlsWidget::shapeFields() const
{
  const ZTRShapeControl* c = shapeControl;
  return {c->xEdit,           c->yEdit,         c->zEdit,          c->holeWidthEdit,  c->topWidthEdit,
          c->topYEdit,        c->topHoleWidthEdit, c->ringWidthEdit, c->startAngleEdit, c->endAngleEdit,
          c->polarAngleEdit,  c->spanAngleEdit, c->shearAngleEdit, c->zPolarTiltEdit, c->zAzimuthEdit,
          c->baseTiltEdit,    c->baseTiltDirectionEdit, c->topTiltEdit, c->topTiltDirectionEdit};
}

// Lists the numbers in the order of shapeFields. The record holds no tilt angles, so the last four
// are derived from the two face normals; the flag is true for lowNorm and false for highNorm, as
// in the normalFromTilt calls that convert back.
std::array<double, 19> BodyCtrlsWidget::shapeFieldNumbers(const BodyRecord& r)
{
  return {r.size.x(),
          r.size.y(),
          r.size.z(),
          r.baseHoleWidth,
          r.topWidth,
          r.topY,
          r.topHoleWidth,
          r.ringWidth,
          r.startAngle,
          r.endAngle,
          r.polarAngle,
          r.spanAngle,
          r.paraAlpha,
          r.paraTheta,
          r.paraPhi,
          tiltFromNormal(r.lowNorm, true),
          tiltDirectionFromNormal(r.lowNorm),
          tiltFromNormal(r.highNorm, false),
          tiltDirectionFromNormal(r.highNorm)};
}

// The fields change one at a time, so in between they mix old and new numbers. loadSharedControls
// sets the loading flag around this call for that reason.
void BodyCtrlsWidget::fillShapeFields()
{
  const std::array<double, 19> numbers = shapeFieldNumbers(record());
  const std::array<QLineEdit*, 19> fields = shapeFields();
  for (size_t i = 0; i < fields.size(); ++i)
    fields[i]->setText(fieldText(numbers[i]));
}

void BodyCtrlsWidget::fitContentHeight()
{
  // The rows stacked: the shape editor grows and shrinks with its shape, and
  // the field row comes and goes with the field.
  contentColumnLayout->invalidate();
  // Takes the larger of two needs. With a title of 30, a shape editor of 200 and a column hint of
  // 340, the height is max(250, 340) = 340.
  setContentHeight(std::max(titleLabel->height() + shapeControl->height() + 20,
                            contentColumnLayout->totalSizeHint().height()));
  updateGeometry();
  update();
}

void BodyCtrlsWidget::showStoredShape()
{
  const ZTRShape::Type shape = record().shape;
  // The enum value serves as the index, so the combo box must list the types in enum order. The
  // editor is switched directly as well, since selecting the current index again raises no signal.
  shapeCombo->setCurrentIndex(shape);
  shapeControl->setShapeType(shape);
}

// The constructor creates these widgets, but only this method places them in the panel's rows. A
// null leading widget is skipped, and the extra pair is added only if both of its widgets are
// given.
void BodyCtrlsWidget::fillContentRows(QWidget* leading, QWidget* extraLabel, QWidget* extraControl)
{
  // Over rows, so that the panel fits beside the scene preview on a 1280 px
  // screen: what the body is, its shape, where it lies, its field and the
  // field's strength and direction.
  QHBoxLayout* row = contentLayout;
  // row is captured by reference, so after each addContentRow the same helper fills the new row.
  const auto add = [&row](QWidget* widget) { row->addWidget(widget, 0, Qt::AlignTop); };
  if (leading) {
    add(leading);
    row->addSpacing(10);
  }
  add(materialLabel);
  add(materialCombo);
  row->addStretch();
  row = addContentRow();
  add(shapeFrame);
  row->addStretch();
  row = addContentRow();
  add(positionLabel);
  add(positionControl);
  row->addSpacing(10);
  add(rotationLabel);
  add(rotationControl);
  if (extraLabel && extraControl) {
    row->addSpacing(10);
    add(extraLabel);
    add(extraControl);
  }
  row->addStretch();
  row = addContentRow();
  add(magneticFieldButton);
  row->addStretch();
  row = addContentRow();
  add(fieldStrengthLabel);
  add(fieldStrengthEdit);
  row->addSpacing(10);
  add(fieldDirectionLabel);
  add(fieldDirectionControl);
  row->addStretch();
}

bool BodyCtrlsWidget::storeMaterialChoice()
{
  BodyRecord r = record();
  if (materialCombo->isPresetSelected()) {
    r.materialType = materialCombo->selectedMaterialType();
    // A preset needs neither name nor definition; clearing both keeps an earlier custom material
    // from lingering in the record.
    r.materialName.clear();
    r.customMaterialDefinitionJson.clear();
  }
  else {
    const QString name = materialCombo->selectedCustomName();
    r.materialType = Material::UserDefined;
    r.materialName = name;
    // The whole definition goes into the record, not just its name, so that applyStoredMaterial
    // can rebuild the material where the library lacks it.
    r.customMaterialDefinitionJson = QString::fromUtf8(
      QJsonDocument(MaterialLibrary::instance().definition(name).toJson()).toJson(QJsonDocument::Compact));
  }
  storeRecord(r);
  return true;
}

bool BodyCtrlsWidget::storeShapeChoice()
{
  BodyRecord r = record();
  const QString text = shapeCombo->currentText();
  for (ZTRShape::Type type : ZTRShape::allTypes()) {
    if (QString::fromStdString(ZTRShape::typeName(type)) == text) {
      r.shape = type;
      break;
    }
  }
  // Stored before the editor switches, so that whatever reads the record during setShapeType finds
  // the new shape. Text that matches no type name leaves the shape as it was.
  storeRecord(r);
  shapeControl->preview->setRotation(r.rotation);
  shapeControl->setShapeType(r.shape);
  return true;
}

// Stores all shape numbers together or none of them. Stored means that the fields went into the
// record, Restored that earlier values were put back, Refused that the record was left alone, and
// Loading that the fields are still being filled.
BodyCtrlsWidget::SizeStep BodyCtrlsWidget::storeSizeFields(const G4ThreeVector& vector)
{
  fitContentHeight();
  // A refused shape keeps the text for the user to correct (the editor says
  // what is wrong), but not a value accepted on the way to it.
  if (!shapeControl->validate(nullptr))
    return restoreEditedShapeFields() ? SizeStep::Restored : SizeStep::Refused;
  if (shapeControl->loading)
    return SizeStep::Loading;
  // Text a validator does not accept yet (a lone "-", an empty or
  // out-of-range size) is never stored; the shown rows are what counts.
  for (QLineEdit* field : shapeFields()) {
    // isHidden looks at the field's own state, so a field that belongs to the shape is checked
    // even while the whole panel is off screen, where isVisible would be false.
    if (!field->isHidden() && !fieldAccepts(field))
      return restoreEditedShapeFields() ? SizeStep::Restored : SizeStep::Refused;
  }
  const auto number = [](const QLineEdit* field) { return field->text().toDouble(); };
  const ZTRShapeControl* c = shapeControl;
  BodyRecord r = record();
  r.size = vector;
  r.baseHoleWidth = number(c->holeWidthEdit);
  r.topWidth = number(c->topWidthEdit);
  r.topHoleWidth = number(c->topHoleWidthEdit);
  r.topY = number(c->topYEdit);
  r.startAngle = number(c->startAngleEdit);
  r.endAngle = number(c->endAngleEdit);
  r.polarAngle = number(c->polarAngleEdit);
  r.spanAngle = number(c->spanAngleEdit);
  r.ringWidth = number(c->ringWidthEdit);
  r.paraAlpha = number(c->shearAngleEdit);
  r.paraTheta = number(c->zPolarTiltEdit);
  r.paraPhi = number(c->zAzimuthEdit);
  // Each normal needs both the tilt and its direction, so the two fields are read as a pair.
  r.lowNorm = normalFromTilt(number(c->baseTiltEdit), number(c->baseTiltDirectionEdit), true);
  r.highNorm = normalFromTilt(number(c->topTiltEdit), number(c->topTiltDirectionEdit), false);
  storeRecord(r);
  return SizeStep::Stored;
}

// Undoes values that were accepted while the user was still typing. Say a field held 50, "5" was
// stored on the way to "55", and 55 is refused: the guard still has 50, the record has 5, and 50
// goes back into the record. The typed text is not touched. Returns false, storing nothing, if no
// field differs.
bool BodyCtrlsWidget::restoreEditedShapeFields()
{
  const std::array<QLineEdit*, 19> fields = shapeFields();
  // Starting from the record's numbers gives the unrestored half of a tilt pair its current value.
  std::array<double, 19> numbers = shapeFieldNumbers(record());
  std::array<bool, 19> restored{};
  bool any = false;
  for (size_t i = 0; i < fields.size(); ++i) {
    const FieldGuard* guard = FieldGuard::of(fields[i]);
    if (!fields[i]->isHidden() && guard && guard->textInForce() != guard->textInForceNow()) {
      numbers[i] = guard->textInForce().toDouble();
      restored[i] = true;
      any = true;
    }
  }
  if (!any)
    return false;
  BodyRecord r = record();
  // Pointers into the local copy, in the order of fields 3 to 14: scalars[0] belongs to field 3
  // and scalars[11] to field 14.
  double* const scalars[] = {&r.baseHoleWidth, &r.topWidth,  &r.topY,      &r.topHoleWidth,
                             &r.ringWidth,     &r.startAngle, &r.endAngle, &r.polarAngle,
                             &r.spanAngle,     &r.paraAlpha,  &r.paraTheta, &r.paraPhi};
  for (int axis = 0; axis < 3; ++axis) {
    if (restored[axis])
      r.size[axis] = numbers[axis];
  }
  for (size_t i = 0; i < 12; ++i) {
    if (restored[i + 3])
      *scalars[i] = numbers[i + 3];
  }
  // One restored angle is enough to rebuild the normal: a tilt put back to 10 combines with the
  // direction the record already has. A pair with no restored angle keeps its exact normal instead
  // of going through angles and back.
  if (restored[15] || restored[16])
    r.lowNorm = normalFromTilt(numbers[15], numbers[16], true);
  if (restored[17] || restored[18])
    r.highNorm = normalFromTilt(numbers[17], numbers[18], false);
  storeRecord(r);
  return true;
}

// Returns false and leaves the record alone while the text is unusable. Unlike the field's
// strength and direction, an unchanged position is stored again.
bool BodyCtrlsWidget::storePosition(const G4ThreeVector& typed)
{
  G4ThreeVector vector = typed;
  // A minus sign being typed is not a coordinate yet.
  if (!takeVector(positionControl, vector))
    return false;
  BodyRecord r = record();
  r.position = vector;
  storeRecord(r);
  return true;
}

bool BodyCtrlsWidget::storeRotation(const G4ThreeVector& typed)
{
  G4ThreeVector vector = typed;
  if (!takeVector(rotationControl, vector))
    return false;
  BodyRecord r = record();
  r.rotation = vector;
  storeRecord(r);
  return true;
}

bool BodyCtrlsWidget::storeUseMagneticField()
{
  BodyRecord r = record();
  r.enableMagneticField = magneticFieldButton->isChecked();
  storeRecord(r);
  showFieldWidgets(r.enableMagneticField);
  return true;
}

bool BodyCtrlsWidget::storeFieldStrength()
{
  QString text;
  if (!takeFieldText(fieldStrengthEdit, text))
    return false;
  bool ok = false;
  const double strength = text.toDouble(&ok);
  BodyRecord r = record();
  // Retyping the same number, such as "1.50" for 1.5, counts as no change, so the caller gets
  // false.
  if (!ok || strength == r.magneticFieldStrength)
    return false;
  r.magneticFieldStrength = strength;
  storeRecord(r);
  return true;
}

bool BodyCtrlsWidget::storeFieldDirection(const G4ThreeVector& typed)
{
  G4ThreeVector vector = typed;
  if (!takeVector(fieldDirectionControl, vector))
    return false;
  BodyRecord r = record();
  // An unchanged direction is not stored again, and the caller is told so by false.
  if (vector == r.magneticFieldDirection)
    return false;
  r.magneticFieldDirection = vector;
  storeRecord(r);
  return true;
}

// The height is fitted after the visibility has changed, because hidden widgets no longer count in
// the layout's size hint.
void BodyCtrlsWidget::showFieldWidgets(bool shown)
{
  for (QWidget* widget : {static_cast<QWidget*>(fieldStrengthLabel), static_cast<QWidget*>(fieldStrengthEdit),
                          static_cast<QWidget*>(fieldDirectionLabel), static_cast<QWidget*>(fieldDirectionControl)})
    widget->setVisible(shown);
  fitContentHeight();
}

// The order matters: the material is registered first, then the combo box is refreshed, and only
// then is the entry selected. Text that is not a JSON object is skipped, and the selection still
// goes by the stored name.
void BodyCtrlsWidget::applyStoredMaterial()
{
  const BodyRecord r = record();
  if (r.materialType == Material::UserDefined && !r.customMaterialDefinitionJson.isEmpty()) {
    // A configuration brings its custom material along, even to a user
    // whose own store lacks it.
    const QJsonDocument document = QJsonDocument::fromJson(r.customMaterialDefinitionJson.toUtf8());
    if (document.isObject())
      MaterialLibrary::instance().createFromDefinition(CustomMaterialDefinition::fromJson(document.object()));
  }
  materialCombo->refresh();
  if (r.materialType == Material::UserDefined)
    materialCombo->selectCustom(r.materialName);
  else
    materialCombo->selectPreset(r.materialType);
}

void BodyCtrlsWidget::logMaterialSelection()
{
  if (materialCombo->isPresetSelected())
    qDebug() << "Preset:" << QString::fromStdString(materialDisplayName(materialCombo->selectedMaterialType()));
  else
    qDebug() << "Custom:" << materialCombo->selectedCustomName();
}

void BodyCtrlsWidget::openAddMaterialDialog()
{
  AddMaterialDialog dialog(this);
  if (dialog.exec() != QDialog::Accepted)
    return;
  const QString name = dialog.createdMaterialName;
  CustomMaterialStore& store = CustomMaterialStore::instance();
  const QString problemBefore = store.problem();
  // The dialog leaves only the name, so the full definition is fetched from the library and then
  // saved in the store.
  store.upsert(MaterialLibrary::instance().definition(name));
  // Saving may have moved a damaged file aside or failed: the user must hear.
  if (!store.problem().isEmpty() && store.problem() != problemBefore)
    TavoMessageBox::warning(this, QStringLiteral("Custom Materials"), store.problem());
  materialCombo->refresh();
  materialCombo->selectCustom(name);
}

void BodyCtrlsWidget::openManageMaterialsDialog()
{
  ManageMaterialsDialog dialog(this);
  // Refreshes the list while the dialog is still open. The connection ends when the local dialog
  // is destroyed.
  connect(&dialog, &ManageMaterialsDialog::materialsChanged, materialCombo, &MaterialComboBox::refresh);
  dialog.exec();
}

void BodyCtrlsWidget::loadSharedControls()
{
  // A copy: each field shown is stored at once and changes the record.
  const BodyRecord r = record();
  positionControl->setValue(r.position);
  rotationControl->setValue(r.rotation);
  shapeControl->loading = true;
  fillShapeFields();
  shapeControl->loading = false;
  shapeCombo->setCurrentIndex(r.shape);
  // The size follows once the flag is cleared and the shape chosen, so a handler it triggers meets
  // a complete set of fields.
  shapeControl->setValue(r.size);
  applyStoredMaterial();
  magneticFieldButton->setChecked(r.enableMagneticField);
  // Called explicitly because setChecked raises no signal when the state stays the same.
  showFieldWidgets(r.enableMagneticField);
  fieldStrengthEdit->setText(fieldText(r.magneticFieldStrength));
  fieldDirectionControl->setValue(r.magneticFieldDirection);
}

void BodyCtrlsWidget::applySharedTheme()
{
  magneticFieldButton->setStyleSheet(ThemeStyleSheets::radioButton());
  for (QComboBox* combo : {static_cast<QComboBox*>(materialCombo), shapeCombo}) {
    if (QWidget* popup = combo->view()->parentWidget())
      popup->setStyleSheet(ThemeStyleSheets::background());
    combo->setStyleSheet(ThemeStyleSheets::labelAndComboBox());
  }
  const ThemeManager* theme = ThemeManager::instance();
  // The leading dot limits the rule to plain QFrame objects. Without it the border would also
  // appear on subclasses inside the frame, and QLabel is one of them.
  shapeFrame->setStyleSheet(QStringLiteral(".QFrame { color: %1; border: 1px solid %1; background-color: %2; }")
                              .arg(ThemeStyleSheets::colorName(theme->secondary(), 123),
                                   ThemeStyleSheets::colorName(theme->primary())));
  fieldStrengthEdit->setStyleSheet(ThemeStyleSheets::lineEdit());
}
