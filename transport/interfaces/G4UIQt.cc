/*
 * Registers itself as session and output destination on construction, withdraws on destruction,
 * and writes what it receives to the standard streams.
 */
#include "G4UIQt.hh"

#include <QCoreApplication>
#include <iostream>

#include "G4UImanager.hh"
#include "G4ios.hh"

G4UIQt::G4UIQt(int argc, char** argv) : fArgc(argc), fArgv(argv)
{
  G4UImanager* manager = G4UImanager::GetUIpointer();
  manager->SetSession(this);
  manager->SetCoutDestination(this);
}

G4UIQt::~G4UIQt()
{
  G4UImanager* manager = G4UImanager::GetUIpointerIfExists();
  if (manager != nullptr && manager->GetSession() == this) manager->SetSession(nullptr);
  // Another destination may have been installed since construction; that one is left in place.
  if (G4iosGetDestination() == this) G4iosSetDestination(nullptr);
}

G4UIsession* G4UIQt::SessionStart()
{
  // Without an application there is no loop to run, so the call returns at once.
  if (QCoreApplication::instance() != nullptr) QCoreApplication::exec();
  return nullptr;
}

void G4UIQt::PauseSessionStart(const G4String& msg) { ReceiveG4cout(msg + "\n"); }

G4int G4UIQt::ReceiveG4debug(const G4String& aString) { return ReceiveG4cout(aString); }

G4int G4UIQt::ReceiveG4cout(const G4String& aString)
{
  std::cout << aString << std::flush;
  return 0;
}

G4int G4UIQt::ReceiveG4cerr(const G4String& aString)
{
  std::cerr << aString << std::flush;
  return 0;
}
