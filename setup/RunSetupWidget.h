#pragma once

#include "ZTRObjectConfiguration.h"

#include <QEvent>
#include <QWidget>

class AuxilliaryButton;
class BeamCtrlsWidget;
class DetectorCtrlsWidget;
class DoseCtrlsWidget;
class EmissionCtrlsWidget;
class EventCtrlsWidget;
class PrimaryButton;
class QFrame;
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
// RUN locks the setup until the run has ended; input on a locked panel offers
// a restart that keeps the configuration.
class RunSetupWidget : public QWidget
{
  Q_OBJECT
public:
  explicit RunSetupWidget(QWidget* parent);

  bool eventFilter(QObject* watched, QEvent* event) override;

  // The modal restart prompt: "Cancel" or a restart that keeps the
  // configuration; returns when it is closed.
  void showRestartDialog(QWidget* parent, const QString& title, const QString& message, double height);

  bool isConfigurationLocked() const { return configurationLocked; }

  PrimaryButton* runButton = nullptr;
  DetectorCtrlsWidget* detectorPanel = nullptr;
  BeamCtrlsWidget* beamPanel = nullptr;
  DoseCtrlsWidget* dosePanel = nullptr;
  EventCtrlsWidget* runControlPanel = nullptr;
  ZTRSceneCtrlsWidget* sceneObjectsPanel = nullptr;
  // The owner connects its clicked signal to the settings dialog.
  AuxilliaryButton* settingsButton = nullptr;
  ZTRScenePreviewer* scenePreviewer = nullptr;
  QSplitter* splitter = nullptr;
  QLabel* titleLabel = nullptr;
  QWidget* panelColumn = nullptr;
  QVBoxLayout* panelColumnLayout = nullptr;
  QScrollArea* outerScrollArea = nullptr;
  EmissionCtrlsWidget* emitterPanel = nullptr;
  AuxilliaryButton* loadButton = nullptr;
  AuxilliaryButton* saveButton = nullptr;
  QFrame* fileButtonsLine = nullptr;
  AuxilliaryButton* discardButton = nullptr;
  QFrame* discardButtonLine = nullptr;

  // The scene-object editors in column order.
  QList<ZTRObjectCtrlsWidget*> objectPanels() const;

signals:
  void runRequested();
  void requestDetectorRegeneration();

public slots:
  void updateDetectorPositionIfNeeded();
  void updateGridOriginIfNeeded();
  void onObjectConfigChanged(ZTRObjectConfiguration updated);
  void onObjectDeleteRequested(QString uuid);
  void onObjectCloneRequested(ZTRObjectConfiguration source);
  // Connected to the end of every run, successful or not: the setup can be
  // edited again.
  void unlockConfiguration();

private:
  void applyTheme();
  void focusEmitterPanel();
  void focusDetectorPanel();
  void focusObjectPanel(QString uuid);
  void addSceneObject();
  // False, after telling the user, when the scene holds as many objects as it may.
  bool sceneHasRoom();
  void onRunClicked();
  // Before a run: refuses a grid beyond the world, and asks before running a
  // grid that leaves part of the detector out; true to go on.
  bool confirmDoseGrid();
  void onLoadClicked();
  void onSaveClicked();
  void onDiscardClicked();
  void reloadFromConfiguration();
  void rebuildObjectPanels();
  void wireObjectPanel(ZTRObjectCtrlsWidget* editor);
  ZTRObjectCtrlsWidget* makeObjectPanel(const ZTRObjectConfiguration& config, bool collapsed);
  void retireObjectPanel(ZTRObjectCtrlsWidget* editor);

  bool configurationLocked = false;
  QEvent::Type pendingRelease = QEvent::None;
};

// The prompts' texts, with the program's short name filled in.
QString runAgainPromptMessage();
QString lockedPromptMessage();
QString restartButtonText();
