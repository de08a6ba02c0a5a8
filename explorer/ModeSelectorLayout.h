#pragma once

#include <QString>
#include <QStringList>

class QComboBox;
class QWidget;

// The common build of the view option selectors: a label and a combo box in a
// row without margins, the items numbered by their position as user data.
QComboBox* buildModeSelector(QWidget* selector, const QString& label, const QStringList& items, int minimumWidth);
