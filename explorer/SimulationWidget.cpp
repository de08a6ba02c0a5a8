/*
 * Runs the results page around the 3-D view: starts runs, shows their progress and, at their end,
 * lets the user look through events, hits and neighbours. A run passes through startRun,
 * beginRunProgress and onRunFinished, while results reach the page from the view's
 * runResultsLoaded, also for runs it did not start. A choice of what to show first sets the hit
 * manager's displayMode, then calls onEventFocusChanged, which reads that mode and rebuilds the
 * side cards to match. At most one list card and one detail card are held, and both are deleted
 * through the event loop because their own signals can lead to their removal.
 */
#include "SimulationWidget.h"

#include "AxisModeSelector.h"
#include "ColorLegend.h"
#include "DoseMap.h"
#include "EventLoopYield.h"
#include "ExportSelectedDataDialog.h"
#include "HitDetailsCard.h"
#include "HitManager.h"
#include "HitsInteractorStyle.h"
#include "HitsListCard.h"
#include "PrimaryButton.h"
#include "RunInputGate.h"
#include "RunProgressPanel.h"
#include "RunSetupWidget.h"
#include "RunWorker.h"
#include "SidePanelWidget.h"
#include "SimulationVTKWidget.h"
#include "SnapshotExportWidget.h"
#include "TavoCheckBox.h"
#include "TavoMessageBox.h"
#include "TerminalWidget.h"
#include "ThemeManager.h"
#include "ThemeStyleSheets.h"
#include "TitleEditorPopup.h"
#include "TrajectoryDrawModeSelector.h"

#include "G4Run.hh"
#include "G4RunManager.hh"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QSplitter>
#include <QVBoxLayout>

#include <algorithm>

#include <vtkGenericOpenGLRenderWindow.h>

namespace {

// Progress arrives once a step; the summary follows at most this often, so
// that the page costs the run next to nothing.
constexpr qint64 progressIntervalMs = 50;
// During a run the kernel's viewer holds only the scene's volumes (the hits
// and tracks are drawn at its end), so the view is redrawn only this often:
// a frame of a window holding a 3-D view costs the run as much as thousands
// of hits.
constexpr qint64 viewRepaintIntervalMs = 250;
// The progress of a run is shown this often, as the event loop turns
// between the run's events.
constexpr qint64 runProgressIntervalMs = 100;

// Gives the colour as #rrggbb for a style sheet, without its transparency: red at alpha 45 and red
// at alpha 255 both give "#ff0000".
QString opaqueName(QColor color)
{
  color.setAlpha(255);
  return color.name(QColor::HexRgb);
}


} // namespace

// The order matters: the three build methods create the widgets that the connections and
// applyTheme use without a null test. buildSidePanel already calls sceneInfoText while
// simulationView does not yet exist, so that text must not depend on the view.
SimulationWidget::SimulationWidget(QWidget* parent, RunSetupWidget* runSetup)
  : QWidget(parent)
  , runSetupWidget(runSetup)
{
  setAutoFillBackground(true);
  auto* mainLayout = new QVBoxLayout(this);
  buildHeader(mainLayout);
  auto* body = new QHBoxLayout;
  body->setSpacing(10);
  mainLayout->addLayout(body, 1);
  buildSidePanel(body);
  buildViewColumn(body);

  connect(exportViewButton, &QPushButton::clicked, this, &SimulationWidget::openExportViewDialog);
  connect(backButton, &QPushButton::clicked, this, &SimulationWidget::goBackRequested);
  connect(editTitleButton, &QPushButton::clicked, this, &SimulationWidget::openTitleEditor);
  // Uses clicked, which Qt emits for a user's click but not for setChecked: code that ticks this
  // box or the legend's must update the view itself.
  connect(showTitleCheckBox, &QCheckBox::clicked, this, &SimulationWidget::onShowTitleClicked);
  connect(showLegendCheckBox, &QCheckBox::clicked, this, &SimulationWidget::onShowLegendClicked);
  connect(exportAllButton, &QPushButton::clicked, this, &SimulationWidget::openExportAllDialog);
  connect(ThemeManager::instance(), &ThemeManager::themeChanged, this, &SimulationWidget::applyTheme);
  // The page also works without a setup widget; then nothing here asks the view for new geometry
  // or unlocks a configuration.
  if (runSetupWidget != nullptr) {
    connect(runSetupWidget, &RunSetupWidget::requestDetectorRegeneration, simulationView,
            &SimulationVTKWidget::reloadGeometry);
    // Every run that ends, successful or not, opens the setup for the next.
    connect(this, &SimulationWidget::runFinished, runSetupWidget, &RunSetupWidget::unlockConfiguration);
  }
  connect(simulationView, &SimulationVTKWidget::focusMovedTo, this, &SimulationWidget::showDetailFor);
  connect(simulationView, &SimulationVTKWidget::runStarted, this, &SimulationWidget::beginRunProgress);
  connect(runProgressPanel, &RunProgressPanel::stopRequested, this, &SimulationWidget::stopRun);
  connect(runInputGate, &RunInputGate::closedByItself, this, &SimulationWidget::endRunProgress);

  // A run typed in the terminal has no worker of this page to report its end;
  // the page still describes the run that its view now shows, all of its
  // events, and drops the cards and the selection made in the run before.
  connect(simulationView, &SimulationVTKWidget::runResultsLoaded, this, [this] {
    endRunProgress();
    // The cards of the run before name hits that are gone, whoever started
    // the new run.
    destroyHitDetailsCard();
    destroyHitsListCard();
    // For a run that this page still counts as in progress, the description is left to
    // onRunFinished, and the switch to all events is skipped.
    if (runInProgress)
      return;
    describeLoadedRun();
    showAllEventsRequested();
  });
  // QOverload names the int form of valueChanged, which is needed where Qt also has a text form.
  // The signal comes for changes made in code too, so onEventFocusChanged blocks it when it writes
  // to the box.
  connect(eventSpinBox, QOverload<int>::of(&QSpinBox::valueChanged), this,
          &SimulationWidget::onEventFocusChangedForSingleEvent);
  connect(showAllButton, &QPushButton::clicked, this, &SimulationWidget::showAllEventsRequested);
  connect(axisModeSelector, &AxisModeSelector::axisModeSelected, simulationView, &SimulationVTKWidget::applyAxisMode);
  // The signal goes straight to the hit manager and not through the view, so the view's
  // constructor must have made the manager by now.
  connect(trajectoryDrawModeSelector, &TrajectoryDrawModeSelector::drawModeSelected, simulationView->hitManager.data(),
          &HitManager::setDrawMode);
  applyTheme();
}

