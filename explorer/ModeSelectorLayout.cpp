/*
 * Gives the widget passed in a layout of its own, so it must come without one; that widget owns
 * the label and the returned combo box.
 */
#include "ModeSelectorLayout.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>

QComboBox* buildModeSelector(QWidget* selector, const QString& label, const QStringList& items, int minimumWidth)
{
  auto* layout = new QHBoxLayout(selector);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new QLabel(label, selector));
  auto* comboBox = new QComboBox(selector);
  for (int value = 0; value < items.size(); ++value)
    comboBox->addItem(items.at(value), value);
  comboBox->setMinimumWidth(minimumWidth);
  layout->addWidget(comboBox);
  return comboBox;
}
