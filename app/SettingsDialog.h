#pragma once

#include <QDialog>

class PrimaryButton;
class QButtonGroup;
class QComboBox;
class QLabel;
class TavoCheckBox;

// The "Settings" window: what happens when a run finishes, the colour theme,
// the result view shown first and the dose colour map. Every change is put in
// force and stored at once; opening the window writes nothing.
class SettingsDialog : public QDialog
{
  Q_OBJECT
public:
  explicit SettingsDialog(QWidget* parent = nullptr);

  TavoCheckBox* autoNavToSimChoice() const { return m_autoNavToSim; }
  TavoCheckBox* autoNavToResultsChoice() const { return m_autoNavToResults; }
  TavoCheckBox* noAutoNavChoice() const { return m_noAutoNav; }
  QComboBox* themeList() const { return m_themeCombo; }
  QComboBox* resultViewerList() const { return m_resultViewerCombo; }
  QComboBox* doseColorList() const { return m_doseColorCombo; }
  PrimaryButton* supportButton() const { return m_supportButton; }

public slots:
  void onThemeChanged(int index);
  void onResultViewerChanged(int index);
  void onDoseColorChanged(int index);

private:
  void applyTheme();
  void openSupportMail();
  void onAutoNavToSimToggled();
  void onAutoNavToResultsToggled();
  void onNoAutoNavToggled();
  void fillThemeCombo();
  void fillResultViewerCombo();
  void fillDoseColorCombo();

  PrimaryButton* m_supportButton = nullptr;
  QWidget* m_automationGroup = nullptr;
  TavoCheckBox* m_autoNavToSim = nullptr;
  TavoCheckBox* m_autoNavToResults = nullptr;
  TavoCheckBox* m_noAutoNav = nullptr;
  QWidget* m_appearanceGroup = nullptr;
  QLabel* m_themeLabel = nullptr;
  QComboBox* m_themeCombo = nullptr;
  QLabel* m_resultViewerLabel = nullptr;
  QComboBox* m_resultViewerCombo = nullptr;
  QLabel* m_doseColorLabel = nullptr;
  QComboBox* m_doseColorCombo = nullptr;
  QButtonGroup* m_navigationGroup = nullptr;
};