void SimulationWidget::buildHeader(QVBoxLayout* mainLayout)
{
  auto* header = new QHBoxLayout;
  backButton = new PrimaryButton(QStringLiteral("X"), this);
  backButton->setFixedSize(40, 40);
  header->addWidget(backButton);

  auto* title = new QLabel(QStringLiteral("SIMULATION EXPLORER:"), this);
  QFont font = title->font();
  font.setWeight(75);
  font.setItalic(true);
  font.setPointSize(20);
  title->setFont(font);
  title->setAlignment(Qt::AlignVCenter);
  header->addWidget(title);
  header->addStretch();

  editTitleButton = new PrimaryButton(QStringLiteral("Edit Title"), this);
  // Hidden until onShowTitleClicked finds the title box ticked: editing is offered only along with
  // a shown title.
  editTitleButton->hide();
  header->addWidget(editTitleButton);
  showTitleCheckBox = new TavoCheckBox(QStringLiteral("Show Title:"), this);
  // Right-to-left layout puts the text to the left of its box, which is why the captions end in a
  // colon.
  showTitleCheckBox->setLayoutDirection(Qt::RightToLeft);
  header->addWidget(showTitleCheckBox);
  header->addSpacing(8);
  showLegendCheckBox = new TavoCheckBox(QStringLiteral("Show Legend:"), this);
  showLegendCheckBox->setLayoutDirection(Qt::RightToLeft);
  header->addWidget(showLegendCheckBox);
  header->addSpacing(15);
  axisModeSelector = new AxisModeSelector(this);
  header->addWidget(axisModeSelector);
  header->addSpacing(5);
  trajectoryDrawModeSelector = new TrajectoryDrawModeSelector(this);
  header->addWidget(trajectoryDrawModeSelector);
  exportViewButton = new PrimaryButton(QStringLiteral("Export View ▶"), this);
  header->addWidget(exportViewButton);
  mainLayout->addLayout(header);
}

void SimulationWidget::buildSidePanel(QLayout* body)
{
  sceneInfoPanel = new SidePanelWidget(this, QStringLiteral("Scene Info:"));

  auto* scenePane = new QWidget(sceneInfoPanel);
  // With the Maximum policy the pane may shrink below its size hint but does not grow past it, so
  // spare height is left to the focus pane.
  scenePane->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
  auto* sceneLayout = new QVBoxLayout(scenePane);
  sceneLayout->setContentsMargins(0, 0, 0, 0);
  sceneInfoLabel = new QLabel(sceneInfoText(), scenePane);
  sceneInfoLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
  sceneLayout->addWidget(sceneInfoLabel);
  auto* copyRow = new QHBoxLayout;
  copyRow->setContentsMargins(0, 0, 0, 0);
  auto* copyButton = new PrimaryButton(QStringLiteral("Copy Scene Info"), scenePane);
  copyRow->addWidget(copyButton);
  sceneLayout->addLayout(copyRow);
  sceneLayout->addSpacing(5);
  connect(copyButton, &QPushButton::clicked, this, &SimulationWidget::copySceneInfo);

  auto* focusPane = new QWidget(sceneInfoPanel);
  sideLayout = new QVBoxLayout(focusPane);
  sideLayout->setContentsMargins(0, 0, 0, 0);
  // Cards are appended to this layout below the export button; top alignment keeps the controls
  // together when no card is there.
  sideLayout->setAlignment(Qt::AlignTop);
  sideLayout->addSpacing(10);
  focusSeparator = new QFrame(focusPane);
  focusSeparator->setFrameShape(QFrame::HLine);
  focusSeparator->setFrameShadow(QFrame::Plain);
  focusSeparator->setFixedHeight(1);
  sideLayout->addWidget(focusSeparator);
  eventFocusLabel = new QLabel(QStringLiteral("Event ID Focus:"), focusPane);
  QFont bold = eventFocusLabel->font();
  bold.setWeight(75);
  eventFocusLabel->setFont(bold);
  sideLayout->addWidget(eventFocusLabel);
  auto* focusRow = new QHBoxLayout;
  eventSpinBox = new QSpinBox(focusPane);
  showAllButton = new PrimaryButton(QStringLiteral("Show All"), focusPane);
  focusRow->addWidget(eventSpinBox);
  focusRow->addWidget(showAllButton);
  sideLayout->addLayout(focusRow);
  exportAllButton = new PrimaryButton(QStringLiteral("Export All ▶"), focusPane);
  sideLayout->addWidget(exportAllButton);
  sideLayout->addSpacing(10);

  sideSplitter = new QSplitter(Qt::Vertical, sceneInfoPanel);
  sceneInfoPanel->contentLayout->setAlignment(Qt::AlignTop);
  sceneInfoPanel->contentLayout->addWidget(sideSplitter);
  // Preferred, not Minimum: a tall hit card then scrolls inside the column
  // instead of making the window grow to hold it.
  sideSplitter->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  // The order fixes the indices used elsewhere: pane 0 is the scene summary, which
  // setSplitterPaneShown folds away, and pane 1 holds the event focus and the cards.
  sideSplitter->addWidget(scenePane);
  sideSplitter->addWidget(focusPane);
  sideSplitter->setStretchFactor(0, 0);
  sideSplitter->setStretchFactor(1, 0);
  sideSplitter->setStyleSheet(QStringLiteral("QSplitter::handle { background-color: %1; }")
                                .arg(ThemeStyleSheets::colorName(ThemeManager::instance()->secondary(), 45)));
  body->addWidget(sceneInfoPanel);
  // Caps the pane at the height of its present text, so dragging the handle cannot open an empty
  // strip under it. showSceneInfo moves this cap whenever the text changes.
  scenePane->setMaximumHeight(scenePane->sizeHint().height());
}

