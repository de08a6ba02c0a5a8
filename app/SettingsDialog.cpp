/*
 * Shows the current settings and puts each change in force as it is made. The constructor fills
 * the lists, selects the present values and only then connects the handlers, an order that keeps
 * opening the window free of writes. The list handlers pass on the entry's index, which makes the
 * order of the entries part of the stored format. The three navigation choices are saved as two
 * switches, which runNavigationSetting turns back into one page. Picking a theme goes to
 * ThemeManager, whose themeChanged signal leads back to applyTheme here.
 */
#include "SettingsDialog.h"

#include "AppInfo.h"
#include "DoseColorNames.h"
#include "PrimaryButton.h"
#include "ResultType.h"
#include "RunNavigation.h"
#include "SettingsFile.h"
#include "TavoCheckBox.h"
#include "Theme.h"
#include "ThemeManager.h"
#include "ThemeStyleSheets.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDesktopServices>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QSettings>
#include <QUrl>
#include <QVBoxLayout>

namespace
{
// The QSettings object lives for this one call. Other QSettings objects opened on the same file in
// this process see the new value at once, so the next runNavigationSetting call follows it.
void writeSetting(const QString& key, const QVariant& value)
{
  QSettings settings(settingsFilePath(), QSettings::IniFormat);
  settings.setValue(key, value);
}

QLabel* sectionHeading(const QString& text, QWidget* parent)
{
  auto* label = new QLabel(text, parent);
  label->setStyleSheet(QStringLiteral("font-weight: bold;"));
  label->setFixedHeight(40);
  return label;
}

// The row is returned without a parent; the layout it is added to takes ownership.
QHBoxLayout* listRow(QLabel* label, QComboBox* list)
{
  auto* row = new QHBoxLayout;
  row->addWidget(label, 0, Qt::AlignLeft | Qt::AlignVCenter);
  row->addWidget(list, 0, Qt::AlignRight | Qt::AlignVCenter);
  return row;
}

QGridLayout* groupGrid(QWidget* group)
{
  auto* grid = new QGridLayout;
  // The group fills both columns of the only row, and the second column takes the spare width.
  grid->addWidget(group, 0, 0, 1, 2);
  grid->setColumnStretch(1, 1);
  return grid;
}
} // namespace

