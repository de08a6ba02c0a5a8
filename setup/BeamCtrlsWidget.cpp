/*
 * Lets the user edit the beam direction, shape and shape parameters held in the global
 * runConfiguration. Each edit reaches a handler by signal; the handler first asks a take helper
 * whether the text is usable and then stores the value at once. loadFromConfig goes the other way,
 * and filling the controls there can run the same handlers again. The shape type decides which
 * parameter rows are visible, so updateShapeRows has to follow each change of that type.
 */
#include "BeamCtrlsWidget.h"

#include "ConfigurationNames.h"
#include "FieldGuard.h"
#include "NonZeroDoubleValidator.h"
#include "RunConfigurationValidation.h"
#include "RunConfiguration.h"
#include "TavoVector3Control.h"
#include "ThemeStyleSheets.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>

BeamCtrlsWidget::BeamCtrlsWidget(QWidget* parent)
  : CtrlWidget(parent)
{
  titleLabel->setText(QStringLiteral("Beam"));

  directionLabel = new QLabel(QStringLiteral("Direction:"), this);
  directionControl = new TavoVector3Control(this);
  directionControl->setDirectionMode();
  showVectorText(directionControl, runConfiguration.beamDirection);

  shapeLabel = new QLabel(QStringLiteral("Shape:"), this);
  shapeCombo = new QComboBox(this);
  shapeCombo->setView(new QListView(shapeCombo));
  shapeCombo->setMinimumWidth(80);
  // The items follow the order of allBeamTypes, while the code below selects an item by using the
  // enum value as its index. The two orders therefore have to agree, or the wrong shape is shown.
  for (Beam::Type type : allBeamTypes())
    shapeCombo->addItem(QString::fromStdString(beamTypeName(type)));

  boxSizeLabel = new QLabel(QStringLiteral("Box Size (mm):"), this);
  boxSizeControl = new TavoVector3Control(this);
  boxSizeControl->setRange(ConfigurationLimits::minSize, ConfigurationLimits::maxSize);
  showVectorText(boxSizeControl, runConfiguration.beamBoxSize);

  coneRadiusLabel = new QLabel(QStringLiteral("Cone Radius (mm):"), this);
  coneRadiusEdit = new QLineEdit(fieldText(runConfiguration.beamConeRadius), this);
  coneRadiusEdit->setMinimumWidth(40);
  coneRadiusEdit->setMaximumWidth(100);
  fitFieldWidth(coneRadiusEdit, QStringLiteral("0.000123457"));
  // The field is the validator's parent because setValidator takes no ownership; Qt deletes the
  // two together.
  coneRadiusEdit->setValidator(
    new NonZeroDoubleValidator(ConfigurationLimits::minSize, ConfigurationLimits::maxSize, 6, coneRadiusEdit));

  coneAngleLabel = new QLabel(QStringLiteral("Cone Angle (°):"), this);
  coneAngleEdit = new QLineEdit(fieldText(runConfiguration.beamConeAngle), this);
  coneAngleEdit->setMinimumWidth(40);
  coneAngleEdit->setMaximumWidth(100);
  fitFieldWidth(coneAngleEdit, QStringLiteral("0.123457"));
  coneAngleEdit->setValidator(
    new NonZeroDoubleValidator(ConfigurationLimits::minConeAngle, ConfigurationLimits::maxConeAngle, 6, coneAngleEdit));

  contentLayout->addWidget(directionLabel, 0, Qt::AlignTop);
  contentLayout->addWidget(directionControl, 0, Qt::AlignTop);
  contentLayout->addSpacing(10);
  contentLayout->addWidget(shapeLabel, 0, Qt::AlignTop);
  contentLayout->addWidget(shapeCombo, 0, Qt::AlignTop);
  contentLayout->addSpacing(10);
  contentLayout->addWidget(boxSizeLabel, 0, Qt::AlignTop);
  contentLayout->addWidget(boxSizeControl, 0, Qt::AlignTop);
  contentLayout->addWidget(coneRadiusLabel, 0, Qt::AlignTop);
  contentLayout->addWidget(coneRadiusEdit, 0, Qt::AlignTop);
  contentLayout->addSpacing(10);
  contentLayout->addWidget(coneAngleLabel, 0, Qt::AlignTop);
  contentLayout->addWidget(coneAngleEdit, 0, Qt::AlignTop);
  contentLayout->addStretch();
  // updateShapeRows leaves the rows alone for a type it does not know, so they start out hidden.
  for (QWidget* row : {static_cast<QWidget*>(boxSizeLabel), static_cast<QWidget*>(boxSizeControl),
                       static_cast<QWidget*>(coneRadiusLabel), static_cast<QWidget*>(coneRadiusEdit),
                       static_cast<QWidget*>(coneAngleLabel), static_cast<QWidget*>(coneAngleEdit)})
    row->hide();

  shapeCombo->setCurrentIndex(runConfiguration.beamShapeType);

  // The lambdas read runConfiguration when they are called, so a guard gets the value stored at
  // that moment rather than the one from construction.
  guardVectorFields(directionControl, directionLabel, [] { return runConfiguration.beamDirection; });
  guardVectorFields(boxSizeControl, boxSizeLabel, [] { return runConfiguration.beamBoxSize; });
  FieldGuard::attach(coneRadiusEdit, coneRadiusLabel, [] { return fieldText(runConfiguration.beamConeRadius); });
  FieldGuard::attach(coneAngleEdit, coneAngleLabel, [] { return fieldText(runConfiguration.beamConeAngle); });

  // Connected only after the controls have been filled, so that showing the initial values does
  // not write them back.
  connect(directionControl, &TavoVector3Control::vectorChanged, this, &BeamCtrlsWidget::updateDirection);
  connect(shapeCombo, &QComboBox::currentTextChanged, this, &BeamCtrlsWidget::updateShape);
  connect(boxSizeControl, &TavoVector3Control::vectorChanged, this, &BeamCtrlsWidget::updateBoxSize);
  connect(coneRadiusEdit, &QLineEdit::textChanged, this, &BeamCtrlsWidget::updateConeRadius);
  connect(coneAngleEdit, &QLineEdit::textChanged, this, &BeamCtrlsWidget::updateConeAngle);

  updateShapeRows();
  // During construction a virtual call cannot reach a derived class; the qualified name makes that
  // plain.
  BeamCtrlsWidget::applyTheme();
}

