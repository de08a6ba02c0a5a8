#pragma once

#include "ZTRObjectConfiguration.h"

#include <QWidget>

class AuxilliaryButton;
class BeamCtrlsWidget;
class DetectorCtrlsWidget;
class DoseCtrlsWidget;
class EmissionCtrlsWidget;
class EventCtrlsWidget;
class PrimaryButton;
class QLabel;
class QScrollArea;
class QSplitter;
class QVBoxLayout;
class ZTRObjectCtrlsWidget;
class ZTRSceneCtrlsWidget;
class ZTRScenePreviewer;

// The run-setup panel of the home page: the column of setup panels beside the
// scene preview, and the row of load, save, discard, settings and RUN buttons.
// The panels write straight into runConfiguration; this widget keeps no copy.
class RunSetupWidget : public QWidget
{
  Q_OBJECT
public:
  explicit RunSetupWidget(QWidget* parent);

  // The owner connects its clicked signal to the settings dialog.
  AuxilliaryButton* settingsButton = nullptr;

signals:
  void runRequested();
  void requestDetectorRegeneration();

private:
  PrimaryButton* runButton = nullptr;
  bool configurationLocked = false;
};
