/*
 * Holds the three pages in one stack and connects what happens on one page to the others. A run
 * request from the home page's set-up panel goes to the simulation page's startRun; its
 * runFinished signal leads back to onRunFinished, which chooses the next page, and also refreshes
 * the results page. Page changes go through slideTo, which animates two geometries and switches
 * the stack when the outgoing one is done. The settings, About and notices windows are shown
 * without a nested event loop, so the calls that open them return at once.
 */
#include "MainWidget.h"

#include "AboutTexts.h"
#include "AppResources.h"
#include "ButtonWidget.h"
#include "PrimaryButton.h"
#include "ResultsWidget.h"
#include "RunProgressPanel.h"
#include "RunNavigation.h"
#include "RunRecord.h"
#include "RunSetupWidget.h"
#include "AuxilliaryButton.h"
#include "SettingsDialog.h"
#include "SimulationVTKWidget.h"
#include "SimulationWidget.h"
#include "TavoMessageBox.h"
#include "ThemeManager.h"
#include "ZTRAnalyticsManager.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPropertyAnimation>
#include <QStackedWidget>
#include <QVBoxLayout>

MainWidget::MainWidget(QWidget* parent) : QWidget(parent)
{
  // Registers the compiled-in resources first; openThird later reads the notice text from them.
  initAppResources();
  // The home page must come first, because the simulation page is handed its run-setup panel.
  m_homePage = new ButtonWidget(this);
  m_simulationPage = new SimulationWidget(this, m_homePage->runSetupWidget);
  m_resultsPage = new ResultsWidget(this);

  auto* layout = new QVBoxLayout;
  setAutoFillBackground(true);
  m_pageStack = new QStackedWidget(this);
  m_pageStack->addWidget(m_homePage);
  m_pageStack->addWidget(m_simulationPage);
  m_pageStack->addWidget(m_resultsPage);
  layout->addWidget(m_pageStack);
  // A run is mostly watched from the page it was started on: its progress
  // and Stop show at the foot of every page, below the page rather than over
  // its buttons, in a place kept for them while no run goes on.
  layout->addWidget(m_simulationPage->runProgressPanel->reservePlace(this));
  m_pageStack->setCurrentWidget(m_homePage);

  RunSetupWidget* runSetup = m_homePage->runSetupWidget;
  connect(runSetup, &RunSetupWidget::runRequested, this, &MainWidget::onRunRequested);
  // Slots run in the order they were connected, so onRunFinished is called before the results page
  // refreshes.
  connect(m_simulationPage, &SimulationWidget::runFinished, this, &MainWidget::onRunFinished);
  connect(m_simulationPage, &SimulationWidget::runFinished, m_resultsPage, &ResultsWidget::refreshCurrentView);
  // A run typed in the terminal or run by a macro reaches the results page
  // too; a hidden page catches up when it is shown.
  connect(m_simulationPage->simulationView, &SimulationVTKWidget::runResultsLoaded, m_resultsPage, [this] {
    if (!runInProgress && m_resultsPage->isVisible())
      m_resultsPage->refreshCurrentView();
  });
  connect(m_homePage->simulationButton(), &QPushButton::clicked, this, &MainWidget::showSimulationPage);
  connect(m_homePage->resultsButton(), &QPushButton::clicked, this, &MainWidget::showResultsPage);
  // The spare buttons are disabled on the home page, and their handlers do nothing.
  connect(m_homePage->spareButton1(), &QPushButton::clicked, this, [] {});
  connect(m_homePage->spareButton2(), &QPushButton::clicked, this, [] {});
  connect(m_simulationPage, &SimulationWidget::goBackRequested, this, &MainWidget::backFromSimulation);
  connect(m_resultsPage, &ResultsWidget::goBackRequested, this, &MainWidget::backFromResults);
  connect(ThemeManager::instance(), &ThemeManager::themeChanged, this, &MainWidget::applyTheme);
  connect(runSetup->settingsButton, &QAbstractButton::clicked, this, &MainWidget::openSettings);

  setLayout(layout);
  // The strip ends at the window's lower edge, as a status line does; the
  // other margins are the style's.
  QMargins margins = layout->contentsMargins();
  // The margins are read after setLayout because a layout gets the style's margins only once it
  // belongs to a widget. Read earlier they would be 0, and writing them back would fix all four
  // sides at 0.
  margins.setBottom(0);
  layout->setContentsMargins(margins);
  applyTheme();
}

