#pragma once

#include <QWidget>

class QComboBox;

// "Axis:" and a combo box of the three ways to show coordinate axes. It only
// announces the choice; building it announces nothing.
class AxisModeSelector : public QWidget
{
  Q_OBJECT
public:
  enum AxisMode {
    InCorner = 0,
    InScene = 1,
    Hidden = 2,
  };
  Q_ENUM(AxisMode)

  explicit AxisModeSelector(QWidget* parent = nullptr);

  void applyTheme();

  QComboBox* comboBox = nullptr;

signals:
  void axisModeSelected(AxisMode mode);

public slots:
  void onSelectionChanged(int index);
};