// The only handler here that emits emitterUpdated; the shape, size and cone handlers store their
// value without it.
void BeamCtrlsWidget::updateDirection(G4ThreeVector vector)
{
  // A sign being typed ("-") is not a direction yet.
  if (!takeVector(directionControl, vector))
    return;
  runConfiguration.beamDirection = vector;
  emit emitterUpdated();
}

// Finds the type by comparing the chosen text with the names that filled the combo box. Text that
// matches none leaves the configuration and the rows unchanged.
void BeamCtrlsWidget::updateShape()
{
  const QString text = shapeCombo->currentText();
  for (Beam::Type type : allBeamTypes()) {
    if (QString::fromStdString(beamTypeName(type)) == text) {
      runConfiguration.beamShapeType = type;
      updateShapeRows();
      return;
    }
  }
}

void BeamCtrlsWidget::updateShapeRows()
{
  bool box = false;
  bool cone = false;
  switch (runConfiguration.beamShapeType) {
  case Beam::Point:
    break;
  case Beam::Box:
    box = true;
    break;
  case Beam::Cone:
    cone = true;
    break;
  default:
    return;
  }
  // Both flags stay false for a point, which hides all six widgets. The cone's radius and angle
  // come and go together.
  boxSizeLabel->setVisible(box);
  boxSizeControl->setVisible(box);
  coneRadiusLabel->setVisible(cone);
  coneRadiusEdit->setVisible(cone);
  coneAngleLabel->setVisible(cone);
  coneAngleEdit->setVisible(cone);
}

void BeamCtrlsWidget::updateBoxSize(G4ThreeVector vector)
{
  if (!takeVector(boxSizeControl, vector))
    return;
  // A zero on one axis can be a step on the way to another number, such as "0" before "0.5". With
  // (10, 0, 5) the previous box size stays in force.
  if (vector.x() == 0.0 || vector.y() == 0.0 || vector.z() == 0.0)
    return;
  runConfiguration.beamBoxSize = vector;
}

void BeamCtrlsWidget::updateConeRadius()
{
  QString text;
  if (!takeFieldText(coneRadiusEdit, text))
    return;
  const double radius = text.toDouble();
  if (radius >= ConfigurationLimits::minSize)
    runConfiguration.beamConeRadius = radius;
}

void BeamCtrlsWidget::updateConeAngle()
{
  QString text;
  if (!takeFieldText(coneAngleEdit, text))
    return;
  const double angle = text.toDouble();
  if (angle >= ConfigurationLimits::minConeAngle)
    runConfiguration.beamConeAngle = angle;
}

void BeamCtrlsWidget::loadFromConfig()
{
  // Copies: each field shown is stored at once and would change the source.
  directionControl->setValue(G4ThreeVector(runConfiguration.beamDirection));
  boxSizeControl->setValue(G4ThreeVector(runConfiguration.beamBoxSize));
  coneRadiusEdit->setText(fieldText(runConfiguration.beamConeRadius));
  coneAngleEdit->setText(fieldText(runConfiguration.beamConeAngle));
  // An index that is already current raises no signal, so updateShape may not run; the rows are
  // therefore updated explicitly afterwards.
  shapeCombo->setCurrentIndex(runConfiguration.beamShapeType);
  updateShapeRows();
}

void BeamCtrlsWidget::applyTheme()
{
  // The list view sits inside a separate popup container, which needs its own background style.
  if (QWidget* popup = shapeCombo->view()->parentWidget())
    popup->setStyleSheet(ThemeStyleSheets::background());
  shapeCombo->setStyleSheet(ThemeStyleSheets::labelAndComboBox());
  coneRadiusEdit->setStyleSheet(ThemeStyleSheets::lineEdit());
  coneAngleEdit->setStyleSheet(ThemeStyleSheets::lineEdit());
  CtrlWidget::applyTheme();
}
