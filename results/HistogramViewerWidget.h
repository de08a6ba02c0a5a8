#pragma once

#include <QWidget>

class ChartToolbar;
class InteractiveChartView;
class QHBoxLayout;
class QVBoxLayout;

// The histogram view of the results page: the deposit histogram of the run,
// rebuilt each time the view is shown, above its toolbar.
class HistogramViewerWidget : public QWidget
{
  Q_OBJECT
public:
  explicit HistogramViewerWidget(QWidget* parent = nullptr);

  // Replaces the chart with one built from the current run results.
  void rebuildChart();

  InteractiveChartView* chart() const { return m_chart; }
  ChartToolbar* toolbar() const { return m_toolbar; }

private:
  InteractiveChartView* m_chart = nullptr;
  ChartToolbar* m_toolbar = nullptr;
  QHBoxLayout* m_toolbarRow = nullptr;
  QVBoxLayout* m_mainLayout = nullptr;
};
