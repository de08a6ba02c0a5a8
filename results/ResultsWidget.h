#pragma once

#include <QString>
#include <QWidget>

class DoseViewerWidget;
class HistogramViewerWidget;
class QLabel;
class QVBoxLayout;
class ResultsViewSelectorWidget;
class SidePanelWidget;

// The results page: a header with the back button and the name of the view
// shown, the "Result Types:" side panel with the view selector, and one view
// at a time (dose viewer or histogram). Both views are made once and live as
// long as the page; a view is rebuilt from the run results each time it is
// shown.
class ResultsWidget : public QWidget
{
  Q_OBJECT
public:
  explicit ResultsWidget(QWidget* parent = nullptr);
  ~ResultsWidget() override;

  DoseViewerWidget* doseViewer() const { return m_doseViewer; }
  HistogramViewerWidget* histogramViewer() const { return m_histogramViewer; }
  QLabel* headerLabel() const { return m_headerLabel; }
  ResultsViewSelectorWidget* selector() const { return m_selector; }
  SidePanelWidget* sidePanel() const { return m_sidePanel; }

public slots:
  void showView(int index);
  // Rebuilds the view that is selected, from the results as they are now.
  void refreshCurrentView();
  void applyTheme();

signals:
  void goBackRequested();

protected:
  // A run that ended without the page being told (one started from the
  // terminal) is shown when the page is opened.
  void showEvent(QShowEvent* event) override;

private:
  // Which results the selected view was last rebuilt from.
  QString m_shownResults;
  DoseViewerWidget* m_doseViewer = nullptr;
  HistogramViewerWidget* m_histogramViewer = nullptr;
  QString m_headerPrefix;
  QLabel* m_headerLabel = nullptr;
  QVBoxLayout* m_viewArea = nullptr;
  QVBoxLayout* m_mainLayout = nullptr;
  ResultsViewSelectorWidget* m_selector = nullptr;
  SidePanelWidget* m_sidePanel = nullptr;
};
