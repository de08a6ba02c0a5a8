#pragma once

#include "InteractiveChartView.h"

#include <QVector>
#include <QWidget>

class ChartToolbar;
class QHBoxLayout;
class QVBoxLayout;

// The histogram view of the results page: the deposit histogram of the run,
// rebuilt each time the view is shown, above its toolbar, whose buttons
// follow what the chart can still do.
class HistogramViewerWidget : public QWidget
{
  Q_OBJECT
public:
  explicit HistogramViewerWidget(QWidget* parent = nullptr);

  // Replaces the chart with one built from the current run results.
  void rebuildChart();

  InteractiveChartView* chart() const { return m_chart; }
  ChartToolbar* toolbar() const { return m_toolbar; }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void computeZoomLevels();
  void updateZoomButtons();
  void updatePanButtons();
  void applyPalette();

  InteractiveChartView* m_chart = nullptr;
  ChartToolbar* m_toolbar = nullptr;
  QHBoxLayout* m_toolbarRow = nullptr;
  QVBoxLayout* m_mainLayout = nullptr;
};

// The viewer's zoom windows for n bins: the full range, then windows about
// 1/1.2 as wide as the one before, centred on the middle bin, down to one of
// at most four bins; none for four bins or fewer.
QVector<InteractiveChartView::Window> histogramZoomLevels(int n);