void SimulationWidget::buildViewColumn(QLayout* body)
{
  auto* column = new QVBoxLayout;
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  viewContainer = new QWidget(this);
  viewContainer->setAutoFillBackground(true);
  auto* frame = new QVBoxLayout(viewContainer);
  // The two-pixel margin leaves a rim of the container visible around the view; applyTheme colours
  // it, and that rim is the view's frame.
  frame->setContentsMargins(2, 2, 2, 2);
  simulationView = new SimulationVTKWidget(this);
  // A small explicit minimum lets the splitter squeeze the view to a strip in favour of the
  // terminal, whatever minimum the view would ask for by itself.
  simulationView->setMinimumHeight(6);
  frame->addWidget(simulationView);

  terminalWidget = new TerminalWidget(this);
  runProgressPanel = new RunProgressPanel(this);
  runInputGate = new RunInputGate(this);
  auto* splitter = new QSplitter(Qt::Vertical, this);
  splitter->addWidget(viewContainer);
  splitter->addWidget(terminalWidget);
  // Height gained when the window grows goes to the view, and the terminal keeps its own.
  splitter->setStretchFactor(0, 1);
  splitter->setStretchFactor(1, 0);
  splitter->setChildrenCollapsible(false);
  splitter->setSizes({9999, 160});
  column->addWidget(splitter, 1);
  // The progress panel is in no layout; it is placed over the page, so showing it moves none of
  // the other widgets.
  runProgressPanel->placeOver(this);
  // QLayout has no addLayout, hence the cast. It holds because the constructor passes a
  // QHBoxLayout; a layout that is not a QBoxLayout would make this undefined behaviour.
  static_cast<QBoxLayout*>(body)->addLayout(column, 1);
}

// Picks the source of the summary: the current run's record if it has a configuration, otherwise
// the forms with freshly measured or kept detector facts. The leading :: is needed because the
// member currentRunRecord hides the function of the same name.
QString SimulationWidget::sceneInfoText()
{
  // Once a run has begun the summary is that run's, as it was made: the
  // forms may have moved on since, or a run typed in the terminal may have
  // set its own gun and number of events.
  if (const RunRecord* run = ::currentRunRecord(); run != nullptr && run->configuration)
    return sceneSummaryText(*run);
  // While a run goes on the configuration is locked: the last measurement holds.
  if (!runInProgress)
    detectorFacts = measureDetector();
  return sceneSummaryText(runConfiguration, detectorFacts);
}

void SimulationWidget::showSceneInfo()
{
  const QString text = sceneInfoText();
  // onRunUpdated comes here many times in a run, mostly with the same text; leaving now spares the
  // layout work below.
  if (text == sceneInfoLabel->text())
    return;
  sceneInfoLabel->setText(text);
  // The pane is as tall as its summary: a line more than at start (a dose
  // grid set since) would otherwise push the last one out of sight.
  QWidget* pane = sceneInfoLabel->parentWidget();
  // Read after setText, so the hint already counts the new lines.
  const int wanted = pane->sizeHint().height();
  pane->setMaximumHeight(wanted);
  pane->updateGeometry();
  sideSplitter->updateGeometry();
  // A shown pane gets the height from the focus pane below it; a collapsed
  // one stays collapsed.
  const QList<int> sizes = sideSplitter->sizes();
  // The sum of both panes stays the same. With sizes 180 and 420 and a wanted height of 200, the
  // panes get 200 and 400; the lower bound of 0 covers a summary taller than both together.
  if (sizes.size() == 2 && sizes.at(0) > 0 && sizes.at(0) != wanted)
    sideSplitter->setSizes({wanted, std::max(0, sizes.at(0) + sizes.at(1) - wanted)});
}

