/*
 * Edits the primary beam: energy with its unit, position, particle and count per event, stored in
 * runConfiguration as the user types or chooses. The particle combo lists the built-in types, then
 * the entries of CustomParticleStore, then a last row that opens CustomParticleDialog. Since that
 * last row is a command and not a particle, the widget remembers the last real choice and returns
 * to it when the dialog saves nothing. The list is rebuilt with its signals blocked, and
 * selections made afterwards store the particle. The unit in force also sets the highest energy
 * the field accepts.
 */
#include "EmissionCtrlsWidget.h"

#include "ConfigurationNames.h"
#include "CustomParticleDialog.h"
#include "CustomParticleStore.h"
#include "FieldGuard.h"
#include "RunConfigurationValidation.h"
#include "NonZeroDoubleValidator.h"
#include "NumberInputLocale.h"
#include "RunConfiguration.h"
#include "TavoVector3Control.h"
#include "ThemeStyleSheets.h"

#include <QComboBox>
#include <QDoubleValidator>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QUuid>

#include <algorithm>

const QString addParticleItemText = QStringLiteral("Add Particle...");

namespace {

// The highest energy that can be typed in a unit: the field's own top, or
// the top of the kernel's tables (100 TeV) where that is lower.
double energyTop(UnitScale::Type unit)
{
  return ConfigurationLimits::maxGunEnergy(unit);
}

// The combo is filled in this order and its row is set from the stored enum value, so the order
// here must match the enum's.
const QVector<UnitScale::Type> unitScales{UnitScale::eV,  UnitScale::keV, UnitScale::MeV,  UnitScale::GeV,
                                          UnitScale::TeV, UnitScale::PeV, UnitScale::Joule};

// Supplies both the combo's item text and the text updateParticleType compares it with, so the two
// cannot drift apart.
QString displayName(Particle::Type type)
{
  return QString::fromStdString(particleDisplayName(type));
}

// The item that shows a particle again: by its data, else by its text, else
// the first item unless "Add Particle..." is all there is; -1 for none.
int findParticleItem(const QComboBox* combo, const QVariant& data, const QString& text)
{
  int index = -1;
  // The data comes first because it still finds a user's particle after it has been renamed; the
  // "Add Particle..." row has no data and is found by its text.
  if (data.isValid())
    index = combo->findData(data, Qt::UserRole, Qt::MatchExactly);
  if (index < 0 && !text.isEmpty())
    index = combo->findText(text, Qt::MatchExactly);
  // A single row can only be "Add Particle...", which must not be chosen as a substitute; -1 then
  // tells the caller to leave the selection alone.
  if (index < 0 && combo->count() > 1)
    index = 0;
  return index;
}

} // namespace

