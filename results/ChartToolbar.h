#pragma once

#include "InteractiveChartView.h"

#include <QPointer>
#include <QWidget>

class AuxilliaryButton;
class QGridLayout;

// The row of icon buttons under the histogram: zoom out and in, pan left and
// right, jump to either end, focus on a bin, and save.
class ChartToolbar : public QWidget
{
  Q_OBJECT
public:
  explicit ChartToolbar(QWidget* parent = nullptr);

  // Connects the buttons to the chart's operations; the connections end with
  // the chart. A null chart is ignored.
  void attachTo(InteractiveChartView* chart);

  AuxilliaryButton* zoomOutButton() const { return m_zoomOut; }
  AuxilliaryButton* zoomInButton() const { return m_zoomIn; }
  AuxilliaryButton* leftButton() const { return m_left; }
  AuxilliaryButton* rightButton() const { return m_right; }
  AuxilliaryButton* minimumButton() const { return m_minimum; }
  AuxilliaryButton* maximumButton() const { return m_maximum; }
  AuxilliaryButton* focusButton() const { return m_focus; }
  AuxilliaryButton* saveButton() const { return m_save; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  AuxilliaryButton* m_zoomOut = nullptr;
  AuxilliaryButton* m_zoomIn = nullptr;
  AuxilliaryButton* m_left = nullptr;
  AuxilliaryButton* m_right = nullptr;
  AuxilliaryButton* m_minimum = nullptr;
  AuxilliaryButton* m_maximum = nullptr;
  AuxilliaryButton* m_focus = nullptr;
  AuxilliaryButton* m_save = nullptr;
  QPointer<InteractiveChartView> m_chart;
  QGridLayout* m_layout = nullptr;
};