// Starts one run, and refuses with a message while another is going on. What the last run left is
// cleared before the worker starts, so the new run begins with empty records, an empty dose map
// and no error flag.
void SimulationWidget::startRun()
{
  if (runInProgress) {
    TavoMessageBox::information(this, QStringLiteral("⚠️ Run in Progress"),
                                QStringLiteral("A run is currently in progress. Please wait for this run to finish "
                                               "before beginning a new run."));
    return;
  }
  // Cleared before showSceneInfo, so that the summary is not built from a record of the run
  // before.
  runRecords.clear();
  doseMap.clear();
  showSceneInfo();
  runErrorReported = false;
  // An invalid timer lets the first update through at once, whereas the view's timer below is
  // started and so holds the first repaint back.
  lastProgressUpdate.invalidate();
  // The first frame of the run comes an interval into it: until then the
  // view has nothing new to show.
  lastViewRepaint.start();
  auto* worker = new RunWorker(this);
  connect(worker, &RunWorker::finished, this, &SimulationWidget::onRunFinished);
  connect(worker, &RunWorker::hasUpdates, this, &SimulationWidget::onRunUpdated);
  connect(worker, &RunWorker::error, this, &SimulationWidget::onRunError);
  // Started after the connections, so that no signal sent early in the run is missed.
  worker->start();
}

// Thins the worker's updates in two stages. With updates at 10, 40, 70 and 260 ms after startRun,
// the one at 10 refreshes the summary, 40 is dropped as only 30 ms later, 70 refreshes the summary
// alone, and 260 also repaints the view. A repaint can thus come only with an update that passed
// the first test.
void SimulationWidget::onRunUpdated()
{
  if (lastProgressUpdate.isValid() && lastProgressUpdate.elapsed() < progressIntervalMs)
    return;
  lastProgressUpdate.start();
  // The label repaints itself when its text changes; the rest of the page
  // shows nothing that a run changes.
  showSceneInfo();
  if (lastViewRepaint.isValid() && lastViewRepaint.elapsed() < viewRepaintIntervalMs)
    return;
  lastViewRepaint.start();
  // update() only asks for a paint; Qt merges such requests and paints when the event loop turns.
  simulationView->update();
}

// Called through the view's runStarted, so a run typed in the terminal gets the same panel, Stop
// button and clock. It needs the kernel's current run for the event total, and does nothing
// without one.
void SimulationWidget::beginRunProgress()
{
  const G4RunManager* manager = G4RunManager::GetRunManager();
  const G4Run* run = manager != nullptr ? manager->GetCurrentRun() : nullptr;
  if (run == nullptr)
    return;
  runClock.start();
  runProgressPanel->begin(run->GetNumberOfEventToBeProcessed());
  // Only Stop answers while the run holds the thread; the rest of the
  // window waits for the run's end.
  runInputGate->open(runProgressPanel->stopButton);
  // Brought up to date as the run lets the event loop turn, which then
  // paints it: a timer of the loop's own comes only now and then while the
  // run keeps the loop busy.
  lastProgressShown.start();
  // The hook keeps a pointer to this page and is called at yields, so endRunProgress has to remove
  // it. Yields also happen outside a run, when onEventFocusChanged gathers long lists.
  setYieldHook([this] {
    if (lastProgressShown.elapsed() >= runProgressIntervalMs)
      updateRunProgress();
  });
}

void SimulationWidget::updateRunProgress()
{
  const G4RunManager* manager = G4RunManager::GetRunManager();
  const G4Run* run = manager != nullptr ? manager->GetCurrentRun() : nullptr;
  // Between runs, or once the panel has been put away, there is nothing to update.
  if (run == nullptr || runProgressPanel->isHidden())
    return;
  // Restarted here and not in the hook, so the interval counts from the last progress really
  // shown.
  lastProgressShown.start();
  // The first figure is the events processed so far and the second the run's total, for example
  // 250 of 1000.
  runProgressPanel->showProgress(run->GetNumberOfEvent(), run->GetNumberOfEventToBeProcessed(), runClock.elapsed());
}

void SimulationWidget::stopRun()
{
  // A stop request that arrives when no run holds the gate is ignored, so it neither reaches the
  // kernel nor leaves the panel saying that a run is stopping.
  if (!runInputGate->isOpen())
    return;
  // A soft abort: the event in hand is finished, and the run ends as any run
  // does, with the results of the events done.
  if (G4RunManager* manager = G4RunManager::GetRunManager())
    manager->AbortRun(true);
  runProgressPanel->showStopping();
}

// Undoes beginRunProgress. Several paths lead here (results loaded, worker finished, error, gate
// closed by itself), and one run can take more than one of them, so every step must bear being
// repeated. The hook goes first, so no progress is drawn while the rest closes.
void SimulationWidget::endRunProgress()
{
  setYieldHook({});
  runInputGate->close();
  runProgressPanel->end();
}

void SimulationWidget::onRunError(QString message)
{
  // Must come before the message box: while the gate is open only Stop answers, and the box could
  // not be clicked away.
  endRunProgress();
  // Set before the box opens, since its event loop may deliver the worker's finished signal.
  // onRunFinished then skips both its success notice and its own runFinished, which is sent from
  // here instead.
  runErrorReported = true;
  TavoMessageBox::critical(nullptr, QStringLiteral("Run Error"), message);
  emit runFinished();
}

