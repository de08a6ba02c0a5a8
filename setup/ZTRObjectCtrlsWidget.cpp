/*
 * Edits one scene object through controls inherited from the body editor, which works on a
 * BodyRecord, while this class keeps the full ZTRObjectConfiguration. recordOf and storeRecord
 * translate between the two. A control's signal reaches an update slot, which lets an inherited
 * store function write the change into objectConfig and then emits configChanged with the whole
 * record. Changes that affect the drawn object also emit updated, in many cases through
 * publishObjectMesh, which first puts the preview's mesh into the shared scene graph under the
 * object's uuid.
 */
#include "ZTRObjectCtrlsWidget.h"

#include "FieldGuard.h"
#include "PrimaryButton.h"
#include "TavoVector3Control.h"
#include "ZTRSceneGraph.h"
#include "ZTRShapeControl.h"
#include "ZTRShapePreview.h"

#include <QFrame>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QVBoxLayout>

#include <vtkPolyData.h>

namespace {

// The uuid and the name have no place in a BodyRecord, so they are not carried over. The field
// list has to mirror storeRecord: a field copied in only one direction would be lost or go stale
// on the way through the shared controls.
BodyRecord recordOf(const ZTRObjectConfiguration& o)
{
  BodyRecord r;
  r.shape = o.shape;
  r.size = o.size;
  r.baseHoleWidth = o.shapeBaseHoleWidth;
  r.topWidth = o.shapeTopWidth;
  r.topHoleWidth = o.shapeTopHoleWidth;
  r.topY = o.shapeTopY;
  r.startAngle = o.shapeStartAngle;
  r.endAngle = o.shapeEndAngle;
  r.polarAngle = o.shapePolarAngle;
  r.spanAngle = o.shapeSpanAngle;
  r.ringWidth = o.shapeRingWidth;
  r.paraAlpha = o.shapeParaAlpha;
  r.paraTheta = o.shapeParaTheta;
  r.paraPhi = o.shapeParaPhi;
  r.lowNorm = o.shapeLowNorm;
  r.highNorm = o.shapeHighNorm;
  r.materialType = o.materialType;
  r.materialName = o.materialName;
  r.customMaterialDefinitionJson = o.customMaterialDefinitionJson;
  r.position = o.position;
  r.rotation = o.rotation;
  r.enableMagneticField = o.enableMagneticField;
  r.magneticFieldStrength = o.magneticFieldStrength;
  r.magneticFieldDirection = o.magneticFieldDirection;
  return r;
}

// The filter may be null, and then the button is created without one. Otherwise the filter object
// sees the button's events before the button does.
PrimaryButton* smallButton(const QString& text, QWidget* owner, QWidget* filter, const QString& toolTip)
{
  auto* button = new PrimaryButton(text, owner);
  if (filter)
    button->installEventFilter(filter);
  button->setToolTip(toolTip);
  return button;
}

} // namespace

QString cleanObjectName(const QString& typed)
{
  QString name = typed.trimmed();
  if (name.isEmpty())
    return QString();
  name.truncate(64);
  static const QRegularExpression forbidden(QStringLiteral("[<>:\"/\\\\|?*\\x{0000}-\\x{001F}]"));
  name.remove(forbidden);
  return name.isEmpty() ? QStringLiteral("Object") : name;
}