SettingsDialog::SettingsDialog(QWidget* parent) : QDialog(parent)
{
  m_supportButton = new PrimaryButton(QStringLiteral("Support \u2794 "), this);
  m_themeCombo = new QComboBox(this);
  m_resultViewerCombo = new QComboBox(this);
  m_doseColorCombo = new QComboBox(this);
  QLabel* automationHeading = sectionHeading(QStringLiteral("Automation:"), this);

  m_automationGroup = new QWidget(this);
  m_automationGroup->setMinimumWidth(300);
  m_autoNavToSim = new TavoCheckBox(QStringLiteral("Auto-navigate to Simulation tab"), m_automationGroup);
  m_autoNavToResults = new TavoCheckBox(QStringLiteral("Auto-navigate to Results tab"), m_automationGroup);
  m_noAutoNav = new TavoCheckBox(QStringLiteral("Do not auto-navigate."), m_automationGroup);
  m_navigationGroup = new QButtonGroup(this);
  // Checking one choice unchecks the previous one, so a single click produces two toggled signals:
  // on for the new choice and off for the old.
  m_navigationGroup->setExclusive(true);
  m_navigationGroup->addButton(m_autoNavToSim);
  m_navigationGroup->addButton(m_autoNavToResults);
  m_navigationGroup->addButton(m_noAutoNav);

  QLabel* appearanceHeading = sectionHeading(QStringLiteral("Appearance:"), this);
  m_appearanceGroup = new QWidget(this);
  m_appearanceGroup->setMinimumWidth(300);
  m_themeLabel = new QLabel(QStringLiteral("Theme Presets:"), m_appearanceGroup);
  m_resultViewerLabel = new QLabel(QStringLiteral("Default Results Viewer:"), m_appearanceGroup);
  m_doseColorLabel = new QLabel(QStringLiteral("Default Dose Color Map:"), m_appearanceGroup);

  fillThemeCombo();
  fillResultViewerCombo();
  fillDoseColorCombo();
  for (QComboBox* list : {m_themeCombo, m_resultViewerCombo, m_doseColorCombo}) {
    list->setView(new QListView(list));
    list->setMinimumWidth(180);
  }

  auto* automationLayout = new QVBoxLayout(m_automationGroup);
  for (TavoCheckBox* choice : {m_autoNavToSim, m_autoNavToResults, m_noAutoNav})
    automationLayout->addWidget(choice, 0, Qt::AlignLeft | Qt::AlignVCenter);
  auto* appearanceLayout = new QVBoxLayout(m_appearanceGroup);
  appearanceLayout->addLayout(listRow(m_themeLabel, m_themeCombo));
  appearanceLayout->addLayout(listRow(m_resultViewerLabel, m_resultViewerCombo));
  appearanceLayout->addLayout(listRow(m_doseColorLabel, m_doseColorCombo));

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(automationHeading);
  layout->addLayout(groupGrid(m_automationGroup));
  layout->addWidget(appearanceHeading);
  layout->addLayout(groupGrid(m_appearanceGroup));
  layout->addSpacing(15);
  layout->addWidget(m_supportButton);
  layout->addSpacing(10);

  setWindowTitle(QStringLiteral("Settings"));

  // The choice shown is the page a finished run will open, decided by the
  // same rule the run uses; nothing is written while the window is filled.
  switch (runNavigationSetting()) {
  case RunNavigation::ResultsPage:
    m_autoNavToResults->setChecked(true);
    break;
  case RunNavigation::SimulationPage:
    m_autoNavToSim->setChecked(true);
    break;
  case RunNavigation::Stay:
    m_noAutoNav->setChecked(true);
    break;
  }
  // A stored value that no entry stands for shows no entry.
  auto select = [](QComboBox* list, int value) {
    // The value is used directly as a position: in the result viewer list, with two entries, 1
    // selects the second, while 2 or -1 leaves the list without a selection.
    list->setCurrentIndex(value >= 0 && value < list->count() ? value : -1);
  };
  // These come from the values in use by the running program, not from a fresh read of the
  // settings file.
  select(m_themeCombo, ThemeManager::instance()->currentTheme());
  select(m_resultViewerCombo, defaultResultViewer);
  select(m_doseColorCombo, selectedDoseColor);

  // Only the choice that becomes checked writes: it stores the whole pair.
  connect(m_autoNavToSim, &QAbstractButton::toggled, this, [this](bool on) {
    if (on) onAutoNavToSimToggled();
  });
  connect(m_autoNavToResults, &QAbstractButton::toggled, this, [this](bool on) {
    if (on) onAutoNavToResultsToggled();
  });
  connect(m_noAutoNav, &QAbstractButton::toggled, this, [this](bool on) {
    if (on) onNoAutoNavToggled();
  });
  // Connected after the select calls above; otherwise showing the initial values would already run
  // the handlers and write them back.
  connect(m_themeCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &SettingsDialog::onThemeChanged);
  connect(m_resultViewerCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
          &SettingsDialog::onResultViewerChanged);
  connect(m_doseColorCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
          &SettingsDialog::onDoseColorChanged);
  connect(m_supportButton, &QAbstractButton::clicked, this, &SettingsDialog::openSupportMail);
  connect(ThemeManager::instance(), &ThemeManager::themeChanged, this, &SettingsDialog::applyTheme);

  // Without a configured address the button could only open an empty mail.
  if (AppInfo::supportMail().isEmpty()) {
    m_supportButton->setEnabled(false);
    m_supportButton->setToolTip(QStringLiteral("No support address is configured for this installation."));
  }

  // Comes last because it styles the lists, groups and labels, which must all exist by now.
  applyTheme();
}

void SettingsDialog::fillThemeCombo()
{
  // Entry i stands for theme number i, the number onThemeChanged hands to setTheme, so the list
  // must not be sorted or filtered.
  for (int i = 0; i < themeCount; ++i) m_themeCombo->addItem(QString::fromUtf8(themeColors(i).name));
}

void SettingsDialog::fillResultViewerCombo()
{
  // The position is what gets stored: 0 for the dose viewer and 1 for the histogram. Swapping
  // these lines would change the meaning of values already saved.
  m_resultViewerCombo->addItem(resultTypeName(Result::DoseViewer));
  m_resultViewerCombo->addItem(resultTypeName(Result::Histogram));
}

