/*
 * Builds the run-settings panel and carries its edits to two places: the shared runConfiguration
 * and the running kernel. Each keystroke in the count or cut field passes through takeFieldText
 * into runConfiguration, while the kernel gets the cut only through applyProductionCutsToKernel,
 * when editing ends or a configuration is loaded. A physics list choice goes to PhysicsListManager
 * and takes effect by restarting the program; when the user declines or the restart fails, the
 * selector returns to the list in use. The field guards read runConfiguration back to restore a
 * value after refused input.
 */
#include "EventCtrlsWidget.h"

#include "AppInfo.h"
#include "FieldGuard.h"
#include "NumberInputLocale.h"
#include "PhysicsListManager.h"
#include "RestartConfiguration.h"
#include "RunConfiguration.h"
#include "RunConfigurationValidation.h"
#include "ThemeManager.h"
#include "ThemeStyleSheets.h"

#include "G4RunManager.hh"
#include "G4UImanager.hh"

#include <QComboBox>
#include <QDoubleValidator>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QStandardItemModel>

#include <vector>

namespace {

const int physicsListTypeRole = Qt::UserRole + 1;

// The description doubles as the entry's identity: updatePhysicsList finds the type by comparing
// this text with the selector's. Descriptions must therefore be unique, or the first match in
// allPhysicsListTypes wins.
QString descriptionOf(PhysicsList::Type type)
{
  return QString::fromStdString(physicsListDescription(type));
}

} // namespace

// The shortest form that reads back as the same double is used, so 0.5 gives "/run/setCut 0.5 mm".
QString productionCutCommand(double cutInMillimetres)
{
  return QStringLiteral("/run/setCut %1 mm").arg(QString::number(cutInMillimetres, 'g', QLocale::FloatingPointShortest));
}