void SimulationWidget::onRunFinished()
{
  endRunProgress();
  if (!runErrorReported) {
    // One toast window serves every run: making a window costs more than the
    // notice is worth. A toast clicked away is gone, and then made again.
    if (runToast == nullptr)
      runToast = new TavoMessageBox(this, true);
    // The :: reaches the global function, not the member of the same name. A record without a
    // configuration has no event count to quote, so it gets the general message.
    const RunRecord* run = ::currentRunRecord();
    if (run != nullptr && run->stopped && run->configuration)
      runToast->showToast(QString(), QStringLiteral("Simulation stopped after %1 of %2 events.")
                                       .arg(run->eventsDone)
                                       .arg(run->configuration->eventCount));
    else
      runToast->showToast(QString(), QStringLiteral("Simulation completed successfully!"));
    emit runFinished();
  }
  // Done after a failed run too, so the summary and the event range follow whatever record there
  // is.
  describeLoadedRun();
}

// Brings the summary, the spin box limit and the range label in line with the run. If there are no
// events, the limit and the label stay as they were.
void SimulationWidget::describeLoadedRun()
{
  showSceneInfo();
  // The order of the tests matters: with no records, refreshCurrentRunRecord is not called and so
  // shows no notice; first() and last() below need at least one event.
  if (runRecords.isEmpty() || !refreshCurrentRunRecord() || currentRunRecord.events.isEmpty())
    return;
  firstEventId = currentRunRecord.events.first().eventID;
  lastEventId = currentRunRecord.events.last().eventID;
  // If the box stands above the new limit, Qt lowers its value and emits valueChanged, which can
  // focus that event: a box at 80 with a new maximum of 49 moves to 49. The label is written after
  // this, so its text is the one that stays.
  eventSpinBox->setMaximum(lastEventId);
  eventFocusLabel->setText(QStringLiteral("Showing All Events (IDs %1-%2):").arg(firstEventId).arg(lastEventId));
}

// Sets currentRunRecord from the kernel's current run. Without a run it shows a notice, returns
// false and leaves the member as it was, so callers must test the result before using it.
bool SimulationWidget::refreshCurrentRunRecord()
{
  const G4RunManager* manager = G4RunManager::GetRunManager();
  const G4Run* run = manager != nullptr ? manager->GetCurrentRun() : nullptr;
  if (run == nullptr) {
    showNotice(QStringLiteral("The kernel has no current run, so there are no results to show."));
    return false;
  }
  // Records are keyed by the run number as text, so run 3 is looked up as "3".
  currentRunRecord = findOrCreateRunRecord(std::to_string(run->GetRunID()));
  return true;
}

// A new notice replaces the one before, so a row of refused event numbers does not pile up
// windows.
void SimulationWidget::showNotice(const QString& message)
{
  if (noticeToast != nullptr)
    noticeToast->deleteLater();
  noticeToast = new TavoMessageBox(this, true);
  noticeToast->showToast(QString(), message);
}

void SimulationWidget::onShowTitleClicked()
{
  const bool shown = showTitleCheckBox->isChecked();
  simulationView->setTitleVisible(shown);
  editTitleButton->setVisible(shown);
}

void SimulationWidget::onShowLegendClicked()
{
  simulationView->setLegendVisible(showLegendCheckBox->isChecked());
}

void SimulationWidget::openTitleEditor()
{
  auto* popup = new TitleEditorPopup(simulationView->autoTitle, simulationView->customTitle, this);
  // A popup window is placed in screen coordinates; the button's height as offset puts its top
  // edge right under the button.
  popup->move(editTitleButton->mapToGlobal(QPoint(0, editTitleButton->height())));
  connect(popup, &TitleEditorPopup::titleApplied, this,
          [this](const QString& title) { simulationView->setTitle(title); });
  popup->show();
  // Focus is given after show(), so that typing goes straight into the line.
  popup->lineEdit->setFocus(Qt::OtherFocusReason);
}

void SimulationWidget::copySceneInfo()
{
  QApplication::clipboard()->setText(sceneInfoLabel->text(), QClipboard::Clipboard);
}

void SimulationWidget::openExportViewDialog()
{
  QDialog dialog(this);
  // The name ties the style rule to this dialog alone; a rule for QWidget would also recolour the
  // controls inside it.
  dialog.setObjectName(QStringLiteral("ExportDialog"));
  ThemeManager* theme = ThemeManager::instance();
  dialog.setStyleSheet(QStringLiteral("#ExportDialog { background-color: %1; color: %2; }")
                         .arg(opaqueName(theme->primary()), opaqueName(theme->secondary())));
  auto* layout = new QVBoxLayout(&dialog);
  // The exporter is handed the live view, legend and title label, not copies. That is why the
  // scene is rendered again and the widget repainted once the dialog has closed.
  layout->addWidget(
    new SnapshotExportWidget(&dialog, simulationView, simulationView->colorLegend, simulationView->titleLabel));
  dialog.exec();
  if (vtkRenderWindow* window = simulationView->QVTKOpenGLNativeWidget::renderWindow())
    window->Render();
  simulationView->update();
}