EmissionCtrlsWidget::EmissionCtrlsWidget(QWidget* parent)
  : CtrlWidget(parent)
{
  titleLabel->setText(QStringLiteral("Emitter"));

  energyLabel = new QLabel(QStringLiteral("Energy:"), this);
  energyEdit = new QLineEdit(fieldText(runConfiguration.gunEnergy), this);
  energyEdit->setMinimumWidth(40);
  energyEdit->setMaximumWidth(100);
  fitFieldWidth(energyEdit, QStringLiteral("0.000123457"));
  energyEdit->setValidator(new NonZeroDoubleValidator(ConfigurationLimits::minGunEnergy, ConfigurationLimits::maxGunEnergyFigure, 6, energyEdit));

  unitLabel = new QLabel(QStringLiteral("Unit:"), this);
  unitCombo = new QComboBox(this);
  unitCombo->setView(new QListView(unitCombo));
  unitCombo->setMinimumWidth(80);
  for (UnitScale::Type unit : unitScales)
    unitCombo->addItem(QString::fromStdString(unitName(unit)));

  positionLabel = new QLabel(QStringLiteral("Position (mm):"), this);
  positionControl = new TavoVector3Control(this);
  limitVectorFields(positionControl, -ConfigurationLimits::maxLength, ConfigurationLimits::maxLength);
  showVectorText(positionControl, runConfiguration.emitterPosition);

  particleLabel = new QLabel(QStringLiteral("Particle Type:"), this);
  particleCombo = new QComboBox(this);
  particleCombo->setView(new QListView(particleCombo));
  // Fills the still empty combo. With nothing to remember, the first row is selected until the
  // stored particle is chosen further down.
  refreshParticleComboBox();

  countLabel = new QLabel(QStringLiteral("Particles Per Event:"), this);
  countEdit = new QLineEdit(QString::number(runConfiguration.particleCount), this);
  countEdit->setMinimumWidth(40);
  countEdit->setMaximumWidth(120);
  fitFieldWidth(countEdit, QString::number(ConfigurationLimits::maxParticlesPerEvent));
  // As many particles as a loaded file may ask for, so that what is typed here
  // saves and loads again.
  auto* countValidator = new QIntValidator(1, ConfigurationLimits::maxParticlesPerEvent, countEdit);
  countValidator->setLocale(numberInputLocale());
  countEdit->setValidator(countValidator);

  const std::pair<QLabel*, QWidget*> pairs[] = {{energyLabel, energyEdit},
                                                {unitLabel, unitCombo},
                                                {positionLabel, positionControl},
                                                {particleLabel, particleCombo},
                                                {countLabel, countEdit}};
  // Two rows, so that the particle and its count are in view beside the
  // scene preview on a 1280 px screen.
  QHBoxLayout* row = contentLayout;
  for (const auto& pair : pairs) {
    // The particle label closes the first row and opens the second. The other pairs get a 10 pixel
    // gap in front, except the energy pair, which starts the first row.
    if (pair.first == particleLabel) {
      row->addStretch();
      row = addContentRow();
    } else if (pair.first != energyLabel) {
      row->addSpacing(10);
    }
    row->addWidget(pair.first, 0, Qt::AlignTop);
    row->addWidget(pair.second, 0, Qt::AlignTop);
  }
  row->addStretch();

  unitCombo->setCurrentIndex(runConfiguration.unitScale);
  // Called by hand because the unit combo is not connected yet, so setting its row did not run
  // updateUnit.
  showEnergyRange();
  // Built-in rows are numbered like their enum values. A user's particle has no fixed row and is
  // looked up by selectCustomParticle at the end of the constructor.
  if (runConfiguration.particleType != Particle::UserDefined)
    particleCombo->setCurrentIndex(runConfiguration.particleType);
  previousParticleData = particleCombo->currentData();
  previousParticleText = particleCombo->currentText();

  // The lambdas read the configuration on each call, so the guards see the value in force and not
  // the one from construction.
  FieldGuard::attach(energyEdit, energyLabel, [] { return fieldText(runConfiguration.gunEnergy); });
  FieldGuard::attach(countEdit, countLabel, [] { return QString::number(runConfiguration.particleCount); });
  guardVectorFields(positionControl, positionLabel, [] { return runConfiguration.emitterPosition; });

  connect(energyEdit, &QLineEdit::textChanged, this, &EmissionCtrlsWidget::updateGunEnergy);
  connect(unitCombo, &QComboBox::currentTextChanged, this, &EmissionCtrlsWidget::updateUnit);
  connect(positionControl, &TavoVector3Control::vectorChanged, this, &EmissionCtrlsWidget::updateEmitterPosition);
  connect(countEdit, &QLineEdit::textChanged, this, &EmissionCtrlsWidget::updateParticleCount);
  connect(particleCombo, qOverload<int>(&QComboBox::currentIndexChanged), this,
          &EmissionCtrlsWidget::openAddParticleDialog);

  EmissionCtrlsWidget::applyTheme();
  // Comes last because it may add to the store and rebuild the list; it also replaces the
  // remembered choice taken above.
  if (runConfiguration.particleType == Particle::UserDefined)
    selectCustomParticle();
}

void EmissionCtrlsWidget::updateGunEnergy()
{
  QString text;
  if (!takeFieldText(energyEdit, text))
    return;
  bool ok = false;
  const double energy = text.toDouble(&ok);
  if (ok)
    runConfiguration.gunEnergy = energy;
}

void EmissionCtrlsWidget::showEnergyRange()
{
  // validator() returns a const pointer, hence the cast. Only the top moves with the unit; the
  // lower bound set in the constructor stays.
  if (auto* validator = qobject_cast<QDoubleValidator*>(const_cast<QValidator*>(energyEdit->validator())))
    validator->setTop(energyTop(runConfiguration.unitScale));
}

void EmissionCtrlsWidget::updateParticleCount()
{
  QString text;
  if (!takeFieldText(countEdit, text))
    return;
  bool ok = false;
  const int count = text.toInt(&ok, 10);
  if (ok)
    runConfiguration.particleCount = count;
}

