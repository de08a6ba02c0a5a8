/*
 * Joins the kernel's text interface to the Qt terminal. Kernel text leaves as signals, and a typed
 * line either ends a pause, is answered as help or is applied as a command, tested in that order.
 * A pause blocks its kernel call inside a nested event loop, so lines can still arrive and may
 * open further pauses; the list of loops and the paused flag must therefore change together.
 */
#include "Geant4QtSession.h"

#include <QCoreApplication>
#include <QEventLoop>

#include "G4UIcommand.hh"
#include "G4UIcommandStatus.hh"
#include "G4UIcommandTree.hh"
#include "G4UImanager.hh"
#include "G4ios.hh"

Geant4QtSession::Geant4QtSession(int argc, char** argv) : G4UIQt(argc, argv)
{
  G4UImanager::GetUIpointer()->SetSession(this);
}

Geant4QtSession::~Geant4QtSession()
{
  // Pauses still open belong to kernel calls further up the stack; let them
  // return instead of leaving them waiting on a loop that no longer exists.
  for (QEventLoop* loop : pauseLoops) loop->quit();
}

bool Geant4QtSession::releasesPause(const QString& input)
{
  const QString lower = input.toLower();
  return lower == QLatin1String("continue") || lower == QLatin1String("cont");
}

bool Geant4QtSession::asksForHelp(const QString& input)
{
  // Empty sections are skipped, so blanks before the word do not hide it.
  const QString word = input.section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty);
  return word.compare(QLatin1String("help"), Qt::CaseInsensitive) == 0;
}

QString Geant4QtSession::pauseHint()
{
  return QStringLiteral("Paused: type continue (or cont) and press Return to go on; other commands may be "
                        "applied meanwhile.");
}

void Geant4QtSession::PauseSessionStart(const G4String& msg)
{
  // The loop lives on this stack frame; its pointer may stay in the list only until exec()
  // returns.
  QEventLoop loop;
  pauseLoops.append(&loop);
  // Set before the prompt is emitted, so that a receiver asking isPaused() already gets true.
  paused = true;
  // The kernel names only where it stopped; a newcomer also needs the word
  // that lets it go on.
  emit outputReceived(QString::fromStdString(msg) + QLatin1Char('\n') + pauseHint());
  loop.exec(QEventLoop::AllEvents);
  pauseLoops.removeOne(&loop);
  // Ending an inner pause leaves the session paused while an outer loop is still listed.
  paused = !pauseLoops.isEmpty();
}

G4int Geant4QtSession::ReceiveG4cout(const G4String& aString)
{
  // Once the application is shutting down, output is dropped and nothing is emitted.
  if (QCoreApplication::closingDown()) return 1;
  emit outputReceived(QString::fromStdString(aString));
  return 0;
}

G4int Geant4QtSession::ReceiveG4cerr(const G4String& aString)
{
  emit errorReceived(QString::fromStdString(aString));
  return 0;
}

int Geant4QtSession::processUserInput(const QString& input)
{
  if (paused && (input.isEmpty() || releasesPause(input))) {
    // quit() only asks the loop to end; the paused kernel call goes on after this one has returned
    // to the loop.
    pauseLoops.last()->quit();
    return 0;
  }
  if (asksForHelp(input))
    return showHelp(input.section(QLatin1Char(' '), 1, -1, QString::SectionSkipEmpty).trimmed());
  const G4String command(input.toUtf8().toStdString());
  return G4UImanager::GetUIpointer()->ApplyCommand(command);
}

int Geant4QtSession::showHelp(const QString& topic)
{
  G4UImanager* manager = G4UImanager::GetUIpointer();
  // Plain help lists the root, and a topic may omit its first slash: "run/beamOn" is looked up as
  // "/run/beamOn".
  QString path = topic.isEmpty() ? QStringLiteral("/") : topic;
  if (!path.startsWith(QLatin1Char('/')))
    path.prepend(QLatin1Char('/'));
  const std::string utf8 = path.toStdString();
  if (G4UIcommandTree* directory = manager->GetTree()->FindCommandTree(utf8.c_str())) {
    directory->ListCurrent();
    G4cout << "Type help and a directory (help /run/) to list it, or help and a command"
           << " (help /run/beamOn) for its parameters." << G4endl;
    G4cout << "A command is applied with its full path and values, for example /run/beamOn 10;"
           << " Tab completes a path." << G4endl;
    return fCommandSucceeded;
  }
  if (G4UIcommand* command = manager->FindCommand(utf8.c_str())) {
    command->List();
    return fCommandSucceeded;
  }
  // The nonzero status returned after this makes the terminal record the help line as failed.
  G4cerr << "help: there is no command or directory <" << utf8 << ">; type help for the list." << G4endl;
  return fCommandNotFound;
}
