#pragma once

#include "SettingsDialog.h"
#include "TavoMessageBox.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class ButtonWidget;
class QStackedWidget;
class ResultsWidget;
class SimulationWidget;

// The main window's central widget: the home, simulation and results pages
// in a stack, with sliding transitions between them. It hands a requested
// run to the simulation page and, when the run has finished, opens the page
// the settings ask for. It also opens the settings dialog and the About box.
class MainWidget : public QWidget
{
  Q_OBJECT
public:
  explicit MainWidget(QWidget* parent = nullptr);

  void onRunRequested();
  void onRunFinished();
  void showSimulationPage();
  void showResultsPage();
  void backFromSimulation();
  void backFromResults();
  void slideTo(QStackedWidget* stack, QWidget* outgoing, QWidget* incoming, const QString& direction,
               std::function<void()> completion = {});
  void nudgeWindowSize();
  void openSettings();
  void applyTheme();
  void showAbout();

  ButtonWidget* homePage() const { return m_homePage; }
  SimulationWidget* simulationPage() const { return m_simulationPage; }
  ResultsWidget* resultsPage() const { return m_resultsPage; }
  QStackedWidget* pageStack() const { return m_pageStack; }
  TavoMessageBox* aboutBox() const { return m_aboutBox; }
  SettingsDialog* settingsDialog() const { return m_settingsDialog; }

  static constexpr int slideDurationMs = 500;

public slots:
  void openThird();

private:
  SimulationWidget* m_simulationPage = nullptr;
  QStackedWidget* m_pageStack = nullptr;
  ResultsWidget* m_resultsPage = nullptr;
  ButtonWidget* m_homePage = nullptr;
  QPointer<TavoMessageBox> m_aboutBox;
  QPointer<SettingsDialog> m_settingsDialog;
};