// Changes the meaning of the number without converting it: 6 MeV becomes 6 GeV. That is why the
// energy must be checked against the new unit's top before the unit is stored.
void EmissionCtrlsWidget::updateUnit()
{
  const QString text = unitCombo->currentText();
  for (UnitScale::Type unit : unitScales) {
    if (QString::fromStdString(unitName(unit)) == text) {
      // Example: 500 GeV switched to TeV would mean 500 TeV, above the 100 TeV limit, so the
      // switch is refused. The negated form also refuses NaN.
      if (!(runConfiguration.gunEnergy <= energyTop(unit))) {
        // The energy in force would leave the kernel's tables in the new unit:
        // the unit in force stays, and the user is told what to change first.
        const QString inForce = QString::fromStdString(unitName(runConfiguration.unitScale));
        {
          // Without the blocker, putting the old unit back would emit currentTextChanged and run
          // this slot again from within itself.
          const QSignalBlocker blocker(unitCombo);
          unitCombo->setCurrentIndex(runConfiguration.unitScale);
        }
        showFieldNotice(unitCombo, QStringLiteral("Emitter › Unit: %1 %2 is above the highest energy a run can "
                                                  "hold, 100 TeV; lower the energy first. The unit in force, %3, stays.")
                                     .arg(fieldText(runConfiguration.gunEnergy), text, inForce));
        return;
      }
      runConfiguration.unitScale = unit;
      showEnergyRange();
      return;
    }
  }
}

void EmissionCtrlsWidget::updateEmitterPosition(G4ThreeVector vector)
{
  // A minus sign being typed is not a coordinate yet.
  if (!takeVector(positionControl, vector))
    return;
  runConfiguration.emitterPosition = vector;
  emit emitterUpdated();
}

void EmissionCtrlsWidget::updateParticleType()
{
  // Built-in particles are matched by name; the user's own by their id, as
  // two of them may share a name (and the configured one's name is its spec).
  const QString text = particleCombo->currentText();
  for (Particle::Type type : allParticleTypes()) {
    if (type != Particle::UserDefined && displayName(type) == text) {
      runConfiguration.particleType = type;
      return;
    }
  }
  // The "Add Particle..." row carries no id, so it leaves the configured particle untouched.
  const QString id = particleCombo->currentData().toString();
  if (id.isEmpty())
    return;
  for (const CustomParticle& particle : CustomParticleStore::instance().particles()) {
    if (particle.id == id) {
      runConfiguration.particleType = Particle::UserDefined;
      // The kernel's name and the charge are stored, not the id; selectCustomParticle later finds
      // the entry again by this pair.
      runConfiguration.particleSpecialType = particle.geant4Spec;
      runConfiguration.particleSpecialCharge = particle.charge;
      return;
    }
  }
}

// Rebuilds the list from the built-in types and the store, then restores the selection. The
// signals stay blocked throughout, since clear() and the first added item change the current row
// and would otherwise run openAddParticleDialog. A caller that needs the shown particle stored
// must call updateParticleType itself.
void EmissionCtrlsWidget::refreshParticleComboBox()
{
  // Both must be read before clear(), which empties the current text and data.
  const QString rememberedText = particleCombo->currentText();
  const QVariant rememberedData = particleCombo->currentData();

  const QSignalBlocker blocker(particleCombo);
  particleCombo->clear();
  for (Particle::Type type : allParticleTypes()) {
    // Stops at UserDefined, so a built-in type listed after it would not appear. Each row must
    // keep the number of its enum value, because the configuration's type is used as a row index.
    if (type == Particle::UserDefined)
      break;
    particleCombo->addItem(displayName(type), QVariant::fromValue(type));
  }
  for (const CustomParticle& particle : CustomParticleStore::instance().particles())
    particleCombo->addItem(particle.displayName, particle.id);
  particleCombo->addItem(addParticleItemText);

  const int index = findParticleItem(particleCombo, rememberedData, rememberedText);
  if (index >= 0)
    particleCombo->setCurrentIndex(index);

  // Measured anew on each rebuild, because the user's names can be added, renamed or deleted.
  const QFontMetrics metrics(particleCombo->font());
  int widest = 0;
  for (int i = 0; i < particleCombo->count(); ++i)
    widest = qMax(widest, metrics.horizontalAdvance(particleCombo->itemText(i)));
  particleCombo->setMinimumWidth(widest + 40);
}

