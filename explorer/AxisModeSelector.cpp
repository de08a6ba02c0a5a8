/*
 * Offers the axis modes in a combo box and turns a changed selection into axisModeSelected,
 * renewing the box's style sheet on each theme change.
 */
#include "AxisModeSelector.h"

#include "ModeSelectorLayout.h"
#include "ThemeManager.h"
#include "ThemeStyleSheets.h"

#include <QComboBox>

AxisModeSelector::AxisModeSelector(QWidget* parent)
  : QWidget(parent)
{
  comboBox = buildModeSelector(this, QStringLiteral("Axis:"),
                               {QStringLiteral("In Corner"), QStringLiteral("In Scene"), QStringLiteral("Hidden")},
                               100);
  // Connected after the box is built, so index changes during the building are not announced.
  connect(comboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &AxisModeSelector::onSelectionChanged);
  connect(ThemeManager::instance(), &ThemeManager::themeChanged, this, &AxisModeSelector::applyTheme);
  applyTheme();
}

void AxisModeSelector::applyTheme()
{
  comboBox->setStyleSheet(ThemeStyleSheets::labelAndComboBox());
}

void AxisModeSelector::onSelectionChanged(int index)
{
  // The mode comes from the item's data, not from its row number.
  emit axisModeSelected(static_cast<AxisMode>(comboBox->itemData(index, Qt::UserRole).toInt()));
}
