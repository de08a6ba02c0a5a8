#pragma once

#include "Geant4QtSession.h"

// The process's one kernel session, made as the program's start-up makes it.
inline Geant4QtSession* terminalTestSession()
{
  static char name[] = "SorvApp";
  static char* argv[] = {name, nullptr};
  static Geant4QtSession* session = new Geant4QtSession(1, argv);
  return session;
}
