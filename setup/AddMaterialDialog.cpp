/*
 * Lets the user define a material in one of three ways: a NIST material with another density, a
 * mixture by mass fractions, or a molecule by atom counts. The lists are filled from
 * MaterialLibrary, and picking an entry presets the density field, which is the value finally
 * used. Create runs createMaterial, which checks the input, has the library build the material and
 * tests the result; only then is materialCreated emitted and the dialog closed. A refusal shows a
 * message and leaves the dialog open with its entries intact.
 */
#include "AddMaterialDialog.h"

#include "CustomMaterialStore.h"
#include "DialogTheme.h"
#include "MaterialLibrary.h"
#include "PrimaryButton.h"
#include "StoreProblemLabel.h"
#include "ThemeManager.h"
#include "ThemeStyleSheets.h"

#include "G4Material.hh"
#include "G4SystemOfUnits.hh"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>
#include <exception>

namespace {

const QString dialogTitle = QStringLiteral("Add Material");

// The kernel computes a built material's derived quantities from these;
// anything else in the table means the material is unusable.
bool kernelAccepts(const G4Material* material)
{
  // Null must be tested first, as the other tests read the material. Writing the density test as
  // "not greater than 0" also rejects NaN, which "less than or equal to 0" would let through.
  if (material == nullptr || !(material->GetDensity() > 0.0) || material->GetNumberOfElements() < 1)
    return false;
  double total = 0.0;
  const G4double* fractions = material->GetFractionVector();
  for (size_t i = 0; i < material->GetNumberOfElements(); ++i)
    total += fractions[i];
  // Rounding in the sum is tolerated, a real gap is not: fractions of 0.1119 and 0.8881 pass, 0.5
  // and 0.4 do not.
  return std::abs(total - 1.0) < 1e-6;
}

} // namespace

// The filter and kind signals fire only on a change, so the lists and the column titles get their
// first content by direct calls once buildUi has made the widgets.
AddMaterialDialog::AddMaterialDialog(QWidget* parent)
  : QDialog(parent)
{
  setWindowTitle(dialogTitle);
  setMinimumSize(520, 480);
  buildUi();
  refreshNistList(QString());
  refreshElementList(QString());
  updateComponentHeaders();
  applyTheme();
}