void SettingsDialog::fillDoseColorCombo()
{
  // What is stored is the position in doseColorTypes(), so a new type inserted in the middle would
  // shift the meaning of saved values.
  for (DoseColor::Type type : doseColorTypes()) m_doseColorCombo->addItem(QString::fromStdString(doseColorName(type)));
}

void SettingsDialog::onThemeChanged(int index)
{
  // A combo box reports -1 when no entry is selected; that is not a theme number.
  if (index < 0) return;
  ThemeManager::instance()->setTheme(index);
}

void SettingsDialog::onResultViewerChanged(int index)
{
  if (index < 0) return;
  // The variable in memory changes along with the file, so the running program does not have to
  // read the setting again.
  defaultResultViewer = index;
  writeSetting(defaultResultViewerKey, index);
}

void SettingsDialog::onDoseColorChanged(int index)
{
  // An index of -1 means no selection, and the stored colour map is then kept.
  if (index < 0) return;
  selectedDoseColor = index;
  writeSetting(doseColorKey, index);
}

void SettingsDialog::onAutoNavToSimToggled()
{
  writeSetting(autoNavToSimKey, true);
  // This second write is needed: runNavigationSetting tests the results switch first and counts an
  // absent one as on, so without it a finished run would still open the results page.
  writeSetting(autoNavToResultsKey, false);
}

void SettingsDialog::onAutoNavToResultsToggled()
{
  writeSetting(autoNavToResultsKey, true);
  // The results switch alone would decide, but clearing the other keeps at most one of the two on.
  writeSetting(autoNavToSimKey, false);
}

void SettingsDialog::onNoAutoNavToggled()
{
  // Both switches are written as false rather than removed, because an absent switch counts as on
  // and would bring navigation back.
  writeSetting(autoNavToResultsKey, false);
  writeSetting(autoNavToSimKey, false);
}

void SettingsDialog::openSupportMail()
{
  const QString address = AppInfo::supportMail();
  // Without an address no mail program is started, even if this is reached other than through the
  // button, which is disabled in that case.
  if (address.isEmpty()) return;
  QUrl url;
  url.setScheme(QStringLiteral("mailto"));
  // For a mailto URL the address is the path, not a host; QUrl does the encoding that a hand-built
  // string would need.
  url.setPath(address);
  QDesktopServices::openUrl(url);
}

void SettingsDialog::applyTheme()
{
  const ThemeManager* theme = ThemeManager::instance();
  const QString primary = ThemeStyleSheets::colorName(theme->primary(), 255);
  const QString secondary = ThemeStyleSheets::colorName(theme->secondary(), 255);
  // A sheet without a selector also reaches the child widgets; the lists, groups and labels below
  // get sheets of their own that override it.
  setStyleSheet(QStringLiteral("color: %1; background-color: %2;").arg(secondary, primary));
  for (QComboBox* list : {m_themeCombo, m_resultViewerCombo, m_doseColorCombo}) {
    list->setStyleSheet(ThemeStyleSheets::labelAndComboBox());
    // The drop-down list sits in a separate container widget, which needs its own background; the
    // check covers a view without a parent.
    if (QWidget* holder = list->view()->parentWidget()) holder->setStyleSheet(ThemeStyleSheets::background());
  }
  QColor tint = theme->secondary();
  tint.setAlphaF(0.07);
  // The HexArgb form keeps the alpha in the colour name. Plain #rrggbb would lose it and fill the
  // groups with the solid secondary colour, which is also the text colour.
  const QString groupSheet = QStringLiteral("background-color: %1").arg(tint.name(QColor::HexArgb));
  m_automationGroup->setStyleSheet(groupSheet);
  m_appearanceGroup->setStyleSheet(groupSheet);
  // The group's sheet reaches its labels too; a transparent background stops them from painting
  // the tint a second time over the group's own.
  for (QLabel* label : {m_themeLabel, m_resultViewerLabel, m_doseColorLabel})
    label->setStyleSheet(QStringLiteral("background-color: transparent; color: %1;").arg(secondary));
  update();
}