// cutInKernel starts at the configured cut, on the premise that the kernel was set up with it; the
// first command is sent only once the two differ.
EventCtrlsWidget::EventCtrlsWidget(QWidget* parent)
  : CtrlWidget(parent)
  , cutInKernel(runConfiguration.productionCuts)
{
  titleLabel->setText(QStringLiteral("Run Control"));

  eventCountLabel = new QLabel(QStringLiteral("Number of Events:"), this);
  eventCountEdit = new QLineEdit(QString::number(runConfiguration.eventCount), this);
  auto* countValidator = new QIntValidator(1, ConfigurationLimits::maxEvents, this);
  countValidator->setLocale(numberInputLocale());
  eventCountEdit->setValidator(countValidator);
  eventCountEdit->setMinimumWidth(50);
  eventCountEdit->setMaximumWidth(100);
  fitFieldWidth(eventCountEdit, QStringLiteral("1000000000"));

  physicsListLabel = new QLabel(QStringLiteral("Physics List:"), this);
  physicsListCombo = new QComboBox(this);
  physicsListCombo->setView(new QListView(physicsListCombo));

  productionCutsLabel = new QLabel(QStringLiteral("Production Cuts (mm):"), this);
  productionCutsEdit = new QLineEdit(fieldText(runConfiguration.productionCuts), this);
  auto* cutValidator = new QDoubleValidator(ConfigurationLimits::minProductionCut, ConfigurationLimits::maxProductionCut, 6, this);
  cutValidator->setLocale(numberInputLocale());
  productionCutsEdit->setValidator(cutValidator);
  productionCutsEdit->setMaximumWidth(45);
  // Comes after the maximum of 45 is set, because fitFieldWidth raises that maximum when the
  // sample text needs more room; the reverse order would clip it again.
  fitFieldWidth(productionCutsEdit, QStringLiteral("0.000123457"));

  physicsListModel = new QStandardItemModel(this);
  const std::vector<std::pair<QString, std::vector<PhysicsList::Type>>> categories{
    {QStringLiteral("  ▼ General Purpose"), generalPurposePhysicsLists()},
    {QStringLiteral("  ▼ Medical / Shielding"), medicalShieldingPhysicsLists()},
    {QStringLiteral("  ▼ Nuclear / High-Energy"), nuclearHighEnergyPhysicsLists()},
    {QStringLiteral("  ▼ Specialized / Experimental"), specializedPhysicsLists()},
  };
  const QFontMetrics metrics(physicsListCombo->font());
  // Counts model rows with headers included, so that physicsListRows holds real selector indexes.
  // The first header is row 0 and its first list row 1; if that category has three lists, the next
  // header is row 4.
  int row = 0;
  int widest = 0;
  for (const auto& category : categories) {
    auto* header = new QStandardItem(category.first);
    // Without flags a header can be neither selected nor highlighted, so the user can't pick it as
    // a physics list.
    header->setFlags(Qt::NoItemFlags);
    QFont headerFont = header->font();
    headerFont.setWeight(QFont::Bold);
    header->setFont(headerFont);
    header->setForeground(ThemeManager::instance()->tertiary());
    physicsListModel->appendRow(header);
    ++row;
    for (PhysicsList::Type type : category.second) {
      auto* item = new QStandardItem(descriptionOf(type));
      item->setData(static_cast<int>(type), physicsListTypeRole);
      physicsListModel->appendRow(item);
      physicsListRows[type] = row;
      widest = qMax(widest, metrics.horizontalAdvance(item->text()));
      ++row;
    }
  }
  physicsListCombo->setModel(physicsListModel);
  physicsListCombo->setMinimumWidth(widest + 40);

  // The physics list's names are long: it has a row of its own, so that the
  // panel fits beside the scene preview on a 1280 px screen.
  contentLayout->addWidget(eventCountLabel);
  contentLayout->addWidget(eventCountEdit);
  contentLayout->addSpacing(10);
  contentLayout->addWidget(productionCutsLabel);
  contentLayout->addWidget(productionCutsEdit);
  contentLayout->addStretch();
  QHBoxLayout* listRow = addContentRow();
  listRow->addWidget(physicsListLabel);
  listRow->addWidget(physicsListCombo);
  listRow->addStretch();

  // Must run before the connections below: filling the selector and choosing a row change its
  // current text, which would otherwise reach updatePhysicsList and could raise the restart
  // question while the panel is being built.
  showPhysicsListInUse();

  // The guards call these functions whenever they need the value in force, so they read
  // runConfiguration afresh instead of keeping a copy from construction.
  FieldGuard::attach(eventCountEdit, eventCountLabel, [] { return QString::number(runConfiguration.eventCount); });
  FieldGuard::attach(productionCutsEdit, productionCutsLabel, [] { return fieldText(runConfiguration.productionCuts); });

  connect(eventCountEdit, &QLineEdit::textChanged, this, &EventCtrlsWidget::updateCount);
  connect(physicsListCombo, &QComboBox::currentTextChanged, this, [this] { updatePhysicsList(false); });
  connect(productionCutsEdit, &QLineEdit::textChanged, this, &EventCtrlsWidget::updateProductionCuts);
  connect(productionCutsEdit, &QLineEdit::editingFinished, this, &EventCtrlsWidget::applyProductionCutsToKernel);

  EventCtrlsWidget::applyTheme();
}

// Moving the selector fires currentTextChanged and so re-enters updatePhysicsList, which returns
// at once because the text shown then matches the manager's type.
void EventCtrlsWidget::showPhysicsListInUse()
{
  const int type = PhysicsListManager::instance()->type();
  if (!physicsListRows.contains(type))
    physicsListRows[type] = 0;
  physicsListCombo->setCurrentIndex(physicsListRows.value(type));
}

// Runs at each text change, so prefixes are stored too. With 100 in force, typing 12 stores 12; if
// an x is then refused, the guard emits textChanged again, takeFieldText hands back "100" and the
// count returns to 100.
void EventCtrlsWidget::updateCount()
{
  QString text;
  if (!takeFieldText(eventCountEdit, text))
    return;
  bool ok = false;
  const int count = text.toInt(&ok, 10);
  if (ok)
    runConfiguration.eventCount = count;
}

void EventCtrlsWidget::updateProductionCuts()
{
  QString text;
  if (!takeFieldText(productionCutsEdit, text))
    return;
  bool ok = false;
  const double cut = text.toDouble(&ok);
  if (ok && cut > 0.0)
    runConfiguration.productionCuts = cut;
}

