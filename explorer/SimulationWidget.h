#pragma once

#include "HitSelection.h"
#include "RunRecord.h"
#include "SceneSummary.h"

#include <QElapsedTimer>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <cstddef>
#include <vector>

class AxisModeSelector;
class HitDetailsCard;
class HitsListCard;
class PrimaryButton;
class QFrame;
class QLabel;
class QSpinBox;
class QSplitter;
class QVBoxLayout;
class RunInputGate;
class RunProgressPanel;
class RunSetupWidget;
class SidePanelWidget;
class SimulationVTKWidget;
class TavoCheckBox;
class TavoMessageBox;
class TerminalWidget;
class TrajectoryDrawModeSelector;

// The simulation page: it starts the requested run and reports how it ended,
// shows the 3-D view above the command terminal, and keeps a side panel with
// the scene summary, the event focus controls and at most one hit card. The
// header holds the back button, the view options and the view export.
class SimulationWidget : public QWidget
{
  Q_OBJECT
public:
  SimulationWidget(QWidget* parent, RunSetupWidget* runSetupWidget);

  // Starts a run, or says that one is already going on.
  void startRun();

  QString sceneInfoText();
  void onRunUpdated();
  void onRunError(QString message);
  void onRunFinished();
  void onShowTitleClicked();
  void onShowLegendClicked();
  void openTitleEditor();
  void copySceneInfo();
  void openExportViewDialog();
  void openExportAllDialog();
  void applyTheme();
  void onShowNeighborsRequested(std::vector<HitIndexPair>* neighbors);
  void onShowHitsRequested(std::vector<HitIndexPair>* hits);
  void setSplitterPaneShown(QSplitter* splitter, int pane, bool shown);

  QLabel* sceneInfoLabel = nullptr;
  TerminalWidget* terminalWidget = nullptr;
  int firstEventId = 0;
  int lastEventId = 0;
  RunRecord currentRunRecord;
  PrimaryButton* editTitleButton = nullptr;
  TavoCheckBox* showTitleCheckBox = nullptr;
  TavoCheckBox* showLegendCheckBox = nullptr;
  SimulationVTKWidget* simulationView = nullptr;
  QWidget* viewContainer = nullptr;
  RunSetupWidget* runSetupWidget = nullptr;
  QPointer<HitDetailsCard> hitDetailsCard;
  QPointer<HitsListCard> hitsListCard;
  SidePanelWidget* sceneInfoPanel = nullptr;
  QSplitter* sideSplitter = nullptr;
  QFrame* focusSeparator = nullptr;
  QVBoxLayout* sideLayout = nullptr;
  QLabel* eventFocusLabel = nullptr;
  QSpinBox* eventSpinBox = nullptr;
  PrimaryButton* showAllButton = nullptr;
  PrimaryButton* exportAllButton = nullptr;
  QPointer<TavoMessageBox> runToast;
  QList<int> savedSplitterSizes;
  AxisModeSelector* axisModeSelector = nullptr;
  TrajectoryDrawModeSelector* trajectoryDrawModeSelector = nullptr;
  PrimaryButton* backButton = nullptr;
  PrimaryButton* exportViewButton = nullptr;
  QPointer<TavoMessageBox> noticeToast;
  // Shown while a run goes on, however it was started; the main window
  // places it below its pages, so that it is seen from every page.
  RunProgressPanel* runProgressPanel = nullptr;

signals:
  void goBackRequested();
  void runFinished();

public slots:
  void onEventFocusChanged(int newIndex);
  void onEventFocusChangedForSingleEvent(int newIndex);
  void showAllEventsRequested();
  void showDetailFor(EventHit hit, int hitIndex);
  void destroyHitDetailsCard();
  void destroyHitsListCard();
  void requestNearestNeighbors(std::size_t eventId, std::size_t hitIndex, double radius);

private:
  void buildHeader(QVBoxLayout* mainLayout);
  void buildSidePanel(QLayout* body);
  void buildViewColumn(QLayout* body);
  // Copies the current run's record; false, with a notice, when the kernel
  // has no current run.
  bool refreshCurrentRunRecord();
  // The scene summary and the event selection for the run the view loaded.
  void describeLoadedRun();
  // Whether newIndex names a recorded event; otherwise says so.
  bool isRecordedEvent(int newIndex);
  void showNotice(const QString& message);
  // Shows the summary of the configuration now, its pane fitted to it.
  void showSceneInfo();
  void connectListCard(HitsListCard* card);
  // Progress and Stop of the run the kernel has just begun.
  void beginRunProgress();
  void updateRunProgress();
  void stopRun();
  void endRunProgress();

  // What the summary shows of the detector solid, measured while no run is
  // going on: a run must not build a solid per step.
  DetectorFacts detectorFacts;
  bool runErrorReported = false;
  QElapsedTimer lastProgressUpdate;
  QElapsedTimer lastViewRepaint;
  QElapsedTimer runClock;
  QElapsedTimer lastProgressShown;
  RunInputGate* runInputGate = nullptr;
};
