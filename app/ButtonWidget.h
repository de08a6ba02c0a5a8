#pragma once

#include <QWidget>

class HydrogenAtomWidget;
class PrimaryButton;
class QLabel;
class RunSetupWidget;

// The home page: emblem, title and credit line, the navigation buttons and,
// below them, the run-setup panel. The main widget wires the buttons.
class ButtonWidget : public QWidget
{
  Q_OBJECT
public:
  explicit ButtonWidget(QWidget* parent = nullptr);

  PrimaryButton* simulationButton() const { return m_simulationButton; }
  PrimaryButton* resultsButton() const { return m_resultsButton; }
  PrimaryButton* spareButton1() const { return m_spareButton1; }
  PrimaryButton* spareButton2() const { return m_spareButton2; }
  QLabel* titleLabel() const { return m_titleLabel; }
  QLabel* creditLabel() const { return m_creditLabel; }
  HydrogenAtomWidget* emblem() const { return m_emblem; }

  void applyTheme();

  RunSetupWidget* runSetupWidget = nullptr;

private:
  QLabel* m_titleLabel = nullptr;
  QLabel* m_creditLabel = nullptr;
  PrimaryButton* m_simulationButton = nullptr;
  PrimaryButton* m_resultsButton = nullptr;
  PrimaryButton* m_spareButton1 = nullptr;
  PrimaryButton* m_spareButton2 = nullptr;
  HydrogenAtomWidget* m_emblem = nullptr;
};
