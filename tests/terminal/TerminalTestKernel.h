#pragma once

#include <QString>

class G4RunManager;

// The kernel the terminal drives in these tests, built as the 3-D view builds
// the program's: the configured detector, a reference physics list and the
// program's actions, with a view that only records. One per process.
G4RunManager* terminalTestKernel();

// Events and hits of the last run in the results store.
struct RunCounts
{
  int events = 0;
  int hits = 0;
};
RunCounts lastRunCounts();
