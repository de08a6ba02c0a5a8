/*
 * Lets the user edit the scoring grid and writes accepted values into runConfiguration. The
 * constructor sets ranges and shows the stored values before it connects the signals, so the
 * initial fill triggers no update slot. Each vector slot first asks takeVector whether the input
 * is complete, then applies its own check where it has one, stores the vector and emits
 * gridUpdated. Changes of the origin, and switching the lock on, also emit gridOriginUpdated.
 */
#include "DoseCtrlsWidget.h"

#include "FieldGuard.h"
#include "RunConfigurationValidation.h"
#include "RunConfiguration.h"
#include "TavoGridControl.h"
#include "TavoVector3Control.h"
#include "ThemeStyleSheets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpacerItem>

#include <cmath>

namespace {

// True for whole numbers from 1 up: 2.0 passes, while 2.5 fails because its floor is 2, and 0
// fails the first test. NaN fails too, as every comparison with it is false.
bool isVoxelCount(double value)
{
  return value >= 1.0 && std::floor(value) == value;
}

} // namespace

DoseCtrlsWidget::DoseCtrlsWidget(QWidget* parent)
  : CtrlWidget(parent)
{
  titleLabel->setText(QStringLiteral("Dose"));

  gridSizeLabel = new QLabel(QStringLiteral("Grid Size (voxels):"), this);
  gridSizeControl = new TavoGridControl(this);
  gridSizeControl->setMaximum(ConfigurationLimits::maxVoxelsPerAxis);
  showVectorText(gridSizeControl, runConfiguration.gridSize);

  voxelSizeLabel = new QLabel(QStringLiteral("Voxel Size (mm):"), this);
  voxelSizeControl = new TavoVector3Control(this);
  // Voxels must have a size: the lower bound keeps 0 and negatives out.
  voxelSizeControl->setRange(ConfigurationLimits::minSize, ConfigurationLimits::maxSize);
  showVectorText(voxelSizeControl, runConfiguration.voxelSize);

  gridOriginLabel = new QLabel(QStringLiteral("Grid Origin:"), this);
  gridOriginControl = new TavoVector3Control(this);
  // Unlike sizes, coordinates may be negative, so the range is symmetric around 0.
  limitVectorFields(gridOriginControl, -ConfigurationLimits::maxLength, ConfigurationLimits::maxLength);
  showVectorText(gridOriginControl, runConfiguration.gridOrigin);

  originLockButton = new QRadioButton(QStringLiteral("Lock Grid Origin to Detector Position"), this);
  // Without this a checked radio button could not be clicked off, and the lock could never be
  // released.
  originLockButton->setAutoExclusive(false);
  originLockButton->setChecked(runConfiguration.lockGridOriginToDetectorPosition);

  contentLayout->addWidget(gridSizeLabel, 0, Qt::AlignTop);
  // No pull to the left: a negative gap would let the glyph cover the colon.
  contentLayout->addItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Fixed));
  contentLayout->addWidget(gridSizeControl, 0, Qt::AlignTop);
  contentLayout->addSpacing(10);
  contentLayout->addWidget(voxelSizeLabel, 0, Qt::AlignTop);
  contentLayout->addWidget(voxelSizeControl, 0, Qt::AlignTop);
  contentLayout->addStretch();
  // The origin on a second row: the panel fits beside the scene preview on a
  // 1280 px screen.
  QHBoxLayout* originRow = addContentRow();
  originRow->addWidget(gridOriginLabel, 0, Qt::AlignTop);
  originRow->addWidget(gridOriginControl, 0, Qt::AlignTop);
  originRow->addSpacing(10);
  originRow->addWidget(originLockButton, 0, Qt::AlignTop);
  originRow->addStretch();

  guardVectorFields(gridSizeControl, gridSizeLabel, [] { return runConfiguration.gridSize; });
  // Each count may be up to 500, but the grid as a whole must fit in memory
  // and in what a loaded file may hold.
  for (int axis = 0; axis < 3; ++axis) {
    FieldGuard::of(vectorField(gridSizeControl, axis))->setRule([this, axis](const QString& text) {
      // Multiplies the new text by what the other two fields show, not by the stored grid: 200
      // typed beside 100 and 50 gives 1,000,000 voxels. The product is a double, so large counts
      // do not overflow an integer.
      double voxels = text.toDouble();
      for (int other = 0; other < 3; ++other) {
        // An empty or unreadable neighbour converts to 0 and is counted as 1; otherwise it would
        // make the product 0 and let any count through.
        if (other != axis)
          voxels *= qMax(1.0, vectorField(gridSizeControl, other)->text().toDouble());
      }
      // An empty string means the rule has no objection; any other text describes what the field
      // expects.
      if (voxels <= ConfigurationLimits::maxVoxels)
        return QString();
      return QStringLiteral("a whole number that keeps the grid at most %1 voxels in all (this makes %2)")
        .arg(readableNumber(ConfigurationLimits::maxVoxels), readableNumber(voxels));
    });
  }
  guardVectorFields(voxelSizeControl, voxelSizeLabel, [] { return runConfiguration.voxelSize; });
  guardVectorFields(gridOriginControl, gridOriginLabel, [] { return runConfiguration.gridOrigin; });

  connect(gridSizeControl, &TavoGridControl::vectorChanged, this, &DoseCtrlsWidget::updateGridSize);
  connect(voxelSizeControl, &TavoVector3Control::vectorChanged, this, &DoseCtrlsWidget::updateVoxelSize);
  connect(gridOriginControl, &TavoVector3Control::vectorChanged, this, &DoseCtrlsWidget::updateGridOrigin);
  connect(originLockButton, &QRadioButton::clicked, this, &DoseCtrlsWidget::updateOriginLock);

  DoseCtrlsWidget::applyTheme();
}

