#pragma once

#include <QString>
#include <QWidget>

class PrimaryButton;
class QLabel;
class TerminalInput;

// The terminal panel of the simulation page: a header with its title and the
// log, macro, history and command-list buttons above the terminal input.
class TerminalWidget : public QWidget
{
  Q_OBJECT
public:
  explicit TerminalWidget(QWidget* parent = nullptr);

  void applyTheme();
  void saveLog();
  void saveMacro();
  void showHistoryMenu();
  void onCommandsClicked();

  // The transcript as a log file holds it.
  QString logText() const;
  // The history as a macro file holds it: one line per command, failed ones
  // commented out, pause answers left out.
  QString macroText() const;
  // Write the text to the file in UTF-8, replacing it only when the whole
  // text has been written. An empty result means success, otherwise it says
  // what went wrong.
  static QString writeTextFile(const QString& fileName, const QString& text);

  PrimaryButton* historyButton = nullptr;
  TerminalInput* terminalInput = nullptr;

private:
  QLabel* titleLabel = nullptr;
};
