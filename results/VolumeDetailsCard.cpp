/*
 * Looks up one voxel of the latest run, copies what the card needs and lays it out as a form. The
 * constructor settles record, material name and size first, since buildUi reads them; buildUi in
 * turn stores the density that detailsText prints. Where a run carries its own grid or
 * configuration, that is used, and the current settings stand in otherwise. If no voxel is found
 * the card stays an empty widget, and hasRecord tells the caller so.
 */
#include "VolumeDetailsCard.h"

#include "ConfigurationNames.h"
#include "PrimaryButton.h"
#include "RunConfiguration.h"
#include "ThemeManager.h"
#include "VoxelGrid.h"

#include "G4SystemOfUnits.hh"

#include <QApplication>
#include <QClipboard>
#include <QFormLayout>
#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

namespace {

QFrame* cardSeparator(QWidget* parent)
{
  auto* line = new QFrame(parent);
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Plain);
  line->setFixedHeight(1);
  return line;
}

} // namespace

VolumeDetailsCard::VolumeDetailsCard(int ix, int iy, int iz, QWidget* parent)
  : QWidget(parent)
  , ix(ix)
  , iy(iy)
  , iz(iz)
{
  // Returning early skips buildUi and the theme connection, so the rest of the class has to cope
  // with an empty record.
  if (runRecords.isEmpty())
    return;
  const RunRecord& run = runRecords.last();
  // The grid this run scored on, not the one configured since.
  const DoseGridGeometry grid = run.doseGrid.value_or(configuredDoseGrid());
  const VoxelRecord* found = voxelRecordAt(ix, iy, iz, run.voxels, G4ThreeVector(grid.nx, grid.ny, grid.nz));
  if (found == nullptr)
    return;
  record = *found;
  // A run with a single voxel scored the detector as a whole; this switches both the title and the
  // source of the size.
  detectorOnly = run.voxels.size() == 1;
  // The run's own setting: the forms may have changed since it ran.
  const RunConfiguration& used = run.configuration.value_or(runConfiguration);
  if (used.detectorMaterialType == Material::UserDefined)
    materialName = used.detectorMaterialName;
  else
    materialName = QString::fromStdString(materialDisplayName(used.detectorMaterialType));
  // Each size has its own fallback: the detector's extent is used if the run recorded its
  // configuration, the voxel size if it recorded its grid.
  if (detectorOnly)
    volumeSize = run.configuration ? run.detectorExtent : runConfiguration.detectorSize;
  else
    volumeSize = run.doseGrid ? run.doseGrid->voxelSize : runConfiguration.voxelSize;
  buildUi();
  connect(ThemeManager::instance(), &ThemeManager::themeChanged, this, [this] { applyTheme(); });
  applyTheme();
}

G4ThreeVector VolumeDetailsCard::shownSize() const
{
  return volumeSize;
}