void MainWidget::onRunRequested()
{
  m_simulationPage->startRun();
  trackEvent(AnalyticsEvents::runStarted);
}

void MainWidget::onRunFinished()
{
  // Runs start on the home page; the slide leaves from there.
  switch (runNavigationSetting()) {
  case RunNavigation::ResultsPage:
    slideTo(m_pageStack, m_homePage, m_resultsPage, QStringLiteral("left"), [this] { nudgeWindowSize(); });
    break;
  case RunNavigation::SimulationPage:
    slideTo(m_pageStack, m_homePage, m_simulationPage, QStringLiteral("left"), [this] { nudgeWindowSize(); });
    break;
  // No slide and no size nudge, but the finished event below is still tracked.
  case RunNavigation::Stay:
    break;
  }
  trackEvent(AnalyticsEvents::runFinished);
}

namespace
{
const QString startHint = QStringLiteral(
  "To begin, press the 'Run' button located at the bottom-right of the Run Configuration screen.");
}

void MainWidget::showSimulationPage()
{
  // An empty runRecords means there is nothing to show yet: the user gets a hint and the stack
  // stays on the home page.
  if (runRecords.isEmpty()) {
    TavoMessageBox::information(this, QStringLiteral("\U0001F50E No Simulation Found"),
                                QStringLiteral("This tab shows the Simulation after a run.\n\n") + startHint);
    return;
  }
  slideTo(m_pageStack, m_homePage, m_simulationPage, QStringLiteral("left"), [this] { nudgeWindowSize(); });
}

void MainWidget::showResultsPage()
{
  if (runRecords.isEmpty()) {
    TavoMessageBox::information(this, QStringLiteral("\U0001F50E No Results Found"),
                                QStringLiteral("This tab shows the Results after a run.\n\n") + startHint);
    return;
  }
  slideTo(m_pageStack, m_homePage, m_resultsPage, QStringLiteral("left"), [this] { nudgeWindowSize(); });
}

void MainWidget::backFromSimulation()
{
  // No completion is passed, as the size nudge follows only slides to the simulation and results
  // pages.
  slideTo(m_pageStack, m_simulationPage, m_homePage, QStringLiteral("right"));
}

void MainWidget::backFromResults() { slideTo(m_pageStack, m_resultsPage, m_homePage, QStringLiteral("right")); }

// Runs both pages' geometries sideways by one stack width at the same time. With a width of 1000
// and "left", d is 1000: the outgoing page goes from its place to x = -1000 while the incoming one
// goes from x = 1000 to that place. Any other direction counts as "right" and reverses the signs.
void MainWidget::slideTo(QStackedWidget* stack, QWidget* outgoing, QWidget* incoming, const QString& direction,
                         std::function<void()> completion)
{
  const int width = stack->width();
  const int d = direction == QLatin1String("left") ? width : -width;
  const QRect outgoingStart = outgoing->geometry();

  auto* outgoingAnimation = new QPropertyAnimation(outgoing, "geometry");
  outgoingAnimation->setDuration(slideDurationMs);
  outgoingAnimation->setStartValue(outgoingStart);
  QRect outgoingEnd = outgoingStart;
  outgoingEnd.moveLeft(-d);
  outgoingAnimation->setEndValue(outgoingEnd);

  auto* incomingAnimation = new QPropertyAnimation(incoming, "geometry");
  incomingAnimation->setDuration(slideDurationMs);
  incomingAnimation->setStartValue(QRect(d, incoming->geometry().y(), incoming->width(), incoming->height()));
  // The incoming page ends exactly where the outgoing one stood, so the switch of the current page
  // causes no jump.
  incomingAnimation->setEndValue(outgoingStart);

  // The stack is the context object, so the connection ends with it and the lambda cannot run on a
  // destroyed stack.
  connect(outgoingAnimation, &QPropertyAnimation::finished, stack,
          [stack, incoming] { stack->setCurrentWidget(incoming); });
  // An empty std::function must not be connected: calling it would throw std::bad_function_call.
  if (completion) connect(incomingAnimation, &QPropertyAnimation::finished, this, completion);

  // The animations have no parent; this policy is what frees them when they end.
  outgoingAnimation->start(QAbstractAnimation::DeleteWhenStopped);
  incomingAnimation->start(QAbstractAnimation::DeleteWhenStopped);
}

