/*
 * Keeps two long-lived views and swaps them in and out of one layout. A click in the selector
 * arrives as viewSelected and runs showView, which empties the view area, inserts the chosen view
 * and rebuilds it. The constructor and refreshCurrentView take the same path by clicking a button
 * in code, so the checked button and the visible view stay in step. On opening, the page compares
 * a stamp of the latest run with the one it last refreshed from and rebuilds if they differ.
 */
#include "ResultsWidget.h"

#include "DoseViewerWidget.h"
#include "HistogramViewerWidget.h"
#include "PrimaryButton.h"
#include "RunRecord.h"
#include "ResultsViewSelectorWidget.h"
#include "SettingsFile.h"
#include "SidePanelWidget.h"
#include "ThemeManager.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QShowEvent>
#include <QVBoxLayout>

ResultsWidget::ResultsWidget(QWidget* parent)
  : QWidget(parent)
  , m_headerPrefix(QStringLiteral("RESULTS ▸ "))
{
  setAutoFillBackground(true);

  auto* backButton = new PrimaryButton(QStringLiteral("X"), this);
  backButton->setFixedSize(40, 40);

  m_headerLabel = new QLabel(m_headerPrefix, this);
  QFont headerFont = m_headerLabel->font();
  headerFont.setWeight(QFont::Bold);
  headerFont.setItalic(true);
  headerFont.setPointSize(20);
  m_headerLabel->setFont(headerFont);
  m_headerLabel->setAlignment(Qt::AlignVCenter);

  auto* headerRow = new QHBoxLayout;
  headerRow->setSpacing(10);
  headerRow->addWidget(backButton);
  headerRow->addWidget(m_headerLabel);
  headerRow->addStretch();

  m_mainLayout = new QVBoxLayout(this);
  m_mainLayout->addLayout(headerRow);

  auto* bodyRow = new QHBoxLayout;
  m_sidePanel = new SidePanelWidget(this, QStringLiteral("Result Types:"));
  m_viewArea = new QVBoxLayout;
  bodyRow->addWidget(m_sidePanel);
  bodyRow->addLayout(m_viewArea);
  m_mainLayout->addLayout(bodyRow);

  m_selector = new ResultsViewSelectorWidget(this);
  m_sidePanel->contentLayout->addWidget(m_selector);
  m_sidePanel->contentLayout->addSpacing(20);
  m_sidePanel->contentLayout->addStretch();

  // Parentless until shown: a view joins the page only while it is in the
  // view area, and the page deletes both itself.
  m_histogramViewer = new HistogramViewerWidget(nullptr);
  m_doseViewer = new DoseViewerWidget(nullptr);

  connect(backButton, &QAbstractButton::clicked, this, &ResultsWidget::goBackRequested);
  connect(ThemeManager::instance(), &ThemeManager::themeChanged, this, &ResultsWidget::applyTheme);
  connect(m_selector, &ResultsViewSelectorWidget::viewSelected, this, &ResultsWidget::showView);

  applyTheme();

  // The click works only because viewSelected is connected above. With two buttons, 0 and 1 are
  // accepted; another value leaves the view area empty, with the selector's first button still
  // checked.
  const int index = defaultResultViewer;
  const QList<QAbstractButton*> buttons = m_selector->buttonGroup()->buttons();
  if (index >= 0 && index < buttons.size())
    m_selector->buttonGroup()->button(index)->click();
}

ResultsWidget::~ResultsWidget()
{
  // The view that is shown goes with the page as its child; the other one
  // has no parent and must be deleted here.
  if (m_histogramViewer->parent() == nullptr)
    delete m_histogramViewer;
  if (m_doseViewer->parent() == nullptr)
    delete m_doseViewer;
}

void ResultsWidget::showView(int index)
{
  // Taking an item out of a layout neither deletes the item nor releases its widget. Clearing the
  // parent hides the view and marks it as the one the destructor must delete; deleting the item
  // frees just the layout's wrapper, not the view.
  while (QLayoutItem* item = m_viewArea->takeAt(0)) {
    if (QWidget* widget = item->widget())
      widget->setParent(nullptr);
    delete item;
  }

  if (index == 0) {
    m_viewArea->addWidget(m_doseViewer, 1);
    // The view was hidden when it lost its parent, so putting it back into the layout is not
    // enough to make it visible.
    m_doseViewer->show();
    m_headerLabel->setText(m_headerPrefix + QStringLiteral("DOSE VIEWER:"));
    m_doseViewer->refresh();
  } else if (index == 1) {
    m_viewArea->addWidget(m_histogramViewer, 1);
    m_histogramViewer->show();
    m_headerLabel->setText(m_headerPrefix + QStringLiteral("HISTOGRAM:"));
    m_histogramViewer->rebuildChart();
  }
  // Reached for any index; one other than 0 or 1 leaves the area empty and the header text as it
  // was.
  m_sidePanel->collapse();
}

namespace {

// The latest run as far as the views can tell: its record and how many events
// it holds.
QString resultsStamp()
{
  // The empty string equals the initial m_shownResults, so opening the page before any run
  // triggers no refresh.
  if (runRecords.isEmpty())
    return QString();
  const RunRecord& latest = runRecords.last();
  // A third run with ID "r7" and 1000 events gives "3/r7/1000".
  return QStringLiteral("%1/%2/%3")
    .arg(runRecords.size())
    .arg(QString::fromStdString(latest.runID))
    .arg(latest.events.size());
}

} // namespace

void ResultsWidget::showEvent(QShowEvent* event)
{
  QWidget::showEvent(event);
  // Show events also arrive when a minimised window is restored; the comparison avoids a rebuild
  // when no new results have come in.
  if (resultsStamp() != m_shownResults)
    refreshCurrentView();
}

void ResultsWidget::refreshCurrentView()
{
  // Stored here and not in showView, so a view picked by hand does not count as a refresh of the
  // page.
  m_shownResults = resultsStamp();
  QButtonGroup* group = m_selector->buttonGroup();
  // A click on the button that is already checked still emits idClicked, which is what makes this
  // a rebuild. With nothing checked the id is -1, no button is found and nothing happens.
  if (QAbstractButton* button = group->button(group->checkedId()))
    button->click();
}

void ResultsWidget::applyTheme()
{
  // The page fills its own background, so it takes the theme's as well.
  QPalette pal = palette();
  pal.setColor(QPalette::Window, ThemeManager::instance()->primary());
  pal.setColor(QPalette::WindowText, ThemeManager::instance()->secondary());
  setPalette(pal);
  update();
}