// The guard's event filter sees Enter or the loss of focus before the field does, so refused text
// has already been replaced when editingFinished arrives here.
void EventCtrlsWidget::applyProductionCutsToKernel()
{
  const double cut = runConfiguration.productionCuts;
  // Written as !(cut > 0.0) so that NaN is turned away along with zero and negatives. Without a
  // run manager cutInKernel stays as it was, so a later call still sends the cut.
  if (!(cut > 0.0) || cut == cutInKernel || G4RunManager::GetRunManager() == nullptr)
    return;
  // The kernel rebuilds its tables for the new cut at the start of the next
  // run; no re-initialisation is needed here.
  G4UImanager* ui = G4UImanager::GetUIpointer();
  ui->ApplyCommand(productionCutCommand(cut).toStdString());
  ui->ApplyCommand("/run/dumpCouples");
  cutInKernel = cut;
}

void EventCtrlsWidget::updatePhysicsList(bool useRunConfigPhysicsList)
{
  PhysicsListManager* manager = PhysicsListManager::instance();
  const PhysicsList::Type inUse = manager->type();
  const QString shown = physicsListCombo->currentText();
  // Ends the nested call made when showPhysicsListInUse resets the selector, and spares the user a
  // question when nothing would change.
  if (shown == descriptionOf(inUse))
    return;

  if (confirmPhysicsListRestart()) {
    // With the flag set, the selector's choice is ignored and the restart uses the type the
    // manager already holds.
    const QString wanted = useRunConfigPhysicsList ? descriptionOf(inUse) : shown;
    for (PhysicsList::Type type : allPhysicsListTypes()) {
      if (descriptionOf(type) == wanted) {
        manager->setType(type);
        break;
      }
    }
    // The configuration has to name the new list before the restart, which carries the current
    // configuration over.
    runConfiguration.physicsListType = manager->type();
    if (restartWithCurrentConfiguration())
      return;
    // The restart reported why it failed; this process goes on with the list
    // its kernel was built with, and the settings must say so too.
    if (manager->type() != inUse)
      manager->setType(inUse);
    runConfiguration.physicsListType = inUse;
  }
  // Reached after Cancel as well as after a failed restart; both put the selector back on the list
  // in use.
  showPhysicsListInUse();
}

// Cancel is both the default and the escape button, so pressing Enter straight away or closing the
// box leaves the program running.
bool EventCtrlsWidget::confirmPhysicsListRestart()
{
  QMessageBox question;
  question.setWindowTitle(QStringLiteral("Restart Required"));
  question.setText(QStringLiteral("To apply the new physics list safely, %1 needs to restart. Restart now?")
                    .arg(AppInfo::shortName));
  question.setIcon(QMessageBox::Information);
  question.setStandardButtons(QMessageBox::Yes | QMessageBox::Cancel);
  question.setDefaultButton(QMessageBox::Cancel);
  question.setEscapeButton(QMessageBox::Cancel);
  question.setStyleSheet(ThemeStyleSheets::messageDialog());
  return question.exec() == QMessageBox::Yes;
}

// setText emits textChanged but not editingFinished: the update slots run by themselves when a
// text changes, whereas the kernel has to be given the cut explicitly, after the field is filled.
void EventCtrlsWidget::loadFromConfig()
{
  eventCountEdit->setText(QString::number(runConfiguration.eventCount));
  productionCutsEdit->setText(fieldText(runConfiguration.productionCuts));
  applyProductionCutsToKernel();
  // A loaded file with another list has been answered before it was applied
  // (the run-setup panel asks); what is shown here is the list in force.
  showPhysicsListInUse();
}

void EventCtrlsWidget::applyTheme()
{
  eventCountEdit->setStyleSheet(ThemeStyleSheets::lineEdit());
  // The drop-down list sits in a separate container widget, the view's parent, which needs its own
  // background style; the check covers a view without a parent.
  if (QWidget* popup = physicsListCombo->view()->parentWidget())
    popup->setStyleSheet(ThemeStyleSheets::background());
  physicsListCombo->setStyleSheet(ThemeStyleSheets::labelAndComboBox());
  productionCutsEdit->setStyleSheet(ThemeStyleSheets::lineEdit());
  CtrlWidget::applyTheme();
}