// The base class is built before objectConfig exists, so its record is made from the config
// argument and not through record().
ZTRObjectCtrlsWidget::ZTRObjectCtrlsWidget(QWidget* parent, const ZTRObjectConfiguration& config)
  : BodyCtrlsWidget(parent, recordOf(config))
  , objectConfig(config)
{
  titleLabel->setText(QStringLiteral("Object"));

  QFont buttonFont = font();
  buttonFont.setPointSize(19);
  buttonFont.setWeight(QFont::Bold);
  renameButton = smallButton(QStringLiteral("✎"), this, parent, QStringLiteral("rename"));
  renameButton->setFont(buttonFont);
  renameButton->disablePadding();
  renameButton->setFixedSize(20, 20);
  cloneButton = smallButton(QStringLiteral("⧉"), this, parent, QStringLiteral("clone object"));
  cloneButton->setFont(buttonFont);
  cloneButton->disablePadding();
  cloneButton->setAccent();
  cloneButton->setFixedSize(20, 20);
  deleteButton = smallButton(QString(), this, parent, QStringLiteral("delete object"));
  deleteButton->setAccent();
  deleteButton->setIconId(ButtonIcon::Discard);
  deleteButton->setFixedSize(20, 20);
  headerLayout->addSpacing(6);
  headerLayout->addWidget(renameButton);
  headerLayout->addWidget(cloneButton);
  headerLayout->addStretch();
  headerLayout->addWidget(deleteButton);
  headerLayout->addSpacing(2);

  // The controls are filled and set to the stored values before the connections below are made, so
  // this setup does not run the slots connected here and announces no change.
  fillShapeFields();
  fillContentRows(nullptr, nullptr, nullptr);

  materialCombo->setCurrentIndex(objectConfig.materialType);
  showStoredShape();

  connectSharedControls(this);
  connect(positionControl, &TavoVector3Control::vectorChanged, this, &ZTRObjectCtrlsWidget::updatePosition);
  connect(rotationControl, &TavoVector3Control::vectorChanged, this, &ZTRObjectCtrlsWidget::updateRotation);
  connect(shapeControl, &TavoVector3Control::vectorChanged, this, &ZTRObjectCtrlsWidget::updateSize);
  connect(fieldDirectionControl, &TavoVector3Control::vectorChanged, this, &ZTRObjectCtrlsWidget::updateMFDirection);
  connect(magneticFieldButton, &QRadioButton::clicked, this, &ZTRObjectCtrlsWidget::updateUseMagneticField);
  connect(fieldStrengthEdit, &QLineEdit::textChanged, this, &ZTRObjectCtrlsWidget::updateMFStrength);
  connect(renameButton, &QPushButton::clicked, this, &ZTRObjectCtrlsWidget::nameButtonPressed);
  connect(cloneButton, &QPushButton::clicked, this, &ZTRObjectCtrlsWidget::cloneButtonPressed);
  connect(deleteButton, &QPushButton::clicked, this, &ZTRObjectCtrlsWidget::deleteButtonPressed);

  // The class name is spelled out because a virtual call in a constructor would not reach a
  // further derived override anyway.
  ZTRObjectCtrlsWidget::applyTheme();
  applyStoredMaterial();

  auto* separator = new QFrame(this);
  separator->setFrameShape(QFrame::HLine);
  separator->setFrameShadow(QFrame::Plain);
  separator->setFixedHeight(1);
  auto* fade = new QGraphicsOpacityEffect(separator);
  fade->setOpacity(0.5);
  separator->setGraphicsEffect(fade);
  panelLayout->addWidget(separator);

  // This puts the mesh into the scene graph. The updated signal it emits finds no outside listener
  // yet, since an owner can connect only after the constructor returns.
  publishObjectMesh();
  fitContentHeight();
}

BodyRecord ZTRObjectCtrlsWidget::record() const
{
  return recordOf(objectConfig);
}

// Overwrites just the fields a BodyRecord has; uuid and name stay as they are, so the object keeps
// its identity through every edit of the shared controls.
void ZTRObjectCtrlsWidget::storeRecord(const BodyRecord& r)
{
  ZTRObjectConfiguration& o = objectConfig;
  o.shape = r.shape;
  o.size = r.size;
  o.shapeBaseHoleWidth = r.baseHoleWidth;
  o.shapeTopWidth = r.topWidth;
  o.shapeTopHoleWidth = r.topHoleWidth;
  o.shapeTopY = r.topY;
  o.shapeStartAngle = r.startAngle;
  o.shapeEndAngle = r.endAngle;
  o.shapePolarAngle = r.polarAngle;
  o.shapeSpanAngle = r.spanAngle;
  o.shapeRingWidth = r.ringWidth;
  o.shapeParaAlpha = r.paraAlpha;
  o.shapeParaTheta = r.paraTheta;
  o.shapeParaPhi = r.paraPhi;
  o.shapeLowNorm = r.lowNorm;
  o.shapeHighNorm = r.highNorm;
  o.materialType = r.materialType;
  o.materialName = r.materialName;
  o.customMaterialDefinitionJson = r.customMaterialDefinitionJson;
  o.position = r.position;
  o.rotation = r.rotation;
  o.enableMagneticField = r.enableMagneticField;
  o.magneticFieldStrength = r.magneticFieldStrength;
  o.magneticFieldDirection = r.magneticFieldDirection;
}