void SimulationWidget::openExportAllDialog()
{
  if (runRecords.isEmpty() || !refreshCurrentRunRecord() || currentRunRecord.events.isEmpty())
    return;
  // The view's copy of the run holds each hit in the colour it is drawn in
  // (the legend's scale); the record's hits carry no colour of their own.
  const std::vector<EventData>& shown = simulationView->loadedEvents();
  // A quick test that view and record hold the same run: equal count and equal first and last
  // event IDs. The record is known to have events here, so equal counts also guarantee that
  // front() and back() exist. If the test fails, the record's own events are exported.
  const bool showsThisRun = shown.size() == static_cast<std::size_t>(currentRunRecord.events.size())
                            && shown.front().eventID == currentRunRecord.events.first().eventID
                            && shown.back().eventID == currentRunRecord.events.last().eventID;
  auto* dialog = showsThisRun ? new ExportSelectedDataDialog(QVector<EventData>(shown.begin(), shown.end()), this)
                              : new ExportSelectedDataDialog(currentRunRecord.events, this);
  dialog->exec();
  dialog->deleteLater();
}

void SimulationWidget::applyTheme()
{
  ThemeManager* theme = ThemeManager::instance();
  QPalette pal = palette();
  pal.setColor(QPalette::All, QPalette::Window, theme->primary());
  pal.setColor(QPalette::All, QPalette::WindowText, theme->secondary());
  setPalette(pal);
  QPalette frame = viewContainer->palette();
  // The container takes the secondary colour as its background, which makes the rim around the
  // view stand out from the page.
  frame.setColor(QPalette::All, QPalette::Window, theme->secondary());
  viewContainer->setPalette(frame);
  eventSpinBox->setStyleSheet(ThemeStyleSheets::spinBox());
  focusSeparator->setStyleSheet(QStringLiteral("color: %1; background-color: %2;")
                                  .arg(opaqueName(theme->secondary()), opaqueName(theme->primary())));
  const QString labelStyle =
    QStringLiteral("background-color: transparent; color: %1;").arg(opaqueName(theme->secondary()));
  sceneInfoLabel->setStyleSheet(labelStyle);
  eventFocusLabel->setStyleSheet(labelStyle);
  update();
}

// ---- Event focus and hit cards ----

void SimulationWidget::setSplitterPaneShown(QSplitter* splitter, int pane, bool shown)
{
  // Folds one pane of a two-pane splitter away or brings it back, with the total height unchanged.
  // Hiding pane 0 of 200 and 400 saves those sizes and sets 0 and 600; showing it again asks for
  // 200 and 400.
  QList<int> sizes = splitter->sizes();
  if (sizes.size() != 2 || pane < 0 || pane > 1)
    return;
  const int total = sizes.at(0) + sizes.at(1);
  int size = 0;
  if (shown) {
    // Half the total is the fallback when nothing was saved or the saved size is 0, which is the
    // case after hiding a pane that was already hidden.
    size = (!savedSplitterSizes.isEmpty() && savedSplitterSizes.size() > pane && savedSplitterSizes.at(pane) > 0)
             ? savedSplitterSizes.at(pane)
             : total / 2;
  } else {
    savedSplitterSizes = sizes;
  }
  sizes[pane] = size;
  sizes[1 - pane] = total - size;
  splitter->setSizes(sizes);
}

// Tests a position in the hit manager's events and tells the user when it is out of range. With 50
// events, 49 passes and 50 brings the notice "0 to 49". An empty list has its own message, as
// count - 1 would wrap around for an unsigned zero.
bool SimulationWidget::isRecordedEvent(int newIndex)
{
  const std::size_t count = simulationView->hitManager->events.size();
  if (newIndex >= 0 && static_cast<std::size_t>(newIndex) < count)
    return true;
  if (count == 0)
    showNotice(QStringLiteral("There are no recorded events to show yet."));
  else
    showNotice(QStringLiteral("Event %1 was not recorded: the run holds events 0 to %2.").arg(newIndex).arg(count - 1));
  return false;
}

void SimulationWidget::onEventFocusChangedForSingleEvent(int newIndex)
{
  // Tested before anything changes, so a refused number leaves the mode, the filter text and the
  // export button as they are.
  if (!isRecordedEvent(newIndex))
    return;
  simulationView->filterDescription.clear();
  simulationView->hitManager->displayMode = SingleEvent;
  exportAllButton->hide();
  onEventFocusChanged(newIndex);
}

void SimulationWidget::showAllEventsRequested()
{
  simulationView->filterDescription.clear();
  simulationView->hitManager->displayMode = AllEvents;
  exportAllButton->show();
  // -1 stands for all events. It matches neither card branch in onEventFocusChanged, so no hit
  // list is built for the whole run.
  onEventFocusChanged(-1);
}

void SimulationWidget::onShowNeighborsRequested(std::vector<HitIndexPair>* neighbors)
{
  simulationView->filterDescription.clear();
  simulationView->hitManager->displayMode = NearestNeighbors;
  exportAllButton->hide();
  // Must precede the focus change: -2 makes onEventFocusChanged build its list from the manager's
  // filtered hits.
  simulationView->setFilteredHitMap(neighbors);
  onEventFocusChanged(-2);
}