void DoseCtrlsWidget::updateGridSize(G4ThreeVector vector)
{
  if (!takeVector(gridSizeControl, vector))
    return;
  // The counts are stored together or not at all: one axis that is not a whole number of at least
  // 1 leaves the previous grid in force.
  if (!isVoxelCount(vector.x()) || !isVoxelCount(vector.y()) || !isVoxelCount(vector.z()))
    return;
  runConfiguration.gridSize = vector;
  emit gridUpdated();
}

void DoseCtrlsWidget::updateVoxelSize(G4ThreeVector vector)
{
  if (!takeVector(voxelSizeControl, vector))
    return;
  // Written as a negated "all above zero" so that NaN is rejected as well; a "<= 0" test would let
  // it pass.
  if (!(vector.x() > 0.0 && vector.y() > 0.0 && vector.z() > 0.0))
    return;
  runConfiguration.voxelSize = vector;
  emit gridUpdated();
}

void DoseCtrlsWidget::updateGridOrigin(G4ThreeVector vector)
{
  if (!takeVector(gridOriginControl, vector))
    return;
  runConfiguration.gridOrigin = vector;
  emit gridUpdated();
  emit gridOriginUpdated();
}

// Switching the lock on announces the origin, so that listeners can act on the new link at once.
// Switching it off only stores the flag and leaves the origin where it is.
void DoseCtrlsWidget::updateOriginLock()
{
  runConfiguration.lockGridOriginToDetectorPosition = originLockButton->isChecked();
  if (runConfiguration.lockGridOriginToDetectorPosition)
    emit gridOriginUpdated();
}

void DoseCtrlsWidget::loadFromConfig()
{
  // Copies: each field shown is stored at once and would change the source.
  gridSizeControl->setValue(G4ThreeVector(runConfiguration.gridSize));
  voxelSizeControl->setValue(G4ThreeVector(runConfiguration.voxelSize));
  gridOriginControl->setValue(G4ThreeVector(runConfiguration.gridOrigin));
  // setChecked does not emit clicked, so loading never runs updateOriginLock and sends no signal
  // for the lock.
  originLockButton->setChecked(runConfiguration.lockGridOriginToDetectorPosition);
}

void DoseCtrlsWidget::applyTheme()
{
  originLockButton->setStyleSheet(ThemeStyleSheets::radioButton());
  CtrlWidget::applyTheme();
}
