#pragma once

#include <QWidget>

class QComboBox;

// "Trajectory Color:" and a combo box of the four ways to colour trajectories.
// It only announces the choice; building it announces nothing.
class TrajectoryDrawModeSelector : public QWidget
{
  Q_OBJECT
public:
  enum DrawMode {
    ByCharge = 0,
    ByParticleType = 1,
    ByInitialEnergy = 2,
    ByTrackHierarchy = 3,
  };
  Q_ENUM(DrawMode)

  explicit TrajectoryDrawModeSelector(QWidget* parent = nullptr);

  void applyTheme();

  QComboBox* comboBox = nullptr;

signals:
  void drawModeSelected(DrawMode mode);

public slots:
  void onSelectionChanged(int index);
};