void SimulationWidget::onShowHitsRequested(std::vector<HitIndexPair>* hits)
{
  // -2 means a set of hits not tied to one event. It stays so when no list card is there to name
  // an event, and the single-event modes below then refuse it with a notice.
  int eventIndex = -2;
  if (hitsListCard != nullptr) {
    simulationView->filterDescription = hitsListCard->filterText;
    simulationView->hitManager->displayMode = hitsListCard->hitDisplayMode;
    eventIndex = hitsListCard->eventIndex;
  }
  simulationView->setFilteredHitMap(hits);
  const int mode = simulationView->hitManager->displayMode;
  if (mode == SingleEvent || mode == FilteredEvent) {
    if (!isRecordedEvent(eventIndex))
      return;
    onEventFocusChanged(eventIndex);
  } else {
    onEventFocusChanged(-2);
  }
}

// Shows what newIndex stands for: 0 and up is one event by position, -1 all events, -2 the
// filtered hits. The caller must have set displayMode first, since labels, the folding of the
// summary and the fate of the list card follow the mode, not the index.
void SimulationWidget::onEventFocusChanged(int newIndex)
{
  HitManager& manager = *simulationView->hitManager;
  if (newIndex >= 0 && static_cast<std::size_t>(newIndex) >= manager.events.size()) {
    isRecordedEvent(newIndex);
    return;
  }
  const int mode = manager.displayMode;
  if (mode == NearestNeighbors || mode == FilteredNeighbors) {
    setSplitterPaneShown(sideSplitter, 0, false);
    eventFocusLabel->setText(QStringLiteral("Select an event or Show All"));
  } else if (mode == AllEvents) {
    setSplitterPaneShown(sideSplitter, 0, true);
    eventFocusLabel->setText(QStringLiteral("Showing All Events (IDs %1-%2):").arg(firstEventId).arg(lastEventId));
  } else {
    setSplitterPaneShown(sideSplitter, 0, false);
    eventFocusLabel->setText(QStringLiteral("Event ID Focus (%1/%2):").arg(newIndex).arg(lastEventId));
    // The box shows the event in focus however it was chosen (a card's link,
    // a filter); showing it must not focus the event a second time.
    const QSignalBlocker quiet(eventSpinBox);
    eventSpinBox->setValue(newIndex);
  }

  // The view is told before the cards are rebuilt, so the selections read from the manager below
  // are taken after the view has answered the change.
  simulationView->onEventIndexChanged(newIndex);
  destroyHitDetailsCard();
  // In the two filter modes the list card stays, since the filter was set in it; it is given new
  // tracks further down instead of being rebuilt with its filter lost.
  if (mode != FilteredNeighbors && mode != FilteredEvent)
    destroyHitsListCard();

  // Copies the selected tracks and, beside each, its position in its event; both lists are filled
  // together and so stay parallel. The counter is passed by reference so that the caller's hit
  // loop and this one share the pace of yields.
  auto selectionTrajectories = [&manager](std::vector<TrajectoryRecord>& trajectories,
                                          std::vector<std::size_t>& indices, std::size_t& counter) {
    for (const TrajectoryIndexPair& pair : manager.selectedTrajectories) {
      // Yields on items 0, 1000, 2000 and so on, which keeps the window answering during long
      // selections. The range tests come after the yield, so they use the events as they are then.
      if (counter++ % 1000 == 0)
        yieldToEventLoop();
      if (pair.first < 0 || static_cast<std::size_t>(pair.first) >= manager.events.size())
        continue;
      const EventData& event = manager.events[static_cast<std::size_t>(pair.first)];
      if (pair.second < 0 || pair.second >= event.trajectories.size())
        continue;
      trajectories.push_back(event.trajectories.at(static_cast<int>(pair.second)));
      indices.push_back(static_cast<std::size_t>(pair.second));
    }
  };

  if (newIndex >= 0) {
    const QString title = QStringLiteral("Event %1").arg(newIndex);
    const EventData& event = manager.events[static_cast<std::size_t>(newIndex)];
    // The list card is still there only in a filter mode; it gets the selected tracks and no new
    // hits.
    if (hitsListCard != nullptr) {
      std::vector<TrajectoryRecord> trajectories;
      std::vector<std::size_t> indices;
      std::size_t counter = 0;
      selectionTrajectories(trajectories, indices, counter);
      hitsListCard->setData(std::move(trajectories), std::move(indices));
      return;
    }
    std::vector<EventHit> hits(event.hits.begin(), event.hits.end());
    // The whole event is listed, so hit i has index i. The card takes indices separately because a
    // filtered list has gaps: hits 4 and 9 of an event stand at places 0 and 1 there.
    std::vector<std::size_t> hitIndices(hits.size());
    for (std::size_t i = 0; i < hitIndices.size(); ++i)
      hitIndices[i] = i;
    std::vector<TrajectoryRecord> trajectories(event.trajectories.begin(), event.trajectories.end());
    std::vector<std::size_t> trajectoryIndices(trajectories.size());
    for (std::size_t i = 0; i < trajectoryIndices.size(); ++i)
      trajectoryIndices[i] = i;
    auto* card = new HitsListCard(std::move(hits), std::move(trajectories), title, this, std::move(hitIndices),
                                  std::move(trajectoryIndices), mode, newIndex);
    hitsListCard = card;
    sideLayout->addWidget(card);
    connectListCard(card);
  } else if (newIndex == -2) {
    std::vector<EventHit> hits;
    std::vector<std::size_t> hitIndices;
    std::vector<TrajectoryRecord> trajectories;
    std::vector<std::size_t> trajectoryIndices;
    std::size_t counter = 0;
    hits.reserve(manager.filteredHits.size());
    hitIndices.reserve(manager.filteredHits.size());
    for (const HitIndexPair& pair : manager.filteredHits) {
      if (counter++ % 1000 == 0)
        yieldToEventLoop();
      // Pairs that no longer fit the loaded events are skipped. These indices are unsigned, so an
      // upper bound is enough, while the track pairs above also need a test for negatives.
      if (pair.first >= manager.events.size()
          || pair.second >= static_cast<std::size_t>(manager.events[pair.first].hits.size()))
        continue;
      hits.push_back(manager.events[pair.first].hits.at(static_cast<int>(pair.second)));
      // Only the index inside the event is kept; which event a hit belongs to is read from the
      // hit's own eventID.
      hitIndices.push_back(pair.second);
    }
    selectionTrajectories(trajectories, trajectoryIndices, counter);
    // A card kept by a filter mode takes the tracks alone; the hits gathered above serve only a
    // new card.
    if (hitsListCard != nullptr) {
      hitsListCard->setData(std::move(trajectories), std::move(trajectoryIndices));
      return;
    }
    auto* card = new HitsListCard(std::move(hits), std::move(trajectories), QStringLiteral("Nearest Neighbors"), this,
                                  std::move(hitIndices), std::move(trajectoryIndices), mode, -2);
    hitsListCard = card;
    sideLayout->addWidget(card);
    connectListCard(card);
  }
}