void AddMaterialDialog::buildUi()
{
  auto* layout = new QVBoxLayout(this);

  auto* form = new QFormLayout;
  nameEdit = new QLineEdit(this);
  nameEdit->setPlaceholderText(QStringLiteral("e.g. Aerogel"));
  densitySpin = new QDoubleSpinBox(this);
  // The lower limit equals the smallest step that four decimals can show, so the field can never
  // deliver a density of 0. A lighter gas picked from a list, such as hydrogen at about 0.00008
  // g/cm³, is raised to 0.0001.
  densitySpin->setRange(1e-4, 30);
  densitySpin->setDecimals(4);
  densitySpin->setValue(1.0);
  densitySpin->setSuffix(QStringLiteral(" g/cm³"));
  form->addRow(QStringLiteral("Name:"), nameEdit);
  form->addRow(QStringLiteral("Density:"), densitySpin);
  layout->addLayout(form);

  sourceTabs = new QTabWidget(this);
  // The tab pages and the widgets on them are made without a parent; addTab and the layouts take
  // them over.
  auto* nistTab = new QWidget;
  auto* nistLayout = new QVBoxLayout(nistTab);
  nistLayout->addWidget(new QLabel(QStringLiteral("Base NIST material:")));
  nistFilterEdit = new QLineEdit;
  nistFilterEdit->setPlaceholderText(QStringLiteral("Filter NIST materials (e.g. water, polyethylene, G4_Al)..."));
  nistLayout->addWidget(nistFilterEdit);
  nistList = new QListWidget;
  nistLayout->addWidget(nistList);
  sourceTabs->addTab(nistTab, QStringLiteral("NIST Search"));

  auto* elementsTab = new QWidget;
  auto* elementsLayout = new QVBoxLayout(elementsTab);
  kindCombo = new QComboBox;
  // Other methods tell the kinds apart by index, with 1 meaning molecule, so the order of these
  // two items is part of the logic. The same holds for the tabs: createMaterial takes index 0 for
  // the NIST page.
  kindCombo->addItem(QStringLiteral("Mixture (mass fractions)"), 0);
  kindCombo->addItem(QStringLiteral("Molecule (atom counts)"), 1);
  elementsLayout->addWidget(kindCombo);
  elementsLayout->addWidget(new QLabel(QStringLiteral("Elements:")));
  elementFilterEdit = new QLineEdit;
  elementFilterEdit->setPlaceholderText(QStringLiteral("Filter elements (C, Fe, Lu...)"));
  elementsLayout->addWidget(elementFilterEdit);
  elementList = new QListWidget;
  elementList->setMaximumHeight(140);
  elementsLayout->addWidget(elementList);
  elementsLayout->addWidget(new QLabel(QStringLiteral("Components:")));
  // Column 0 holds the element and column 1 its amount. Cells can be edited in place, so
  // createMaterial reads them back as text and parses them there.
  componentTable = new QTableWidget(0, 2);
  componentTable->horizontalHeader()->setStretchLastSection(true);
  componentTable->setSelectionBehavior(QAbstractItemView::SelectRows);
  componentTable->verticalHeader()->hide();
  elementsLayout->addWidget(componentTable);
  auto* rowButtons = new QHBoxLayout;
  addElementButton = new PrimaryButton(QStringLiteral("Add selected element"));
  removeRowButton = new PrimaryButton(QStringLiteral("Remove selected row"));
  rowButtons->addWidget(addElementButton);
  rowButtons->addWidget(removeRowButton);
  elementsLayout->addLayout(rowButtons);
  sourceTabs->addTab(elementsTab, QStringLiteral("From Elements"));
  layout->addWidget(sourceTabs);

  storeProblemLabel = new StoreProblemLabel(this);
  storeProblemLabel->showProblem(CustomMaterialStore::instance().problem());
  layout->addWidget(storeProblemLabel);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  auto* createButton = new PrimaryButton(QStringLiteral("Create"), this);
  createButton->setObjectName(QStringLiteral("createButton"));
  createButton->setDefault(true);
  auto* cancelButton = new PrimaryButton(QStringLiteral("Cancel"), this);
  cancelButton->setObjectName(QStringLiteral("cancelButton"));
  buttons->addWidget(createButton);
  buttons->addWidget(cancelButton);
  layout->addLayout(buttons);

  // Connected last, so that filling the combo box above does not call onKindChanged while the
  // dialog is still being built.
  connect(nistFilterEdit, &QLineEdit::textChanged, this, &AddMaterialDialog::refreshNistList);
  connect(nistList, &QListWidget::currentItemChanged, this, &AddMaterialDialog::onNistSelectionChanged);
  connect(elementFilterEdit, &QLineEdit::textChanged, this, &AddMaterialDialog::refreshElementList);
  connect(elementList, &QListWidget::currentItemChanged, this, &AddMaterialDialog::onElementSelectionChanged);
  connect(kindCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &AddMaterialDialog::onKindChanged);
  connect(addElementButton, &QPushButton::clicked, this, &AddMaterialDialog::addComponentRow);
  connect(removeRowButton, &QPushButton::clicked, this, &AddMaterialDialog::removeSelectedComponent);
  connect(createButton, &QPushButton::clicked, this, &AddMaterialDialog::onCreateClicked);
  connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

void AddMaterialDialog::refreshNistList(QString filter)
{
  // Clearing also drops the current item, so a base material chosen before the filter text changed
  // has to be chosen again. The density it preset stays in the field.
  nistList->clear();
  nistList->addItems(MaterialLibrary::instance().filteredNistMaterialNames(filter));
}

void AddMaterialDialog::refreshElementList(QString filter)
{
  elementList->clear();
  elementList->addItems(MaterialLibrary::instance().filteredNistElementNames(filter));
}

void AddMaterialDialog::onNistSelectionChanged()
{
  const QListWidgetItem* item = nistList->currentItem();
  // There is no current item while the list is being cleared for a new filter.
  if (item == nullptr)
    return;
  // Overwrites whatever density was typed before, so a value of the user's own has to be entered
  // after the selection. If the library returns no material, the field keeps its value. The
  // division turns Geant4's internal unit into the g/cm³ of the field: G4_Al gives 2.699.
  if (const G4Material* material = MaterialLibrary::instance().getOrBuild(item->text()))
    densitySpin->setValue(material->GetDensity() / (g / cm3));
}

void AddMaterialDialog::onElementSelectionChanged()
{
  const QListWidgetItem* item = elementList->currentItem();
  if (item == nullptr)
    return;
  // The list holds bare element symbols, while NIST names the pure material with a prefix: "Fe" is
  // looked up as "G4_Fe" and gives 7.874.
  if (const G4Material* material = MaterialLibrary::instance().getOrBuild(QStringLiteral("G4_") + item->text()))
    densitySpin->setValue(material->GetDensity() / (g / cm3));
}

void AddMaterialDialog::addComponentRow()
{
  const QListWidgetItem* item = elementList->currentItem();
  if (item == nullptr)
    return;
  // New rows go to the end. An element added twice gets two rows, and both are handed to the
  // library.
  const int row = componentTable->rowCount();
  componentTable->insertRow(row);
  componentTable->setItem(row, 0, new QTableWidgetItem(item->text()));
  // The starting amount suits the kind chosen at this moment: one atom, or half of the mass.
  componentTable->setItem(row, 1,
                          new QTableWidgetItem(kindCombo->currentIndex() == 1 ? QStringLiteral("1")
                                                                              : QStringLiteral("0.5")));
}

void AddMaterialDialog::removeSelectedComponent()
{
  const int row = componentTable->currentRow();
  // The current row is -1 when none is selected.
  if (row >= 0)
    componentTable->removeRow(row);
}

// Changes the column title and leaves the amounts alone. A "0.5" entered for a mixture therefore
// stays in the table and is refused as an atom count until it is edited.
void AddMaterialDialog::onKindChanged(int)
{
  updateComponentHeaders();
}

void AddMaterialDialog::updateComponentHeaders()
{
  componentTable->setHorizontalHeaderLabels(
    {QStringLiteral("Element"),
     kindCombo->currentIndex() == 1 ? QStringLiteral("Atom Count") : QStringLiteral("Mass Fraction")});
}

void AddMaterialDialog::onCreateClicked()
{
  if (!createMaterial())
    return;
  // Emitted before accept, so directly connected receivers know the new name by the time the
  // dialog reports that it has closed.
  emit materialCreated(createdMaterialName);
  accept();
}

// Returns false so that a check in createMaterial can show its message and leave in one statement.
bool AddMaterialDialog::refuse(const QString& message)
{
  QMessageBox::warning(this, dialogTitle, message, QMessageBox::Ok);
  return false;
}

// Checks run from the name to the components, and the library is asked to build nothing until the
// checks of the chosen route have passed. On success createdMaterialName is set; on each false
// return it keeps its former value.
bool AddMaterialDialog::createMaterial()
{
  MaterialLibrary& library = MaterialLibrary::instance();
  const QString name = nameEdit->text().trimmed();
  if (name.isEmpty())
    return refuse(QStringLiteral("Please enter a material name."));
  // This check also protects existing materials: since the name was free here, the removal in
  // build can only hit the material just made.
  if (library.exists(name))
    return refuse(QStringLiteral("A material with that name already exists."));
  const double density = densitySpin->value();

  // A cell without an item reads as empty text, which then fails as an atom count.
  const auto cellText = [this](int row, int column) {
    const QTableWidgetItem* item = componentTable->item(row, column);
    return item != nullptr ? item->text() : QString();
  };
  // The library refuses what the kernel would (an unknown element, a density
  // of 0 or less, fractions that cannot be scaled to 1); whatever it builds
  // is checked once more before the dialog reports success, and the kernel's
  // own exceptions end here as the dialog's error.
  const auto build = [&](auto make, const QString& failure) {
    G4Material* material = nullptr;
    try {
      material = make();
    } catch (const std::exception&) {
      material = nullptr;
    }
    if (material != nullptr && !kernelAccepts(material)) {
      // The library may already hold the rejected material under this name. Left there, it would
      // make the next attempt fail as a duplicate.
      library.remove(name);
      material = nullptr;
    }
    if (material == nullptr)
      return refuse(failure);
    createdMaterialName = name;
    return true;
  };

  if (sourceTabs->currentIndex() == 0) {
    const QListWidgetItem* base = nistList->currentItem();
    if (base == nullptr)
      return refuse(QStringLiteral("Please select a base NIST material."));
    const QString baseName = base->text();
    return build([&] { return library.createDensityOverride(name, baseName, density); },
                 QStringLiteral("Failed to create density override."));
  }

  if (componentTable->rowCount() == 0)
    return refuse(QStringLiteral("Please add at least one component."));
  if (componentTable->rowCount() > CustomMaterialDefinition::maxComponents)
    return refuse(
      QStringLiteral("A material may have at most %1 components.").arg(CustomMaterialDefinition::maxComponents));

  if (kindCombo->currentIndex() == 1) {
    QVector<QPair<QString, int>> atoms;
    for (int row = 0; row < componentTable->rowCount(); ++row) {
      bool ok = false;
      // Fractions, empty text and numbers too large for an int all clear ok: "3" passes, "2.5"
      // does not. Zero and negative counts parse but are refused by the second test.
      const int count = cellText(row, 1).toInt(&ok, 10);
      if (!ok || count <= 0)
        return refuse(QStringLiteral("Atom counts must be positive integers."));
      atoms.append({cellText(row, 0), count});
    }
    return build([&] { return library.createMolecule(name, atoms, density); },
                 QStringLiteral("Failed to create molecule."));
  }

  QVector<CustomMaterialComponent> components;
  double sum = 0.0;
  for (int row = 0; row < componentTable->rowCount(); ++row) {
    const double fraction = cellText(row, 1).toDouble();
    if (fraction < 0)
      return refuse(QStringLiteral("Mass fractions cannot be negative."));
    components.append({cellText(row, 0), fraction});
    sum += fraction;
  }
  // A small deviation passes without a question: 0.96 is 0.04 off and goes through, 0.90 is 0.10
  // off and asks. After a Yes the fractions go to the library as they were typed.
  if (std::abs(sum - 1.0) > 0.05) {
    const auto answer = QMessageBox::question(
      this, dialogTitle,
      QStringLiteral("Mass fractions sum to %1 (expected ~1.0). Continue anyway?").arg(sum, 0, 'f', 3),
      QMessageBox::Yes | QMessageBox::No);
    // Declining is the user's own choice, so it returns without a further message and the table
    // can be corrected.
    if (answer != QMessageBox::Yes)
      return false;
  }
  return build([&] { return library.createMixture(name, components, density); },
               QStringLiteral("Failed to create mixture."));
}

void AddMaterialDialog::applyTheme()
{
  applyDialogPalette(this);
  useBoldTabTitles(sourceTabs);
  nameEdit->setStyleSheet(ThemeStyleSheets::lineEdit());
  elementFilterEdit->setStyleSheet(ThemeStyleSheets::lineEdit());
  nistList->setStyleSheet(ThemeStyleSheets::listWidget());
  elementList->setStyleSheet(ThemeStyleSheets::listWidget());
  sourceTabs->setStyleSheet(tabWidgetWithLabels());
  densitySpin->setStyleSheet(ThemeStyleSheets::doubleSpinBox());
  componentTable->setStyleSheet(ThemeStyleSheets::tableWidget());
  const ThemeManager* theme = ThemeManager::instance();
  QColor secondary = theme->secondary();
  secondary.setAlpha(123);
  // The HexArgb form is needed to carry the alpha, since a plain name drops it: 123 becomes the
  // leading 7b, so white turns into #7bffffff. The background uses the plain six-digit form and is
  // opaque.
  componentTable->horizontalHeader()->setStyleSheet(
    QStringLiteral(".QFrame { color: %1; border: 1px solid %1; background-color: %2; }")
      .arg(secondary.name(QColor::HexArgb), theme->primary().name()));
  update();
}