// Selects the configured user particle, matched by kernel name and charge, since the configuration
// holds no id. If the store has no match, for example after a configuration from elsewhere was
// loaded, an entry named "Custom (...)" is added so that the combo can show it.
void EmissionCtrlsWidget::selectCustomParticle()
{
  const QString spec = runConfiguration.particleSpecialType;
  const int charge = runConfiguration.particleSpecialCharge;
  QString target;
  for (const CustomParticle& particle : CustomParticleStore::instance().particles()) {
    if (particle.geant4Spec == spec && particle.charge == charge) {
      target = particle.id;
      break;
    }
  }
  if (target.isEmpty()) {
    CustomParticle particle;
    particle.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    particle.displayName = QStringLiteral("Custom (%1)").arg(spec);
    particle.geant4Spec = spec;
    particle.charge = charge;
    CustomParticleStore::instance().addOrUpdate(particle);
    target = particle.id;
  }

  // Must follow addOrUpdate, as the list is built from the store.
  refreshParticleComboBox();
  // With signals blocked, openAddParticleDialog does not run for this selection, so the remembered
  // choice and the configuration are brought up to date by hand below.
  particleCombo->blockSignals(true);
  const int index = particleCombo->findData(target, Qt::UserRole, Qt::MatchExactly);
  if (index >= 0) {
    particleCombo->setCurrentIndex(index);
    particleCombo->blockSignals(false);
    previousParticleData = particleCombo->currentData();
    previousParticleText = particleCombo->currentText();
    updateParticleType();
    return;
  }
  particleCombo->blockSignals(false);
}

// Runs on every change of row, not just for the dialog: a real particle is remembered and stored
// at once, and only the "Add Particle..." row goes on to open the dialog.
void EmissionCtrlsWidget::openAddParticleDialog(int index)
{
  // The combo reports -1 when no row is current.
  if (index < 0)
    return;
  if (particleCombo->itemText(index) != addParticleItemText) {
    previousParticleData = particleCombo->itemData(index);
    previousParticleText = particleCombo->itemText(index);
    updateParticleType();
    return;
  }

  CustomParticleDialog dialog(this);
  dialog.exec();
  // Needed even when nothing was saved, because the dialog can also rename and delete particles.
  refreshParticleComboBox();
  // A particle saved and then deleted in the same dialog is not found either, so that case also
  // falls back to the previous choice.
  const int saved = dialog.lastSavedId.isEmpty()
                      ? -1
                      : particleCombo->findData(dialog.lastSavedId, Qt::UserRole, Qt::MatchExactly);
  if (saved >= 0)
    particleCombo->setCurrentIndex(saved);
  else
    selectPreviousParticle();
  // Selecting a different row above has already stored it through a nested call of this slot; this
  // call covers a row that did not change and therefore sent no signal.
  updateParticleType();
}

// If the previous particle was deleted in the dialog, findParticleItem falls back to the first
// row; if only "Add Particle..." is left, the selection stays as it is.
void EmissionCtrlsWidget::selectPreviousParticle()
{
  const int index = findParticleItem(particleCombo, previousParticleData, previousParticleText);
  if (index >= 0)
    particleCombo->setCurrentIndex(index);
}

void EmissionCtrlsWidget::loadFromConfig()
{
  energyEdit->setText(fieldText(runConfiguration.gunEnergy));
  // A copy: each field shown is stored at once and would change the source.
  positionControl->setValue(G4ThreeVector(runConfiguration.emitterPosition));
  countEdit->setText(QString::number(runConfiguration.particleCount));
  unitCombo->setCurrentIndex(runConfiguration.unitScale);
  // A user's particle may not be in the store yet, so it goes through selectCustomParticle, which
  // adds it; a built-in one is selected by its enum value.
  if (runConfiguration.particleType == Particle::UserDefined)
    selectCustomParticle();
  else
    particleCombo->setCurrentIndex(runConfiguration.particleType);
}

void EmissionCtrlsWidget::applyTheme()
{
  for (QComboBox* combo : {unitCombo, particleCombo}) {
    // The list view sits in a popup container that Qt creates as its parent; the background is set
    // there, around the list, and not on the view.
    if (QWidget* popup = combo->view()->parentWidget())
      popup->setStyleSheet(ThemeStyleSheets::background());
    combo->setStyleSheet(ThemeStyleSheets::labelAndComboBox());
  }
  energyEdit->setStyleSheet(ThemeStyleSheets::lineEdit());
  countEdit->setStyleSheet(ThemeStyleSheets::lineEdit());
  CtrlWidget::applyTheme();
}
