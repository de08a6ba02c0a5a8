// Runs a terminal macro in a kernel of its own and prints what the last run
// recorded: "events <n> hits <m>". Exit status 2 when the macro fails.
#include "TerminalTestKernel.h"

#include <QCoreApplication>
#include <QStandardPaths>

#include "G4UImanager.hh"

#include <cstdio>

int main(int argc, char** argv)
{
  QStandardPaths::setTestModeEnabled(true);
  QCoreApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <macro file>\n", argv[0]);
    return 1;
  }
  terminalTestKernel();
  const int status = G4UImanager::GetUIpointer()->ApplyCommand(G4String("/control/execute ") + argv[1]);
  const RunCounts counts = lastRunCounts();
  std::printf("events %d hits %d\n", counts.events, counts.hits);
  return status == 0 ? 0 : 2;
}
