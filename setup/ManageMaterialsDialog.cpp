/*
 * Shows the custom materials of the library in a list and lets the user rename or delete the
 * current one. Both actions change MaterialLibrary first and CustomMaterialStore second, then
 * rebuild the list and emit materialsChanged so that listeners can read the names again. A
 * cancelled, refused or failed rename returns before the old material is removed or the store is
 * touched.
 */
#include "ManageMaterialsDialog.h"

#include "CustomMaterialStore.h"
#include "StoreProblemLabel.h"
#include "DialogTheme.h"
#include "MaterialLibrary.h"
#include "PrimaryButton.h"
#include "ThemeStyleSheets.h"

#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QVBoxLayout>

#include <exception>

namespace {

const QString renameTitle = QStringLiteral("Rename");

} // namespace

ManageMaterialsDialog::ManageMaterialsDialog(QWidget* parent)
  : QDialog(parent)
{
  setWindowTitle(QStringLiteral("Manage Materials"));
  setMinimumSize(360, 420);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("Custom materials:"), this));
  materialList = new QListWidget(this);
  layout->addWidget(materialList);
  storeProblemLabel = new StoreProblemLabel(this);
  layout->addWidget(storeProblemLabel);
  auto* buttons = new QHBoxLayout;
  renameButton = new PrimaryButton(QStringLiteral("Rename..."), this);
  deleteButton = new PrimaryButton(QStringLiteral("Delete"), this);
  auto* closeButton = new PrimaryButton(QStringLiteral("Close"), this);
  closeButton->setObjectName(QStringLiteral("closeButton"));
  buttons->addWidget(renameButton);
  buttons->addWidget(deleteButton);
  buttons->addStretch();
  buttons->addWidget(closeButton);
  layout->addLayout(buttons);

  connect(renameButton, &QPushButton::clicked, this, &ManageMaterialsDialog::onRename);
  connect(deleteButton, &QPushButton::clicked, this, &ManageMaterialsDialog::onDelete);
  connect(closeButton, &QPushButton::clicked, this, &QDialog::accept);
  // Both actions work on the current item, so their buttons follow whether there is one.
  connect(materialList, &QListWidget::itemSelectionChanged, this, [this] {
    const bool selected = materialList->currentItem() != nullptr;
    renameButton->setEnabled(selected);
    deleteButton->setEnabled(selected);
  });

  // Has to wait until the list, the problem label and both buttons exist, since refreshList writes
  // to all of them.
  refreshList();
  applyTheme();
}

void ManageMaterialsDialog::refreshList()
{
  materialList->clear();
  materialList->addItems(MaterialLibrary::instance().customMaterialNames());
  storeProblemLabel->showProblem(CustomMaterialStore::instance().problem());
  // The buttons stay off until the selection handler above sees a current item again.
  renameButton->setEnabled(false);
  deleteButton->setEnabled(false);
}

void ManageMaterialsDialog::onRename()
{
  const QListWidgetItem* item = materialList->currentItem();
  if (item == nullptr)
    return;
  const QString oldName = item->text();
  bool accepted = false;
  const QString newName = QInputDialog::getText(this, QStringLiteral("Rename Material"), QStringLiteral("New name:"),
                                                QLineEdit::Normal, oldName, &accepted)
                            .trimmed();
  // The input is already trimmed, so "Steel " typed over "Steel" counts as unchanged and blanks
  // alone count as empty. Both end quietly, without a warning.
  if (!accepted || newName.isEmpty() || newName == oldName)
    return;

  MaterialLibrary& library = MaterialLibrary::instance();
  // Asked before anything is created, so that a rename cannot run into another material.
  if (library.exists(newName)) {
    QMessageBox::warning(this, renameTitle, QStringLiteral("A material with that name already exists."),
                         QMessageBox::Ok);
    return;
  }
  // An empty name in the result means that there is no definition to build the renamed material
  // from.
  CustomMaterialDefinition definition = library.definition(oldName);
  if (definition.name.isEmpty()) {
    QMessageBox::warning(this, renameTitle, QStringLiteral("Cannot rename this material (no definition stored)."),
                         QMessageBox::Ok);
    return;
  }
  definition.name = newName;
  G4Material* material = nullptr;
  // An exception and a returned null are brought to the same result, so both end in the warning
  // below and leave the old material in place.
  try {
    material = library.createFromDefinition(definition);
  } catch (const std::exception&) {
    material = nullptr;
  }
  if (material == nullptr) {
    QMessageBox::warning(this, renameTitle, QStringLiteral("Failed to create material under the new name."),
                         QMessageBox::Ok);
    return;
  }
  // A rename is a new material plus the removal of the old one. The removal comes second, so that
  // a failed creation loses nothing.
  library.remove(oldName);
  CustomMaterialStore::instance().rename(oldName, newName);
  refreshList();
  emit materialsChanged();
}

void ManageMaterialsDialog::onDelete()
{
  const QListWidgetItem* item = materialList->currentItem();
  if (item == nullptr)
    return;
  const QString name = item->text();
  const auto answer = QMessageBox::question(this, QStringLiteral("Delete Material"),
                                            QStringLiteral("Delete “%1”?").arg(name),
                                            QMessageBox::Yes | QMessageBox::No);
  // Closing the question without an answer also keeps the material.
  if (answer != QMessageBox::Yes)
    return;
  MaterialLibrary::instance().remove(name);
  CustomMaterialStore::instance().remove(name);
  refreshList();
  emit materialsChanged();
}

void ManageMaterialsDialog::applyTheme()
{
  applyDialogPalette(this);
  materialList->setStyleSheet(ThemeStyleSheets::listWidget());
  update();
}
