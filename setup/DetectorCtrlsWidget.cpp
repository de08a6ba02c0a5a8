/*
 * Keeps the detector's share of runConfiguration and the panel's controls in step. The constructor
 * fills the controls from the configuration before it connects them, so filling them there runs
 * none of the slots below. Later edits reach a slot, which stores the input if a store or take
 * helper accepts it and then signals the change. The fields shared with other bodies travel as a
 * BodyRecord through detectorRecord and storeRecord, while world size and the sensitive switch are
 * written directly. Changes of shape, size, position or rotation also put the mesh into
 * ZTRSceneGraph before detectorUpdated goes out.
 */
#include "DetectorCtrlsWidget.h"

#include "FieldGuard.h"
#include "RunConfigurationValidation.h"
#include "RunConfiguration.h"
#include "TavoVector3Control.h"
#include "ThemeManager.h"
#include "ThemeStyleSheets.h"
#include "ZTRSceneGraph.h"
#include "ZTRShapeControl.h"
#include "ZTRShapePreview.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>

#include <vtkPolyData.h>

const QString originLinkHintText = QStringLiteral("Linked to Grid Origin — change will affect both.");

namespace {

// A free function, because the constructor passes its result to BodyCtrlsWidget before this object
// is built, when the override record() cannot be reached yet. Each field read here is written back
// in storeRecord; a new field must be added to both, or it is dropped in one direction.
BodyRecord detectorRecord()
{
  const RunConfiguration& c = runConfiguration;
  BodyRecord r;
  r.shape = c.detectorShape;
  r.size = c.detectorSize;
  r.baseHoleWidth = c.detectorShapeBaseHoleWidth;
  r.topWidth = c.detectorShapeTopWidth;
  r.topHoleWidth = c.detectorShapeTopHoleWidth;
  r.topY = c.detectorShapeTopY;
  r.startAngle = c.detectorShapeStartAngle;
  r.endAngle = c.detectorShapeEndAngle;
  r.polarAngle = c.detectorShapePolarAngle;
  r.spanAngle = c.detectorShapeSpanAngle;
  r.ringWidth = c.detectorShapeRingWidth;
  r.paraAlpha = c.detectorShapeParaAlpha;
  r.paraTheta = c.detectorShapeParaTheta;
  r.paraPhi = c.detectorShapeParaPhi;
  r.lowNorm = c.detectorShapeLowNorm;
  r.highNorm = c.detectorShapeHighNorm;
  r.materialType = c.detectorMaterialType;
  r.materialName = c.detectorMaterialName;
  r.customMaterialDefinitionJson = c.customMaterialDefinitionJson;
  r.position = c.detectorPosition;
  r.rotation = c.detectorRotation;
  r.enableMagneticField = c.enableMagneticField;
  r.magneticFieldStrength = c.magneticFieldStrength;
  r.magneticFieldDirection = c.magneticFieldDirection;
  return r;
}

} // namespace

