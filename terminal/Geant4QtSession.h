#pragma once

#include "G4UIQt.hh"

#include <QList>
#include <QString>

class QEventLoop;

// The program's kernel session: the kernel's output and error text come out as
// Qt signals, command lines typed in the terminal go in through
// processUserInput, and a kernel pause runs a nested event loop until the
// user answers it. The program never starts the base class's own loop; the
// application's event loop does all event processing.
class Geant4QtSession : public G4UIQt
{
  Q_OBJECT
public:
  Geant4QtSession(int argc, char** argv);
  ~Geant4QtSession() override;

  void PauseSessionStart(const G4String& msg) override;
  G4int ReceiveG4cout(const G4String& aString) override;
  G4int ReceiveG4cerr(const G4String& aString) override;

  // True while at least one pause is waiting for an answer.
  bool isPaused() const { return paused; }
  // How many pauses are open, innermost included.
  int pauseDepth() const { return pauseLoops.size(); }

  // The words that end a pause: "continue" or "cont" in any letter case, as
  // the whole line.
  static bool releasesPause(const QString& input);
  // Whether the line is "help", alone or with a path, in any letter case.
  static bool asksForHelp(const QString& input);
  // What a pause adds to the kernel's prompt: how to go on.
  static QString pauseHint();

signals:
  void outputReceived(const QString& text);
  void errorReceived(const QString& text);

public slots:
  // Applies one terminal line and returns the kernel's command status (0 on
  // success); a line that ends a pause gives 0. The line is not trimmed.
  // "help", alone or with a directory or command path, is answered here: it
  // lists that part of the command tree.
  int processUserInput(const QString& input);

private:
  int showHelp(const QString& topic);

  // One loop per open pause, innermost last: a command applied during a pause
  // may pause the kernel again, and "continue" then ends the innermost one.
  QList<QEventLoop*> pauseLoops;
  bool paused = false;
};
