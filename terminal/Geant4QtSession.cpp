#include "Geant4QtSession.h"

#include <QCoreApplication>
#include <QEventLoop>

#include "G4UImanager.hh"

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

void Geant4QtSession::PauseSessionStart(const G4String& msg)
{
  QEventLoop loop;
  pauseLoops.append(&loop);
  paused = true;
  emit outputReceived(QString::fromStdString(msg));
  loop.exec(QEventLoop::AllEvents);
  pauseLoops.removeOne(&loop);
  paused = !pauseLoops.isEmpty();
}

G4int Geant4QtSession::ReceiveG4cout(const G4String& aString)
{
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
    pauseLoops.last()->quit();
    return 0;
  }
  const G4String command(input.toUtf8().toStdString());
  return G4UImanager::GetUIpointer()->ApplyCommand(command);
}
