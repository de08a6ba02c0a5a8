/*
 * Diverts the G4cout and G4cerr streams into two strings from construction to destruction, so that
 * a test can check what was printed.
 */
#ifndef CapturedOutput_hh
#define CapturedOutput_hh

#include <string>

#include "G4coutDestination.hh"
#include "G4ios.hh"

// Collects everything the kernel prints while it is alive.
class CapturedOutput : public G4coutDestination
{
public:
  CapturedOutput() { G4iosSetDestination(this); }
  // Clears the destination instead of putting back an earlier one, so two captures must not
  // overlap.
  ~CapturedOutput() override { G4iosSetDestination(nullptr); }

  G4int ReceiveG4cout(const G4String& msg) override { out += msg; return 0; }
  G4int ReceiveG4cerr(const G4String& msg) override { err += msg; return 0; }

  std::string out;
  std::string err;
};

#endif