DetectorCtrlsWidget::DetectorCtrlsWidget(QWidget* parent)
  : BodyCtrlsWidget(parent, detectorRecord())
{
  titleLabel->setText(QStringLiteral("Detector"));

  useSensitiveButton = new QRadioButton(QStringLiteral("Use Sensitive Detector"), this);
  // Radio buttons are auto-exclusive by default, and a checked one cannot be clicked off again;
  // turning that off makes this a plain on/off switch.
  useSensitiveButton->setAutoExclusive(false);
  useSensitiveButton->setChecked(runConfiguration.useSensitiveDetector);

  fillShapeFields();

  worldSizeLabel = new QLabel(QStringLiteral("World Size (m):"), this);
  worldSizeControl = new TavoVector3Control(this);
  showVectorText(worldSizeControl, runConfiguration.worldSize);
  // The default world is 0.3 m wide: the range starts just above 0, so that
  // such worlds can be typed and a zero or negative size cannot; the top is
  // the largest world a loaded file may hold.
  worldSizeControl->setRange(ConfigurationLimits::minWorldSize, ConfigurationLimits::maxWorldSize);
  // The lambda reads the configuration when it is called, so the guard gets the world size in
  // force then, not the one at construction.
  guardVectorFields(worldSizeControl, worldSizeLabel, [] { return runConfiguration.worldSize; });

  fillContentRows(useSensitiveButton, worldSizeLabel, worldSizeControl);

  // The stored material type serves as the row number, so the combo's rows must keep the order of
  // the type numbers.
  materialCombo->setCurrentIndex(runConfiguration.detectorMaterialType);
  showStoredShape();

  connect(useSensitiveButton, &QRadioButton::clicked, this, &DetectorCtrlsWidget::updateUseSensitive);
  connectSharedControls(this);
  connect(positionControl, &TavoVector3Control::vectorChanged, this, &DetectorCtrlsWidget::updateDetectorPosition);
  connect(rotationControl, &TavoVector3Control::vectorChanged, this, &DetectorCtrlsWidget::updateDetectorRotation);
  connect(shapeControl, &TavoVector3Control::vectorChanged, this, &DetectorCtrlsWidget::updateDetectorSize);
  connect(worldSizeControl, &TavoVector3Control::vectorChanged, this, &DetectorCtrlsWidget::updateWorldSize);
  connect(fieldDirectionControl, &TavoVector3Control::vectorChanged, this, &DetectorCtrlsWidget::updateMFDirection);
  connect(magneticFieldButton, &QRadioButton::clicked, this, &DetectorCtrlsWidget::updateUseMagneticField);
  connect(fieldStrengthEdit, &QLineEdit::textChanged, this, &DetectorCtrlsWidget::updateMFStrength);

  DetectorCtrlsWidget::applyTheme();
  applyStoredMaterial();
  // Puts the first mesh into the scene graph, so that it is there before any edit is made.
  publishDetectorMesh();
  fitContentHeight();
}

BodyRecord DetectorCtrlsWidget::record() const
{
  return detectorRecord();
}

// Overwrites every shared field at once. To change a single value, start from record(); a freshly
// built BodyRecord would reset all the others.
void DetectorCtrlsWidget::storeRecord(const BodyRecord& r)
{
  RunConfiguration& c = runConfiguration;
  c.detectorShape = r.shape;
  c.detectorSize = r.size;
  c.detectorShapeBaseHoleWidth = r.baseHoleWidth;
  c.detectorShapeTopWidth = r.topWidth;
  c.detectorShapeTopHoleWidth = r.topHoleWidth;
  c.detectorShapeTopY = r.topY;
  c.detectorShapeStartAngle = r.startAngle;
  c.detectorShapeEndAngle = r.endAngle;
  c.detectorShapePolarAngle = r.polarAngle;
  c.detectorShapeSpanAngle = r.spanAngle;
  c.detectorShapeRingWidth = r.ringWidth;
  c.detectorShapeParaAlpha = r.paraAlpha;
  c.detectorShapeParaTheta = r.paraTheta;
  c.detectorShapeParaPhi = r.paraPhi;
  c.detectorShapeLowNorm = r.lowNorm;
  c.detectorShapeHighNorm = r.highNorm;
  c.detectorMaterialType = r.materialType;
  c.detectorMaterialName = r.materialName;
  c.customMaterialDefinitionJson = r.customMaterialDefinitionJson;
  c.detectorPosition = r.position;
  c.detectorRotation = r.rotation;
  c.enableMagneticField = r.enableMagneticField;
  c.magneticFieldStrength = r.magneticFieldStrength;
  c.magneticFieldDirection = r.magneticFieldDirection;
}

// The mesh is assigned before the signal, so a slot that runs directly on detectorUpdated already
// finds the new mesh in the scene graph.
void DetectorCtrlsWidget::publishDetectorMesh()
{
  ZTRSceneGraph::instance().detectorMesh = shapeControl->preview->mesh;
  emit detectorUpdated();
}

void DetectorCtrlsWidget::updateUseSensitive()
{
  runConfiguration.useSensitiveDetector = useSensitiveButton->isChecked();
}

// The field does not alter the body's shape, so the signal goes out without a new mesh; the
// strength and direction slots do the same.
void DetectorCtrlsWidget::updateUseMagneticField()
{
  storeUseMagneticField();
  emit detectorUpdated();
}