// Requires a record, which is dereferenced without a test; the constructor calls this only after
// it has stored one.
void VolumeDetailsCard::buildUi()
{
  setFixedWidth(250);
  setAutoFillBackground(true);
  cardLayout = new QVBoxLayout(this);
  cardLayout->setContentsMargins(0, 0, 0, 0);
  cardLayout->setSpacing(10);
  cardLayout->addWidget(cardSeparator(this));

  auto* title = new QLabel(detectorOnly ? QStringLiteral("Detector Info:") : QStringLiteral("Voxel Info:"), this);
  QFont titleFont = title->font();
  titleFont.setWeight(75);
  titleFont.setPointSize(16);
  title->setFont(titleFont);
  cardLayout->addWidget(title);

  formLayout = new QFormLayout;
  formLayout->setLabelAlignment(Qt::AlignLeft);
  formLayout->setHorizontalSpacing(12);
  formLayout->setVerticalSpacing(6);
  const auto addRow = [this](const QString& label, const QString& value) {
    formLayout->addRow(new QLabel(label, this), new QLabel(value, this));
  };

  const VoxelRecord& voxel = *record;
  const G4ThreeVector size = shownSize();
  // Geant4 keeps densities in its internal units; dividing by g/cm3 turns the stored value for
  // water into 1.0. Lengths and energies below need no such step, because mm and MeV are Geant4's
  // base units, so 12.5 mm is stored as 12.5.
  materialDensity = voxel.density / (g / cm3);
  const double dose = doseFromEnergy(voxel.density, voxel.edep);

  addRow(QStringLiteral("Index:"), QStringLiteral("%1, %2, %3").arg(ix).arg(iy).arg(iz));
  addRow(QStringLiteral("Center:"), QStringLiteral("%1, %2, %3 (mm)")
                                      .arg(voxel.centre.x(), 0, 'f', 2)
                                      .arg(voxel.centre.y(), 0, 'f', 2)
                                      .arg(voxel.centre.z(), 0, 'f', 2));
  addRow(QStringLiteral("Size:"), QStringLiteral("%1 \u00D7 %2 \u00D7 %3 mm")
                                    .arg(size.x(), 0, 'f', 1)
                                    .arg(size.y(), 0, 'f', 1)
                                    .arg(size.z(), 0, 'f', 1));
  // The name is user text: joined, never passed through arg(), so that a '%'
  // in it cannot take a number's place.
  addRow(QStringLiteral("Material:"),
         materialName + QStringLiteral(" (%1 g/cm\u00B3)").arg(materialDensity, 0, 'f', 3));
  addRow(QStringLiteral("Dose:"), QString::number(dose, 'g', 6) + QStringLiteral(" Gy"));
  addRow(QStringLiteral("Edep:"), QStringLiteral("%1 MeV").arg(voxel.edep, 0, 'e', 5));
  addRow(QStringLiteral("Hits:"), QString::number(voxel.hitCount));
  // Without hits there is no average, so the row is left out instead of dividing by zero. A
  // deposit of 0.6 MeV over 3 hits reads 2.0000e-01 MeV/hit.
  if (voxel.hitCount > 0)
    addRow(QStringLiteral("Avg per hit:"), QStringLiteral("%1 MeV/hit").arg(voxel.edep / voxel.hitCount, 0, 'e', 4));
  cardLayout->addLayout(formLayout);

  auto* copyButton = new PrimaryButton(QStringLiteral("Copy to Clipboard"), this);
  connect(copyButton, &QPushButton::clicked, this, &VolumeDetailsCard::copyToClipboard);
  cardLayout->addWidget(copyButton);
  cardLayout->addWidget(cardSeparator(this));
  cardLayout->addStretch();
}

// Gives a fixed sentence when there is no record, so copying from an empty card still works. With
// a record, the density is the one buildUi stored.
QString VolumeDetailsCard::detailsText() const
{
  if (!record)
    return QStringLiteral("No volume data");
  const VoxelRecord& voxel = *record;
  const G4ThreeVector size = shownSize();
  // Unlike the form, the text keeps the average in its fixed last line and shows 0 for a voxel
  // without hits.
  const double average = voxel.hitCount > 0 ? voxel.edep / voxel.hitCount : 0.0;
  // Two templates, each filled by its own arg calls, with the material name joined between them so
  // that a '%' in it is never read as a placeholder. Lengths get one decimal more than on the
  // card: a size of 2.54 shows as 2.5 there and as 2.54 here.
  return QStringLiteral("Voxel (%1, %2, %3)\nCenter: (%4, %5, %6) mm\nSize: %7 \u00D7 %8 \u00D7 %9 mm\n")
           .arg(ix)
           .arg(iy)
           .arg(iz)
           .arg(voxel.centre.x(), 0, 'f', 3)
           .arg(voxel.centre.y(), 0, 'f', 3)
           .arg(voxel.centre.z(), 0, 'f', 3)
           .arg(size.x(), 0, 'f', 2)
           .arg(size.y(), 0, 'f', 2)
           .arg(size.z(), 0, 'f', 2)
         + QStringLiteral("Material: ") + materialName
         + QStringLiteral(" (density %1 g/cm\u00B3)\nDose: %2 Gy\nEnergy Deposited: %3 MeV\nHits: %4 (avg %5 MeV/hit)")
             .arg(materialDensity, 0, 'f', 4)
             .arg(doseFromEnergy(voxel.density, voxel.edep), 0, 'e', 5)
             .arg(voxel.edep, 0, 'e', 5)
             .arg(voxel.hitCount)
             .arg(average, 0, 'e', 4);
}

void VolumeDetailsCard::copyToClipboard()
{
  QApplication::clipboard()->setText(detailsText(), QClipboard::Clipboard);
}

void VolumeDetailsCard::applyTheme()
{
  QColor text = ThemeManager::instance()->secondary();
  QColor background = ThemeManager::instance()->primary();
  text.setAlpha(255);
  background.setAlpha(255);
  // With no selector the sheet also reaches the child widgets, so the labels follow the theme
  // without sheets of their own.
  setStyleSheet(QStringLiteral("color: %1; background-color: %2;").arg(text.name(), background.name()));
  update();
}