void MainWidget::nudgeWindowSize()
{
  // A size change makes the pages' native 3-D views repaint after the slide;
  // the window ends at the size it had.
  QWidget* top = window();
  // The top-level window is resized, since this widget's own size is set by the window that holds
  // it.
  const QSize size = top->size();
  top->resize(size.width() + 1, size.height() + 1);
  top->resize(size);
}

void MainWidget::openSettings()
{
  // The dialog deletes itself on closing, which resets this QPointer to null. A non-null pointer
  // therefore means a window that still exists, and it is brought to the front instead of opening
  // a second one.
  if (m_settingsDialog) {
    m_settingsDialog->raise();
    m_settingsDialog->activateWindow();
    return;
  }
  m_settingsDialog = new SettingsDialog(this);
  m_settingsDialog->setAttribute(Qt::WA_DeleteOnClose);
  m_settingsDialog->setModal(false);
  m_settingsDialog->show();
}

void MainWidget::applyTheme()
{
  QPalette palette = this->palette();
  // Only the Window brush changes; the auto-fill switched on in the constructor paints the
  // background with it.
  palette.setBrush(QPalette::Window, QBrush(ThemeManager::instance()->primary()));
  setPalette(palette);
  update();
}

void MainWidget::showAbout()
{
  auto* box = new TavoMessageBox(this, false);
  // Kept so that openThird can close the box; the QPointer becomes null by itself if the box is
  // destroyed.
  m_aboutBox = box;
  box->setContent(QStringLiteral("About"), aboutMessage(currentLocalYear()), QString(), true);
  box->addButtonRow();
  auto* notices = new PrimaryButton(QStringLiteral("Third-party notices..."), box);
  auto* close = new PrimaryButton(QStringLiteral("Close"), box);
  box->buttonRow()->setSpacing(10);
  box->buttonRow()->addWidget(notices);
  box->buttonRow()->addWidget(close);
  connect(notices, &QAbstractButton::clicked, this, &MainWidget::openThird);
  connect(close, &QAbstractButton::clicked, box, &QDialog::reject);
  box->setMinimumSize(450, 300);
  // Modality must be set before show(), as it has no effect on a window already visible.
  box->setModal(true);
  box->show();
}

void MainWidget::openThird()
{
  // The About box is closed first, so the notices take its place instead of lying over it.
  if (m_aboutBox) m_aboutBox->close();
  QFile file(QStringLiteral(":/legal/NOTICE.txt"));
  // If the resource cannot be opened, no notices window appears.
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return;
  const QString text = QString::fromUtf8(file.readAll());

  auto* dialog = new QDialog(this);
  dialog->setWindowTitle(tr("Third-party notices"));
  dialog->resize(640, 480);
  auto* view = new QPlainTextEdit(dialog);
  view->setReadOnly(true);
  view->setPlainText(text);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, dialog);
  // The Close button has the reject role, so a click on it arrives as rejected.
  connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::close);
  auto* layout = new QVBoxLayout(dialog);
  layout->addWidget(view);
  layout->addWidget(buttons);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  // open() makes the dialog window-modal and returns at once, so the dialog lives on the heap and
  // deletes itself when closed.
  dialog->open();
}