void DetectorCtrlsWidget::updateWorldSize(G4ThreeVector vector)
{
  if (!takeVector(worldSizeControl, vector))
    return;
  // One zero edge is enough to reject the whole vector: 0.3, 0, 0.3 leaves the last stored world
  // in force and emits nothing.
  if (vector.x() == 0.0 || vector.y() == 0.0 || vector.z() == 0.0)
    return;
  runConfiguration.worldSize = vector;
  emit worldUpdated();
}

void DetectorCtrlsWidget::updateMFStrength()
{
  if (storeFieldStrength())
    emit detectorUpdated();
}

void DetectorCtrlsWidget::updateMFDirection(G4ThreeVector vector)
{
  if (storeFieldDirection(vector))
    emit detectorUpdated();
}

void DetectorCtrlsWidget::updateDetectorRotation(G4ThreeVector vector)
{
  if (!storeRotation(vector))
    return;
  publishDetectorMesh();
  shapeControl->preview->setRotation(vector);
}

// Emits detectorPositionUpdated first and detectorUpdated second, through publishDetectorMesh.
// Directly connected slots for the position have therefore finished before the mesh is published
// again.
void DetectorCtrlsWidget::updateDetectorPosition(G4ThreeVector vector)
{
  if (!storePosition(vector))
    return;
  emit detectorPositionUpdated();
  publishDetectorMesh();
  if (runConfiguration.lockGridOriginToDetectorPosition)
    showOriginLinkHint();
}

// The label is a child of the panel but, with the ToolTip flag, a window of its own, so it must be
// placed in screen coordinates. Each call makes a new label that deletes itself.
void DetectorCtrlsWidget::showOriginLinkHint()
{
  auto* hint = new QLabel(originLinkHintText, this);
  hint->setObjectName(QStringLiteral("originLinkHint"));
  hint->setWindowFlags(Qt::ToolTip);
  const ThemeManager* theme = ThemeManager::instance();
  hint->setStyleSheet(QStringLiteral("QLabel { background-color: %1; color: %2; border: 1px solid %2; padding: 4px; "
                                     "font-size: 10pt; border-radius: 3px; }")
                        .arg(theme->primary().name(), theme->secondary().name()));
  hint->adjustSize();
  const QRect frame = positionControl->frameGeometry();
  // Puts the hint's top edge 20 pixels above the position control's: with the control at y = 60 in
  // the panel, the hint starts at y = 40, mapped to the screen.
  hint->move(mapToGlobal(QPoint(frame.x(), frame.y() - 20)));
  hint->show();
  // The hint is the timer's receiver, so if the panel is destroyed within the 2.5 seconds and
  // takes the hint along, the call is dropped.
  QTimer::singleShot(2500, Qt::CoarseTimer, hint, &QObject::deleteLater);
}

void DetectorCtrlsWidget::updateDetectorSize(G4ThreeVector vector)
{
  const SizeStep step = storeSizeFields(vector);
  if (step == SizeStep::Refused || step == SizeStep::Restored)
    return;
  publishDetectorMesh();
}

// The choice is stored first; the stored size then goes through the same step as a typed one,
// which publishes the mesh unless that step refuses or restores the size.
void DetectorCtrlsWidget::updateShape()
{
  storeShapeChoice();
  updateDetectorSize(G4ThreeVector(runConfiguration.detectorSize));
  update();
}

void DetectorCtrlsWidget::updateMaterial()
{
  storeMaterialChoice();
}

// setChecked does not emit clicked, so the switch is not written back. The world size is passed as
// a copy, because updateWorldSize may write to the configuration while the fields are still being
// filled.
void DetectorCtrlsWidget::loadFromConfig()
{
  useSensitiveButton->setChecked(runConfiguration.useSensitiveDetector);
  worldSizeControl->setValue(G4ThreeVector(runConfiguration.worldSize));
  loadSharedControls();
}

void DetectorCtrlsWidget::applyTheme()
{
  useSensitiveButton->setStyleSheet(ThemeStyleSheets::radioButton());
  applySharedTheme();
  CtrlWidget::applyTheme();
}