// Used by both places that make a list card, so a list of one event and a list of neighbours
// answer clicks and filters alike.
void SimulationWidget::connectListCard(HitsListCard* card)
{
  connect(card, &HitsListCard::focusMovedTo, this, &SimulationWidget::showDetailFor);
  connect(card, &HitsListCard::requestToShowHits, this, &SimulationWidget::onShowHitsRequested);
}

// Replaces whatever card is shown by the details of one hit, marks the hit in the scene and starts
// a first neighbour search. The hit comes by value, so it outlives the list card it may have come
// from.
void SimulationWidget::showDetailFor(EventHit hit, int hitIndex)
{
  setSplitterPaneShown(sideSplitter, 0, false);
  destroyHitDetailsCard();
  // The list card may be the sender of the signal being handled; deleteLater in the destroy method
  // keeps the object alive until this call has returned.
  destroyHitsListCard();
  auto* card = new HitDetailsCard(hit, hitIndex, this);
  hitDetailsCard = card;
  sideLayout->addWidget(card);
  if (simulationView->interactorStyle != nullptr)
    simulationView->interactorStyle->highlightHit(hit);

  connect(card, &HitDetailsCard::gotoEventWithID, this, &SimulationWidget::onEventFocusChangedForSingleEvent);
  connect(card, &HitDetailsCard::showTrajectoryForHit, simulationView,
          &SimulationVTKWidget::highlightTrajectoryFromHit);
  connect(card, &HitDetailsCard::clearTrajectoryHighlightRequested, simulationView,
          &SimulationVTKWidget::clearTrajectoryHighlight);
  connect(card, &HitDetailsCard::requestNearestNeighbors, this, &SimulationWidget::requestNearestNeighbors);
  connect(card, &HitDetailsCard::requestToShowNeighbors, this, &SimulationWidget::onShowNeighborsRequested);
  // The view outlives the cards, so without UniqueConnection every card shown would add one more
  // connection, and after five cards one signal would call the slot five times.
  connect(simulationView, &SimulationVTKWidget::hideHitDetailsCard, this, &SimulationWidget::destroyHitDetailsCard,
          Qt::UniqueConnection);
  // Sent through the card's own signal, so the first search takes the same path as later ones from
  // the card. It has to follow the connection above, and hitDetailsCard must already be set, as
  // the answer is written to it.
  emit card->requestNearestNeighbors(static_cast<std::size_t>(hit.eventID), static_cast<std::size_t>(hitIndex),
                                     nearestNeighborRadius);
}

void SimulationWidget::destroyHitDetailsCard()
{
  if (hitDetailsCard == nullptr)
    return;
  sideLayout->removeWidget(hitDetailsCard);
  hitDetailsCard->hide();  // gone from the panel at once, deleted when the loop next turns
  hitDetailsCard->deleteLater();
  // Cleared at once, so a second call before the deletion does nothing and a new card can take the
  // place right away.
  hitDetailsCard = nullptr;
}

void SimulationWidget::destroyHitsListCard()
{
  if (hitsListCard == nullptr)
    return;
  sideLayout->removeWidget(hitsListCard);
  hitsListCard->hide();  // gone from the panel at once, deleted when the loop next turns
  hitsListCard->deleteLater();
  hitsListCard = nullptr;
}

void SimulationWidget::requestNearestNeighbors(std::size_t eventId, std::size_t hitIndex, double radius)
{
  // The search ends before the card is tested, and the result is dropped if no card is left to
  // show it. The vectors are moved out, so result must not be read afterwards; event, hit and
  // radius go back with them to say which search was answered.
  NeighborResult result = simulationView->hitManager->findNeighbors(eventId, hitIndex, radius);
  if (hitDetailsCard != nullptr)
    hitDetailsCard->showNeighbors(std::move(result.neighbors), std::move(result.hits), eventId, hitIndex, radius);
}