// Inserting under an existing uuid replaces the earlier entry, so an object has one mesh in the
// graph however often its shape changes. The insert comes before the signal so that a listener
// that redraws finds the new mesh.
void ZTRObjectCtrlsWidget::publishObjectMesh()
{
  ZTRSceneGraph::instance().objectMeshes.insert(objectConfig.uuid, shapeControl->preview->mesh);
  emit updated();
}

void ZTRObjectCtrlsWidget::updateMaterial()
{
  storeMaterialChoice();
  emit configChanged(objectConfig);
}

// The size is run through updateSize again because the newly chosen shape may judge or use it
// differently. configChanged is emitted afterwards in any case, since updateSize may refuse the
// size and return silently, and the new shape would then go unannounced. A stored size therefore
// announces twice.
void ZTRObjectCtrlsWidget::updateShape()
{
  storeShapeChoice();
  updateSize(G4ThreeVector(objectConfig.size));
  update();
  emit configChanged(objectConfig);
}

// configChanged goes out before updated. The scene graph takes an object's placement from the
// configured object, not from this widget, so the owner needs the new record before anything
// redraws.
void ZTRObjectCtrlsWidget::updatePosition(G4ThreeVector vector)
{
  if (!storePosition(vector))
    return;
  emit configChanged(objectConfig);
  publishObjectMesh();
}

void ZTRObjectCtrlsWidget::updateRotation(G4ThreeVector vector)
{
  if (!storeRotation(vector))
    return;
  emit configChanged(objectConfig);
  publishObjectMesh();
  shapeControl->preview->setRotation(vector);
}

// A refused size announces nothing. A restored one announces the record but leaves the published
// mesh alone. A stored one announces the record and then publishes the mesh, and any remaining
// outcome publishes the mesh without announcing a record.
void ZTRObjectCtrlsWidget::updateSize(G4ThreeVector vector)
{
  const SizeStep step = storeSizeFields(vector);
  if (step == SizeStep::Restored)
    emit configChanged(objectConfig);
  if (step == SizeStep::Refused || step == SizeStep::Restored)
    return;
  if (step == SizeStep::Stored)
    emit configChanged(objectConfig);
  publishObjectMesh();
}

// Switching the field leaves the mesh unchanged, so updated is emitted directly without publishing
// again.
void ZTRObjectCtrlsWidget::updateUseMagneticField()
{
  storeUseMagneticField();
  emit configChanged(objectConfig);
  emit updated();
}

void ZTRObjectCtrlsWidget::updateMFStrength()
{
  // The preview draws the field's direction, not its strength.
  if (storeFieldStrength())
    emit configChanged(objectConfig);
}

void ZTRObjectCtrlsWidget::updateMFDirection(G4ThreeVector vector)
{
  if (!storeFieldDirection(vector))
    return;
  emit configChanged(objectConfig);
  emit updated();
}

// Cancelling the dialog and confirming a blank entry both leave the name as it was and emit
// nothing.
void ZTRObjectCtrlsWidget::nameButtonPressed()
{
  bool accepted = false;
  const QString typed = QInputDialog::getText(this, QStringLiteral("Rename Object"), QStringLiteral("Name:"),
                                              QLineEdit::Normal, objectConfig.name, &accepted);
  if (!accepted)
    return;
  const QString name = cleanObjectName(typed);
  if (name.isEmpty())
    return;
  objectConfig.name = name;
  titleLabel->setText(name);
  emit configChanged(objectConfig);
}

// The record handed out still carries this object's own uuid.
void ZTRObjectCtrlsWidget::cloneButtonPressed()
{
  emit requestClone(objectConfig);
}

// Only asks for the deletion; neither this widget nor its entry in the scene graph is removed
// here.
void ZTRObjectCtrlsWidget::deleteButtonPressed()
{
  emit requestDelete(objectConfig.uuid);
}

void ZTRObjectCtrlsWidget::loadFromConfig()
{
  loadSharedControls();
}

void ZTRObjectCtrlsWidget::applyTheme()
{
  applySharedTheme();
  CtrlWidget::applyTheme();
}
