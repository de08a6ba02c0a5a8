/*
 * Offers the colouring modes in a combo box and turns a selection into a signal carrying the mode.
 */
#include "TrajectoryDrawModeSelector.h"

#include "ModeSelectorLayout.h"
#include "ThemeManager.h"
#include "ThemeStyleSheets.h"

#include <QComboBox>

TrajectoryDrawModeSelector::TrajectoryDrawModeSelector(QWidget* parent)
  : QWidget(parent)
{
  comboBox = buildModeSelector(this, QStringLiteral("Trajectory Color:"),
                               {QStringLiteral("By Charge"), QStringLiteral("By Particle Type"),
                                QStringLiteral("By Initial Energy"), QStringLiteral("By Track Hierarchy")},
                               160);
  // Connected only after the box has been filled, so filling it emits no mode.
  connect(comboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
          &TrajectoryDrawModeSelector::onSelectionChanged);
  connect(ThemeManager::instance(), &ThemeManager::themeChanged, this, &TrajectoryDrawModeSelector::applyTheme);
  applyTheme();
}

void TrajectoryDrawModeSelector::applyTheme()
{
  comboBox->setStyleSheet(ThemeStyleSheets::labelAndComboBox());
}

void TrajectoryDrawModeSelector::onSelectionChanged(int index)
{
  // The mode is read from the entry's user data, not from its position; an entry without such data
  // reads as 0, which is ByCharge.
  emit drawModeSelected(static_cast<DrawMode>(comboBox->itemData(index, Qt::UserRole).toInt()));
}
