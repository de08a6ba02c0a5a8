/*
 * Shows the deposition histogram above a toolbar and keeps the toolbar's buttons in step with the
 * visible bins. rebuildChart replaces the chart, connects its signals, gives it zoom levels and
 * attaches the toolbar to it. From then on a zoom refreshes the zoom and pan buttons, and a pan
 * refreshes the pan buttons alone. The toolbar and the main layout outlive each chart and must
 * exist before the first rebuild.
 */
#include "HistogramViewerWidget.h"

#include "AuxilliaryButton.h"
#include "ChartToolbar.h"
#include "DepositionHistogram.h"
#include "InteractiveChartView.h"
#include "PopupBox.h"
#include "ThemeManager.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

HistogramViewerWidget::HistogramViewerWidget(QWidget* parent)
  : QWidget(parent)
{
  setAutoFillBackground(true);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

  m_toolbar = new ChartToolbar(nullptr);
  m_toolbar->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  m_toolbarRow = new QHBoxLayout;
  m_toolbarRow->addWidget(m_toolbar, 1);
  m_toolbarRow->addStretch();

  m_mainLayout = new QVBoxLayout(this);
  m_mainLayout->setSpacing(10);
  m_mainLayout->setContentsMargins(0, 0, 0, 0);

  // Runs before the toolbar row is added, yet needs both the toolbar and the main layout created
  // above.
  rebuildChart();
  m_mainLayout->addLayout(m_toolbarRow);
  m_mainLayout->setStretch(0, 1);

  connect(ThemeManager::instance(), &ThemeManager::themeChanged, this, &HistogramViewerWidget::applyPalette);
  applyPalette();
  installEventFilter(this);
}

void HistogramViewerWidget::rebuildChart()
{
  // Deleting the old chart also takes it out of the layout and drops its connections, so index 0
  // is free for the new one.
  delete m_chart;
  m_chart = buildDepositionHistogram();

  // Connected before the zoom levels are set, whose first zoom already
  // brings the toolbar in step with the new chart.
  connect(m_chart, &InteractiveChartView::didZoom, this, &HistogramViewerWidget::updateZoomButtons);
  connect(m_chart, &InteractiveChartView::didPan, this, &HistogramViewerWidget::updatePanButtons);
  computeZoomLevels();
  // A chart without bins never zooms: its buttons are set here instead.
  updateZoomButtons();

  m_mainLayout->insertWidget(0, m_chart, 1);
  // A layout shows a new child only once the event loop runs again; the
  // chart must be there for the first paint and the first click.
  m_chart->show();
  m_toolbar->attachTo(m_chart);
  applyPalette();
}

// Lists bin windows from widest to narrowest, each about 1.2 times narrower than the last and
// centred on it. Bounds are inclusive and kept within 0 to n - 1. For 20 bins the result is 0-19,
// 1-17, 2-16, 3-15, 4-14, 5-13. Four bins or fewer give an empty list.
QVector<InteractiveChartView::Window> histogramZoomLevels(int n)
{
  using Window = InteractiveChartView::Window;
  QVector<Window> levels;
  if (n <= 4)
    return levels;
  int lo = 0;
  int hi = n - 1;
  int width = n;
  // No real window starts below 0, so the first comparison cannot match.
  Window previous(-1, -1);
  for (bool first = true;; first = false) {
    const int h = (lo + hi) / 2;
    if (first)
      levels.append({std::max(h - n / 2, 0), std::min(h + n / 2, n - 1)});
    // The rounded width is halved as an integer, and the window built from it spans 2 * half + 1
    // bins unless it is clipped.
    const int half = std::max(1, static_cast<int>(std::round(width / 1.2))) / 2;
    const Window window(std::max(h - half, 0), std::min(h + half, n - 1));
    // Rounding can stop the shrinking: 9 bins give 9 / 1.2 = 7.5, rounded to 8, half 4, which is 9
    // bins again. Without this test the loop would never end there.
    if (window == previous)
      break;
    levels.append(window);
    lo = window.first;
    hi = window.second;
    width = hi - lo + 1;
    if (width <= 4)
      break;
    previous = window;
  }
  return levels;
}

void HistogramViewerWidget::computeZoomLevels()
{
  if (m_chart == nullptr || m_chart->bins().isEmpty())
    return;
  m_chart->setZoomLevels(histogramZoomLevels(m_chart->bins().size()));
}

void HistogramViewerWidget::updateZoomButtons()
{
  if (m_chart == nullptr)
    return;
  m_toolbar->zoomOutButton()->setEnabled(!m_chart->isAtWidestZoom());
  m_toolbar->zoomInButton()->setEnabled(!m_chart->isAtNarrowestZoom());
  // A zoom changes which bins are hidden on either side, so the pan buttons have to follow.
  updatePanButtons();
}

void HistogramViewerWidget::updatePanButtons()
{
  if (m_chart == nullptr)
    return;
  const int n = m_chart->bins().size();
  // With 20 bins and 5 to 13 visible both directions are open; with 0 to 8 visible only the right
  // and maximum buttons work. Without bins all five are disabled.
  const bool lower = n > 0 && m_chart->firstVisibleBin() > 0;
  const bool higher = n > 0 && m_chart->lastVisibleBin() < n - 1;
  m_toolbar->leftButton()->setEnabled(lower);
  m_toolbar->minimumButton()->setEnabled(lower);
  m_toolbar->rightButton()->setEnabled(higher);
  m_toolbar->maximumButton()->setEnabled(higher);
  m_toolbar->focusButton()->setEnabled(lower || higher);
  m_toolbar->update();
}

void HistogramViewerWidget::applyPalette()
{
  const ThemeManager* theme = ThemeManager::instance();
  QPalette pal = palette();
  // The Window colour shows because the constructor turned on automatic background filling.
  pal.setColor(QPalette::Window, theme->primary());
  pal.setColor(QPalette::WindowText, theme->secondary());
  setPalette(pal);
  update();
}

// The widget filters its own events, so a press that reaches it, such as one beside the chart,
// closes the chart's popup. The event is passed on and keeps its normal effect.
bool HistogramViewerWidget::eventFilter(QObject* watched, QEvent* event)
{
  if (watched == this && event->type() == QEvent::MouseButtonPress && m_chart != nullptr &&
      m_chart->popup() != nullptr)
    m_chart->popup()->hide();
  return QWidget::eventFilter(watched, event);
}
